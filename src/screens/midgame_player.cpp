#include "screens/midgame_player.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::screens {

void midgame_request_abort(MidgamePlayerRuntime& runtime) {
    stand_ins::note("screens::midgame_request_abort");
    runtime.abort_requested = true;
}

bool midgame_waiting(const MidgamePlayerRuntime& runtime) { return runtime.running && runtime.waiting; }

void midgame_teardown(MidgamePlayerRuntime& runtime) { runtime = MidgamePlayerRuntime{}; }

}  // namespace voidhaul::screens
