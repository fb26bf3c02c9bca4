#include "app/client_app.h"

using namespace voidhaul;

// The screens' updates arrive with the screens; the one-shot Escape of a waiting script
// midgame is taken here every frame so it never outlives the frame after its key.
void ClientApp::screen_updates_after_acquire(app::FrameArgs&, app::FrameLocals&) { midgame_escape_request = false; }
