#pragma once

#include "screens/scene_records.h"

// The midgame (cut-scene) player as the application drives it: whether one runs, its kind
// when it is modal, and whether it waits for the player. The player itself arrives with its
// subsystem.
namespace voidhaul::screens {

struct MidgamePlayerRuntime {
    bool running = false;
    ModalMidgameKind kind = ModalMidgameKind::none;
    bool waiting = false;
    bool abort_requested = false;
};

void midgame_request_abort(MidgamePlayerRuntime& runtime);
bool midgame_waiting(const MidgamePlayerRuntime& runtime);
// Stops whatever plays and forgets it (at shutdown).
void midgame_teardown(MidgamePlayerRuntime& runtime);

}  // namespace voidhaul::screens
