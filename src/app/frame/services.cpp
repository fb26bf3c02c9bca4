#include "app/frame/services.h"

#include <chrono>
#include <thread>

#include "input/game_settings.h"
#include "platform/logging/client_log.h"
#include "platform/os/environment.h"
#include "platform/os/perf_scope.h"
#include "platform/sdl/clock.h"
#include "render/capture/avi_capture.h"

namespace voidhaul::app {

namespace {

struct Services {
    std::uint64_t last_frame_ns = 0;
    std::uint64_t game_ns = 0;
    std::uint64_t game_clock_mark_ns = 0;
    bool perf_requested = false;
    platform::sdl::Window* window = nullptr;
    std::vector<RelaunchRequest> relaunches;
};

Services& services() {
    static Services s;
    return s;
}

constexpr std::uint64_t kMinimisedFrameNs = 1'000'000'000 / 60;

}  // namespace

void frame_limit_wait(platform::sdl::Window* window, bool overlay_shown) {
    Services& s = services();
    const bool hold = overlay_shown || platform::sdl::window_minimised(window);
    std::uint64_t now = platform::ticks_ns();
    if (hold && s.last_frame_ns != 0 && now - s.last_frame_ns < kMinimisedFrameNs) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(kMinimisedFrameNs - (now - s.last_frame_ns)));
        now = platform::ticks_ns();
    }
    s.last_frame_ns = now;
}

void audio_output_mute_update(platform::sdl::Window*) {}

bool fullscreen_setting_track(platform::sdl::Window* window, bool& fullscreen) {
    if (!window) return false;
    fullscreen = platform::sdl::window_is_fullscreen(window);
    if (fullscreen == g_bFullscreen || platform::sdl::window_hidden_or_minimised(window)) return false;
    InputSetFullscreenSetting(fullscreen);
    screens::log_message(screens::Info, "engine", "window %s; saved as Fullscreen=%s",
                         fullscreen ? "fullscreen" : "windowed", fullscreen ? "1" : "0");
    return true;
}

void apply_render_target_settings_live(gpu::Device*, platform::sdl::Window*, RenderTargets& targets, gpu::Texture*&) {
    if (targets.applied_width == targets.output_width && targets.applied_height == targets.output_height) return;
    if (targets.applied_width != 0) capture::avi_capture_render_target_changed(targets.output_width, targets.output_height);
    targets.applied_width = targets.output_width;
    targets.applied_height = targets.output_height;
}

void apply_present_mode_live(gpu::Device*, gpu::Window*) {}

gpu::Sampler* create_quad_sampler(gpu::Device* device, int texture_filter) {
    if (!device) {
        gpu::set_error("no GPU device");
        return nullptr;
    }
    gpu::SamplerCreateInfo info;
    const gpu::Filter filter = texture_filter != 0 ? gpu::Filter::Linear : gpu::Filter::Nearest;
    info.min_filter = filter;
    info.mag_filter = filter;
    return gpu::create_sampler(device, info);
}

PresentCounts& present_counts() {
    static PresentCounts counts;
    return counts;
}

void log_present_health_totals(double seconds) {
    const PresentCounts& c = present_counts();
    screens::log_message(screens::Info, "render", "present: %llu frames presented, %llu without an image, in %.1f s",
                         static_cast<unsigned long long>(c.presented), static_cast<unsigned long long>(c.skipped),
                         seconds);
}

std::vector<std::string>& original_arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

std::vector<std::string>& bad_lang_data_args() {
    static std::vector<std::string> values;
    return values;
}

namespace {
bool s_gpu_debug_flag = false;
bool s_input_diagnostics_flag = false;
}  // namespace

void set_gpu_debug_flag(bool on) { s_gpu_debug_flag = on; }
void set_input_diagnostics_flag(bool on) { s_input_diagnostics_flag = on; }
bool input_diagnostics_flag() { return s_input_diagnostics_flag; }

bool gpu_debug_mode_requested() {
    const char* source = nullptr;
    if (s_gpu_debug_flag) source = "--gpu-debug";
    else if (platform::env_get("VOIDHAUL_GPU_DEBUG") == "1") source = "VOIDHAUL_GPU_DEBUG=1";
    if (!source) return false;
    screens::log_message(screens::Info, "render", "GPU debug mode requested (%s)", source);
    return true;
}

void relaunch_process(bool skip_front_screens, bool open_mod_manager) {
    services().relaunches.push_back({skip_front_screens, open_mod_manager});
    screens::log_message(screens::Info, "engine", "relaunch requested (%s%s); starting a new process is not built yet",
                         skip_front_screens ? "skipping the launcher and the splash" : "front screens allowed",
                         open_mod_manager ? ", mod manager" : "");
}

const std::vector<RelaunchRequest>& relaunch_requests() { return services().relaunches; }

void request_perf_log() { services().perf_requested = true; }

void perf_session_frame(gpu::Device*, platform::sdl::Window*, std::int32_t) {
    Services& s = services();
    if (!s.perf_requested || perf::g_perf_enabled) return;
    perf::start_session();
    screens::log_message(screens::Info, "perf", "%s", "performance log recording (no file is written yet)");
}

void perf_session_stop() { perf::stop_session(); }

void perf_gpu_fence_drain(gpu::Device*) {}

void set_current_window(platform::sdl::Window* window) { services().window = window; }

}  // namespace voidhaul::app

void UpdateGameClock(void) {
    auto& s = voidhaul::app::services();
    // A deterministic run's fixed frame clock drives the game clock too.
    const std::uint64_t now = voidhaul::platform::fixed_frame_clock().value_or(voidhaul::platform::ticks_ns());
    if (s.game_clock_mark_ns != 0 && now > s.game_clock_mark_ns) s.game_ns += now - s.game_clock_mark_ns;
    s.game_clock_mark_ns = now;
}

bool g_bMidgameFreezesClock = false;

void ResetGameClock(void) {
    auto& s = voidhaul::app::services();
    s.game_ns = 0;
    s.game_clock_mark_ns = 0;
}

std::uint64_t GameTicksNS(void) { return voidhaul::app::services().game_ns; }

voidhaul::platform::sdl::Window* VOIDHAULGetWindow(void) { return voidhaul::app::services().window; }
