#include "game/missions/runtime.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::game {

// The scripts behind these arrive with the mission runtime; until then each step is noted.
void SceneGroupRuntime::start_flight(const SceneWorld&) { stand_ins::note("game::SceneGroupRuntime::start_flight"); }
void SceneGroupRuntime::tick(const SceneWorld&) { stand_ins::note("game::SceneGroupRuntime::tick"); }

std::vector<MissionRuntimeEvent> MissionRuntime::tick(const MissionWorldView&, SceneGroupRuntime&) {
    stand_ins::note("game::MissionRuntime::tick");
    return {};
}

}  // namespace voidhaul::game
