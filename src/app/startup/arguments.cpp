#include <algorithm>
#include <cstdio>

#include "app/client_app.h"
#include "app/startup/command_line.h"
#include "app/frame/digest.h"
#include "app/startup/sim_log_sink.h"
#include "exporter/exporter_cli.h"
#include "input/settings_file.h"
#include "input/settings_load.h"
#include "launcher/build_id.h"
#include "platform/logging/client_log.h"
#include "platform/logging/crash_handler.h"
#include "platform/logging/session_log.h"
#include "platform/os/open_file_limit.h"
#include "platform/sdl/clock.h"
#include "screens/portraits/sheet.h"
#include "sim/values/rng.h"

using namespace voidhaul;

std::optional<int> ClientApp::startup_arguments_and_paths(int argc, char** argv) {
    const platform::OpenFileLimitResult limit = platform::raise_open_file_limit();

    switch (app::exit_first_scan(argc, argv)) {
        case app::ExitFirstMode::kExportAssets: return exporter::run_cli(argc, argv);
        case app::ExitFirstMode::kVersion: {
            const std::string text = app::version_text(voidhaul_build_label(), voidhaul_build_commit());
            std::fputs(text.c_str(), stdout);
            return 0;
        }
        case app::ExitFirstMode::kNone: break;
    }

    app::LocationPass locations = app::location_pass(argc, argv);
    std::vector<std::string>& originals = app::original_arguments();
    originals.insert(originals.end(), locations.original_arguments.begin(), locations.original_arguments.end());
    if (locations.help) {
        app::print_client_usage();
        return 0;
    }
    if (locations.refusal) {
        std::fprintf(stderr, "%s\n", locations.refusal->c_str());
        return 2;
    }
    platform::init_locations(locations.locations);
    app::bad_lang_data_args() = locations.rejected_lang_data;
    if (locations.portrait.requested)
        return screens::run_portrait_animation_sheet(locations.portrait, platform::home_dir());

    client_log::InstallSessionFileLogging();
    platform::install_crash_handlers(client_log::session_log_fd(), "engine");
    const char* commit = voidhaul_build_commit();
    screens::log_message(screens::Info, "engine", "build: %s%s%s", voidhaul_build_label(), commit[0] ? " commit " : "",
                         commit);
    const std::string limit_line = platform::describe_open_file_limit(limit);
    if (!limit_line.empty()) {
        const bool fine = limit.outcome == platform::OpenFileLimitOutcome::kAlreadyEnough ||
                          limit.outcome == platform::OpenFileLimitOutcome::kRaised;
        screens::log_message(fine ? screens::Info : screens::Warning, "engine", "%s", limit_line.c_str());
    }
    client_log::install_sim_log_sink();

    const app::OptionPass options = app::option_pass(argc, argv, *this);
    if (options.warning) {
        screens::log_message(screens::Warning, "engine", "%s", options.warning->c_str());
        return 1;
    }
    app::set_gpu_debug_flag(options.requests.gpu_debug);
    app::set_input_diagnostics_flag(options.requests.input_diagnostics);
    if (options.requests.perf_log) app::request_perf_log();
    max_frames = app::max_frames_switch(argc, argv);
    const app::FrameHarnessParse harness =
            app::parse_frame_harness_options(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    for (const std::string& error : harness.errors)
        screens::log_message(screens::Warning, "engine", "%s", error.c_str());
    if (!harness.errors.empty()) return 1;
    if (harness.options.seed) {
        // One seed makes every roll of the run repeat: the DOS sequence and the engine's own.
        sim::set_dos_rand_seed(static_cast<std::uint16_t>(*harness.options.seed));
        sim::global_rng() = sim::Rng(*harness.options.seed);
        screens::log_message(screens::Info, "engine", "random sequence seeded with %u", *harness.options.seed);
    }
    fixed_step_ns = harness.options.fixed_step_ns;
    if (fixed_step_ns != 0) {
        // The fixed clock starts one step in, so the first frame already moves it.
        platform::set_fixed_frame_clock(fixed_step_ns);
        screens::log_message(screens::Info, "engine", "fixed frame step of %llu ns",
                             static_cast<unsigned long long>(fixed_step_ns));
    }
    startup_ticks_ns = platform::ticks_ns();
    last_checkpoint_ns = startup_ticks_ns;
    InputLoadStartupConfig();
    return std::nullopt;
}
