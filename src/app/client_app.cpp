#include "app/client_app.h"

#include <filesystem>

#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "launcher/launcher_policy.h"
#include "launcher/launcher_screen.h"
#include "net/client/join_server.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/keys.h"
#include "render/gpu_startup.h"

using namespace voidhaul;

namespace {

// Set only when present and not empty; removed either way, so a process started later
// decides again. Only while no other thread runs may the environment change.
bool take_env_flag(const char* name) {
    const std::optional<std::string> value = render::gpu_startup::get_env(name);
    if (!value) return false;
    if (!render::gpu_startup::set_env(name, std::nullopt))
        screens::log_message(screens::Warning, "engine", "%s could not be removed from the environment: other threads run",
                             name);
    return !value->empty();
}

bool path_exists(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    return status.type() != std::filesystem::file_type::not_found && status.type() != std::filesystem::file_type::none;
}

}  // namespace

ClientApp::ClientApp()
    : transition_ship([this](const screens::TransitionShipRequest& request) { return transition_ship_art(request); }) {}

// Memory only: the GPU objects were released by the shutdown or the early teardown. The
// overlay record is still there when start-up stopped after the window phase.
ClientApp::~ClientApp() { debug_overlay_destroy(debug_overlay); }

void ClientApp::take_front_screen_requests() {
    skip_launcher_env = take_env_flag("VOIDHAUL_SKIP_LAUNCHER");
    skip_mode_select_env = take_env_flag("VOIDHAUL_SKIP_MODE_SELECT");
}

