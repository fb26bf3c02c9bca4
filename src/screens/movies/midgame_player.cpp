#include "screens/movies/midgame_player.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

void midgame_request_abort(MidgamePlayerRuntime& runtime) {
    stand_ins::note("screens::midgame_request_abort");
    runtime.abort_requested = true;
}

bool midgame_waiting(const MidgamePlayerRuntime& runtime) { return runtime.running && runtime.waiting; }

void midgame_teardown(MidgamePlayerRuntime& runtime) { runtime = MidgamePlayerRuntime{}; }

void midgame_render(const SceneDraw&, MidgamePlayerRuntime&) { stand_ins::note("screens::midgame_render"); }

// The player draws no movie frames yet.
std::optional<std::int32_t> midgame_slot_drawn_frame(const MidgamePlayerRuntime&, std::int32_t) { return std::nullopt; }

}  // namespace voidhaul::screens
