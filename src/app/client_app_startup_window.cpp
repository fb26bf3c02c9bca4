#include "app/client_app.h"
#include "input/game_settings.h"
#include "mods/home_mod_folders.h"
#include "platform/logging/client_log.h"
#include "platform/os/environment.h"
#include "platform/logging/startup_report.h"
#include "render/gpu_startup.h"
#include "render/window_surface.h"

using namespace voidhaul;

namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 600;

}  // namespace

std::optional<int> ClientApp::startup_window_and_device() {
    if (!platform.headless) {
        if (!platform::sdl::video_init()) {
            client_log::report_startup_failure("SDL video could not start", "", nullptr);
            return 1;
        }
        window = platform::sdl::window_create("Voidhauler", kWindowWidth, kWindowHeight, true);
        if (!window) {
            client_log::report_startup_failure("the game window could not be made", "", nullptr);
            return 1;
        }
        app::set_current_window(window);
        const bool debug = gpu_debug_requested || platform::env_get("VOIDHAUL_GPU_DEBUG") == "1";
        const render::gpu_startup::StartupResult device = render::gpu_startup::create_device(debug);
        if (!device.device) {
            client_log::report_startup_failure("no GPU device could be made", device.hint.c_str(),
                                               platform::sdl::window_sdl_handle(window));
            return 1;
        }
        gpu_device = device.device;
        claimed_window = gpu::claim_window(gpu_device, platform::sdl::window_surface_source(window));
        if (!claimed_window) {
            client_log::report_startup_failure("the GPU device could not present to the window", gpu::last_error(),
                                               platform::sdl::window_sdl_handle(window));
            return 1;
        }
        const gpu::TextureFormat format = gpu::swapchain_texture_format(gpu_device, claimed_window);
        quad_sampler = app::create_quad_sampler(gpu_device, g_iTextureFilter);
        quad_renderer = render::quad_renderer_create(gpu_device, format);
        line_renderer = render::line_renderer_create(gpu_device, format);
        if (!quad_sampler || !quad_renderer || !line_renderer) {
            client_log::report_startup_failure("the 2D renderers could not be made", gpu::last_error(),
                                               platform::sdl::window_sdl_handle(window));
            return 1;
        }
    }
    texture_filter_applied = g_iTextureFilter;
    sampler_mode = g_iTextureFilter != 0 ? 1 : 0;
    debug_overlay = debug_overlay_create();
    home_folder = platform::home_dir();
    home_folders::ensure_home_skeleton(home_folder);
    save_folder = home_folder + "savegame/";
    return std::nullopt;
}
