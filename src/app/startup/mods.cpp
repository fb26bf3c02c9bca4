#include "app/client_app.h"
#include "screens/front/mod_reports.h"

using namespace voidhaul;

void ClientApp::startup_mod_layers(app::StartupLocals& locals) {
    bind_rng_frame_refs(locals);
    if (encounters_report)
        screens::report_stock_encounters(universe_in_effect, jump_registry.extensions_in_effect(), encounters_system);
    perf_checkpoint("mod layers", nullptr);
}

void ClientApp::bind_rng_frame_refs(app::StartupLocals& locals) {
    locals.rng = &sim::global_rng();
    locals.scene_rng = &sim::global_rng();
}