int ClientApp::run(int argc, char** argv) {
    // A fixed frame step drives the process-wide clock only while this run lasts.
    struct FixedClockEnd {
        const std::uint64_t& step;
        ~FixedClockEnd() {
            if (step != 0) platform::set_fixed_frame_clock(std::nullopt);
        }
    } fixed_clock_end{fixed_step_ns};
    take_front_screen_requests();
    if (const auto status = startup_arguments_and_paths(argc, argv)) return *status;
    if (const auto status = startup_window_and_device()) return *status;

    if (skip_launcher_env) skip_launcher_requested = true;
    const platform::DataResolution resolution = platform::resolve_current_game_data(g_iGameMode);
    platform.pump_events();
    namespace sc = platform::sdl::scancode;
    const bool shift = (platform.mod_state() & platform::sdl::keymod::kShift) != 0 ||
                       platform.key_down(sc::kLeftShift) || platform.key_down(sc::kRightShift);

    launcher::LauncherPolicyInputs inputs;
    const platform::DataFile mode_archive =
        g_iGameMode ? platform::DataFile::kExpansionArchive : platform::DataFile::kMainArchive;
    inputs.game_data_found =
        kept_argc == 2 ? path_exists(platform::startup_locations().archive_path) : resolution[mode_archive].entry >= 0;
    inputs.launcher_requested = launcher_requested;
    inputs.launcher_refused = no_launcher;
    inputs.shift_held = shift;
    inputs.show_launcher_setting = g_bShowLauncher;
    inputs.direct_start = kept_argc == 2 || !connect_address.empty();
    inputs.skip_launcher_requested = skip_launcher_requested;

    switch (launcher::decide_launcher(inputs)) {
        case launcher::kNoGameData:
            screens::log_message(screens::Warning, "engine",
                                 "no %s found in the game data search path (see the [paths] lines above); give the "
                                 "folder that holds it with --data DIR",
                                 g_iGameMode ? "VF.TRE" : "TESS.TRE");
            early_teardown();
            return 1;
        case launcher::kShowLauncher: {
            launcher_shown = true;
            launcher::LauncherContext context;
            context.device = gpu_device;
            context.window = window;
            context.debug_overlay = debug_overlay;
            context.developer_switch_given = developer_switches.skip_intro || developer_switches.start_base ||
                                             developer_switches.start_credits;
            context.callsign_given = callsign_given;
            std::optional<int> status;
            run_launcher_road(launcher::run_launcher(context), status);
            if (status) return *status;
            break;
        }
        default: break;
    }

    if (g_bFullscreen) {
        if (platform.set_fullscreen(window, true)) {
            platform::sdl::window_sync(window);
            fullscreen_active = true;
            screens::log_message(screens::Info, "engine", "window: starting fullscreen (Fullscreen=1)%s",
                                 platform::sdl::window_is_fullscreen(window) ? ""
                                                                             : ", not yet granted by the window system");
        } else {
            screens::log_message(screens::Warning, "engine", "window: starting fullscreen (Fullscreen=1) failed: %s",
                                 platform::sdl::sdl_error());
        }
    }

    if (g_bLaunchSkipIntro) developer_switches.skip_intro = true;
    if (g_bLaunchStartBaseEnabled && !developer_switches.start_base) developer_switches.start_base = g_iLaunchStartBase;
    if (g_bLaunchCreditsEnabled && !developer_switches.start_credits)
        developer_switches.start_credits = g_iLaunchCredits;

    game_data.bind(platform::resolve_current_game_data(g_iGameMode));
    expansion_found.bind((*game_data)[platform::DataFile::kExpansionArchive].entry >= 0);
    skip_mode_select = launcher_shown || kept_argc == 2 || skip_mode_select_env;
    if (*expansion_found) {
        base_game_found.bind((*game_data)[platform::DataFile::kMainArchive].entry >= 0);
        if (!skip_mode_select && *base_game_found &&
            screens::run_mode_select_splash(gpu_device, window, quad_renderer, quad_sampler, debug_overlay,
                                            home_folder)) {
            early_teardown();
            return 0;
        }
    } else {
        base_game_found.bind(false);
    }
    perf_checkpoint("launcher/mode-select splash", nullptr);

    app::StartupLocals locals;
    if (const auto status = startup_audio_and_session_prep(locals)) return *status;
    if (const auto status = startup_archive_and_tables()) return *status;
    startup_mod_layers(locals);
    if (const auto status = startup_gpu_uploads(locals)) return *status;
    startup_network();

    app::FrameArgs args = app::frame_args_from(locals);
    std::uint64_t frames_run = 0;
    while (running && !(max_frames && frames_run >= *max_frames)) {
        if (fixed_step_ns != 0) platform::set_fixed_frame_clock(fixed_step_ns * (frames_run + 2));
        run_frame(args);
        ++frames_run;
    }

    app::perf_session_stop();
    app::perf_gpu_fence_drain(gpu_device);
    app::log_present_health_totals(static_cast<double>(platform::ticks_ns() - startup_ticks_ns) / 1e9);
    app::fullscreen_setting_track(window, fullscreen_active);
    shutdown_after_loop(args.midgame);
    return 0;
}

void ClientApp::run_launcher_road(int answer, std::optional<int>& status) {
    if (answer == launcher::kLauncherPlay) {
        const auto request = game::join_server::join_request(g_sMultiplayerAddress, g_sMultiplayerCallsign);
        if (request && connect_address.empty()) {
            connect_address = request->address;
            app::original_arguments().push_back("--connect");
            app::original_arguments().push_back(connect_address);
            if (!callsign_given) {
                callsign = request->callsign;
                app::original_arguments().push_back("--callsign");
                app::original_arguments().push_back(callsign);
            }
        }
        return;
    }
    if (answer == launcher::kLauncherRelaunch) app::relaunch_process(false, false);
    early_teardown();
    status = 0;
}

void ClientApp::early_teardown() {
    debug_overlay_destroy(debug_overlay);
    debug_overlay = nullptr;
    render::line_renderer_destroy(line_renderer);
    line_renderer = nullptr;
    render::quad_renderer_destroy(quad_renderer);
    quad_renderer = nullptr;
    gpu::release_sampler(gpu_device, quad_sampler);
    quad_sampler = nullptr;
    gpu::release_window(gpu_device, claimed_window);
    claimed_window = nullptr;
    gpu::destroy_device(gpu_device);
    gpu_device = nullptr;
    platform::sdl::window_destroy(window);
    window = nullptr;
    app::set_current_window(nullptr);
    platform::sdl::shutdown();
}
