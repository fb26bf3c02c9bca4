#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/window.h"
#include "render/gpu/gpu.h"

// Frame services the application calls around its phases: pacing, the window's fullscreen
// state, live settings, the game clock, the performance log, present counts, the program's
// arguments and its relaunch. Main thread.
namespace voidhaul::app {

// Holds the frame rate: 60 frames a second while the window is minimised or the overlay
// shows; no limit otherwise (the frame-limit setting arrives with its settings page).
void frame_limit_wait(platform::sdl::Window* window, bool overlay_shown);
// Mutes audio while the window is minimised (no audio output is opened yet).
void audio_output_mute_update(platform::sdl::Window* window);
// Keeps `fullscreen` equal to the window's state; when that differs from the Fullscreen
// setting and the window is neither hidden nor minimised, sets the setting, logs it and
// answers true. No window: false.
bool fullscreen_setting_track(platform::sdl::Window* window, bool& fullscreen);

// The sizes of the render targets and the picture acquire_frame letterboxes.
struct RenderTargets {
    std::int32_t canvas_width = 320;
    std::int32_t scene_width = 320;
    std::int32_t scene_height = 200;
    std::int32_t output_width = 320;
    std::int32_t output_height = 200;
    std::int32_t pixel_scaler_factor = 1;
    bool pixel_scaler_on = false;
    // The output size the targets and video capture were last set up for.
    std::int32_t applied_width = 0;
    std::int32_t applied_height = 0;
};
// Reconfigures the render targets after a settings change; a recording whose size would
// change with the picture is ended.
void apply_render_target_settings_live(gpu::Device* device, platform::sdl::Window* window, RenderTargets& targets,
                                       gpu::Texture*& scene_texture);
// Applies the present-mode setting (vsync until that setting arrives).
void apply_present_mode_live(gpu::Device* device, gpu::Window* window);
// A sampler for the quads: linear for any setting but 0; null on failure (gpu::last_error).
gpu::Sampler* create_quad_sampler(gpu::Device* device, int texture_filter);

// The presents of the run and the frames that had no image, for the health line at exit.
struct PresentCounts {
    std::uint64_t presented = 0;
    std::uint64_t skipped = 0;
};
PresentCounts& present_counts();
void log_present_health_totals(double seconds);

// The process-wide list of the program's arguments, which a relaunch passes on.
std::vector<std::string>& original_arguments();
// The "--lang-data" values the command line rejected, logged by the window phase.
std::vector<std::string>& bad_lang_data_args();
// "--gpu-debug" and "--input-diagnostics" of the command line.
void set_gpu_debug_flag(bool on);
void set_input_diagnostics_flag(bool on);
bool input_diagnostics_flag();
// GPU debug mode: "--gpu-debug", or VOIDHAUL_GPU_DEBUG exactly "1"; when requested it logs
// which of the two asked for it.
bool gpu_debug_mode_requested();

// A relaunch asked of this process. Starting the new process arrives with the frame services;
// until then the request is recorded and logged.
struct RelaunchRequest {
    bool skip_front_screens = false;
    bool open_mod_manager = false;
};
void relaunch_process(bool skip_front_screens, bool open_mod_manager);
const std::vector<RelaunchRequest>& relaunch_requests();

// The performance log: --perf-log asks for it; the frame step starts recording on the main
// thread, stop ends it, and the drain waits for its GPU fences (none are taken yet).
void request_perf_log();
void perf_session_frame(gpu::Device* device, platform::sdl::Window* window, std::int32_t canvas_width);
void perf_session_stop();
void perf_gpu_fence_drain(gpu::Device* device);

// The window the frame services act on; null before the window phase and after shutdown.
void set_current_window(platform::sdl::Window* window);

}  // namespace voidhaul::app

// Set while a midgame holds the game clock; the end of a modal midgame clears it.
extern bool g_bMidgameFreezesClock;

// The game clock in nanoseconds: it advances with the real clock, once a frame.
void UpdateGameClock(void);
// Back to 0 with no mark, for a run that must repeat from its start.
void ResetGameClock(void);
std::uint64_t GameTicksNS(void);
voidhaul::platform::sdl::Window* VOIDHAULGetWindow(void);
