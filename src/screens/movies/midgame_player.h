#pragma once

#include <optional>

#include "render/scene_draw.h"
#include "screens/scene/records.h"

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
// Draws the running midgame's frame.
void midgame_render(const SceneDraw& draw, MidgamePlayerRuntime& runtime);
// The movie frame the midgame drew for a slot this frame; none when it drew none.
std::optional<std::int32_t> midgame_slot_drawn_frame(const MidgamePlayerRuntime& runtime, std::int32_t slot);

}  // namespace voidhaul::screens
