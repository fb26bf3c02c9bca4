#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "app/client_app.h"
#include "app/frame/services.h"
#include "audio/volumes.h"
#include "input/game_settings.h"
#include "input/input_devices.h"
#include "input/settings_file.h"
#include "input/settings_load.h"
#include "launcher/client_update.h"
#include "platform/locations/home_folders.h"
#include "platform/logging/client_log.h"
#include "platform/logging/startup_report.h"
#include "platform/os/environment.h"
#include "platform/os/process_memory.h"
#include "platform/sdl/subsystems.h"
#include "render/common.h"
#include "render/gpu_startup.h"
#include "render/window_surface.h"
#include "screens/space/encounter_hull_upload.h"
#include "screens/flight/keys.h"
#include "screens/portraits/home_art_folders.h"

using namespace voidhaul;

namespace {

// The device start-up's remembered mode goes through the settings store like every setting.
void save_gpu_startup_remembered() {
    InputSetGpuStartupRemembered(voidhaul_gpu_startup_remembered());
    InputSaveConfig();
}

const char* or_none(const char* name) { return name && *name ? name : "(none)"; }

// 0..127 scaled to 0..32767 in integers: 127 gives 32767, 64 gives 16512.
int scaled_volume(int setting) { return std::clamp(setting, 0, 127) * 32767 / 127; }


// A folder of this user's alone for XDG_RUNTIME_DIR: the one of the uid under the temporary
// folder when it is ours and closed to others, else a fresh one. Empty when none can be made.
std::string private_runtime_dir() {
    const std::string mine = "/tmp/voidhauler-runtime-" + std::to_string(::getuid());
    ::mkdir(mine.c_str(), 0700);
    struct stat st {};
    if (::lstat(mine.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
        return mine;
    std::string fresh = "/tmp/voidhauler-runtime-XXXXXX";
    return ::mkdtemp(fresh.data()) ? fresh : std::string();
}

// Without XDG_RUNTIME_DIR, SDL's and the Vulkan loader's Wayland probes each print an error
// line on every start; a private folder quiets them, and the log says so once.
void provide_runtime_dir() {
    if (!platform::env_get("XDG_RUNTIME_DIR").empty()) return;
    const std::string dir = private_runtime_dir();
    if (!dir.empty() && render::gpu_startup::set_env("XDG_RUNTIME_DIR", dir))
        screens::log_message(screens::Info, "engine", "XDG_RUNTIME_DIR is not set; using the private folder %s",
                             dir.c_str());
}

constexpr const char* kNoDisplayAdvice =
        "There is no display (DISPLAY and WAYLAND_DISPLAY are not set): voidhauler needs one for its window. "
        "Without a desktop session, run it on a virtual display: xvfb-run -a voidhauler ...";

bool no_display() { return platform::env_get("DISPLAY").empty() && platform::env_get("WAYLAND_DISPLAY").empty(); }

}  // namespace

std::optional<int> ClientApp::startup_window_and_device() {
    const bool sdl = !platform.headless;
    SDL_Window* report_window = nullptr;
    if (sdl) {
        platform::sdl::route_log_output_to_session_log();
        provide_runtime_dir();
        if (!platform::sdl::video_init()) {
            client_log::report_startup_failure(
                "SDL could not start its video subsystem",
                no_display() ? kNoDisplayAdvice
                             : "No window can be opened. On Linux, check that an X11 or Wayland session is running "
                               "(SDL_VIDEODRIVER=x11 or =wayland chooses one).",
                nullptr);
            platform::sdl::shutdown();
            return 1;
        }
        if (platform::sdl::audio_init())
            screens::log_message(screens::Info, "engine", "audio driver: %s",
                                 or_none(platform::sdl::current_audio_driver()));
        else
            screens::log_message(screens::Warning, "engine",
                                 "SDL could not start audio (%s); the game runs without sound and music",
                                 platform::sdl::sdl_error());
        screens::log_message(screens::Info, "engine", "video driver: %s; %s",
                             or_none(platform::sdl::current_video_driver()),
                             platform::describe_process_memory(platform::query_process_memory()).c_str());
        InputInit();
    }

    window_width = g_iSavedWindowWidth < 1 ? 640 : g_iSavedWindowWidth;
    window_height = g_iSavedWindowHeight < 1 ? 480 : g_iSavedWindowHeight;
    if (sdl) {
        window = platform::sdl::window_create("voidhauler", window_width, window_height, true, true);
        if (!window) {
            // Without a display SDL falls back to a video driver that cannot show a window.
            if (no_display())
                client_log::report_startup_failure("there is no display for the window", kNoDisplayAdvice, nullptr);
            else
                client_log::report_startup_failure("the window could not be created", nullptr, nullptr);
            platform::sdl::shutdown();
            return 1;
        }
        app::set_current_window(window);
        report_window = platform::sdl::window_sdl_handle(window);
    }
    InputLoadConfig();
    // The whole file was read again: the size the window was made with is the one to save.
    g_iSavedWindowWidth = window_width;
    g_iSavedWindowHeight = window_height;
    platform::set_data_language(g_szLanguage);
    for (const std::string& value : app::bad_lang_data_args())
        screens::log_message(screens::Warning, "engine",
                             "--lang-data %s: expected CODE=FOLDER with a two- or three-letter language code "
                             "(es=D:\\Games\\TessarineES); not used",
                             value.c_str());
    audio::MusicSetMasterVolume(g_iMusicVolume);
    audio::DIGISetMasterVolume(scaled_volume(g_iSFXVolume));
    audio::DIGISetSpeechVolume(scaled_volume(g_iSpeechVolume));

    if (sdl) {
        const bool debug = app::gpu_debug_mode_requested();
        voidhaul_set_gpu_startup_setting(g_iGpuStartup);
        voidhaul_set_gpu_startup_remembered(g_iGpuStartupRemembered);
        render::gpu_startup::set_save_settings_hook(&save_gpu_startup_remembered);
        screens::flight_key_hooks().set_mouse_grab = [](bool on, float x, float y) {
            screens::flight_window_mouse_grab(VOIDHAULGetWindow(), on, x, y);
        };
        const render::gpu_startup::StartupResult device = render::gpu_startup::create_device(debug);
        if (!device.device) {
            screens::log_open_file_descriptors("when the GPU device could not be created");
            platform::sdl::set_error(device.error.c_str());
            client_log::report_startup_failure("no usable graphics device was found", device.hint.c_str(),
                                               report_window);
            early_teardown();
            return 1;
        }
        gpu_device = device.device;
        screens::log_message(screens::Info, "render", "GPU device driver: %s", gpu::device_driver(gpu_device));
        screens::set_hull_atlas_gpu_driver(gpu::device_driver(gpu_device));
        screens::log_open_file_descriptors("after the GPU device was created");
        claimed_window = gpu::claim_window(gpu_device, platform::sdl::window_surface_source(window));
        if (!claimed_window) {
            client_log::report_startup_failure("the graphics device could not draw into the window", nullptr,
                                               report_window);
            early_teardown();
            return 1;
        }
        app::apply_present_mode_live(gpu_device, claimed_window);
    }
    // Threads may start only now: the device start-up above changes the loader's variables.
    update::client_update_start(no_update_check);

    texture_filter_applied = g_iTextureFilter;
    sampler_mode = g_iTextureFilter != 0 ? 1 : 0;
    if (sdl) {
        quad_sampler = app::create_quad_sampler(gpu_device, g_iTextureFilter);
        if (quad_sampler) quad_renderer = render::quad_renderer_create(gpu_device, gpu::TextureFormat::R8G8B8A8Unorm);
        if (!quad_sampler || !quad_renderer) {
            client_log::report_startup_failure("the renderer could not be set up on this graphics device", nullptr,
                                               report_window);
            early_teardown();
            return 1;
        }
        line_renderer = render::line_renderer_create(gpu_device, gpu::TextureFormat::R8G8B8A8Unorm);
        if (!line_renderer)
            screens::log_message(screens::Warning, "render", "line renderer setup failed (non-fatal): %s",
                                 gpu::last_error());
        platform::sdl::window_show(window);
    }
    debug_overlay = debug_overlay_create();
    perf_checkpoint("window/GPU device/renderers", nullptr);

    home_folder = platform::home_dir();
    screens::ensure_wallpaper_folder(home_folder);
    screens::ensure_portraits_folder(home_folder);
    home_folders::ensure_root_readme(home_folder);
    if (!platform::same_dir(home_folder, platform::program_dir()))
        home_folders::ensure_program_folder_note(platform::program_dir(), home_folder);
    for (const std::string& line : platform::describe_locations(g_iGameMode))
        screens::log_message(screens::Info, "paths", "%s", line.c_str());
    return std::nullopt;
}
