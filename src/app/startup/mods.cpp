#include "app/client_app.h"

using namespace voidhaul;

void ClientApp::startup_mod_layers(app::StartupLocals& locals) {
    bind_rng_frame_refs(locals);
    perf_checkpoint("mod layers", nullptr);
}

void ClientApp::bind_rng_frame_refs(app::StartupLocals& locals) {
    locals.rng = &sim::global_rng();
    locals.scene_rng = &sim::global_rng();
}
