#include "screens/front/startup_progress.h"

namespace voidhaul::screens {

// The wallpaper and the drawn texts of the loading screen arrive with the front screens; the
// state keeps the stages it was told.
StartupProgressState startup_progress_begin(gpu::Device*, const std::string& home, int game_mode, bool data_found) {
    StartupProgressState state;
    state.open = true;
    state.home = home;
    state.game_mode = game_mode;
    state.data_found = data_found;
    return state;
}

void startup_progress_show(StartupProgressState& state, const char* text) {
    if (state.open && text) state.stages.emplace_back(text);
}

void startup_progress_end(StartupProgressState& state, gpu::Device*) { state.open = false; }

}  // namespace voidhaul::screens
