#include "game/missions/progress.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::game {

const MissionProgressTexts& localized_mission_progress_texts() {
    static const MissionProgressTexts texts;
    return texts;
}

// The events' texts arrive with the mission runtime; until then the call is noted.
std::vector<std::string> mission_progress_plaques(const std::vector<MissionRuntimeEvent>&,
                                                  const std::array<MissionSlot, 4>&, const std::vector<std::string>&,
                                                  const ObjectiveLineNames&, const MissionProgressTexts&) {
    stand_ins::note("game::mission_progress_plaques");
    return {};
}

}  // namespace voidhaul::game
