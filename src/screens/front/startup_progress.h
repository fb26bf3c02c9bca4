#pragma once

#include <string>
#include <vector>

#include "render/gpu/gpu.h"

// The loading screen of start-up: the stage texts of the start-up checkpoints, from the audio
// and session phase to the end of the GPU uploads.
namespace voidhaul::screens {

struct StartupProgressState {
    bool open = false;
    std::string home;
    int game_mode = 0;
    bool data_found = false;
    std::vector<std::string> stages;  // every stage text shown, in order
};

StartupProgressState startup_progress_begin(gpu::Device* device, const std::string& home, int game_mode,
                                            bool data_found);
// Shows a stage text; nothing while the screen is not open.
void startup_progress_show(StartupProgressState& state, const char* text);
void startup_progress_end(StartupProgressState& state, gpu::Device* device);

}  // namespace voidhaul::screens
