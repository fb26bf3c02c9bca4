#include <cstdio>

#include "app/client_app.h"
#include "app/command_line.h"
#include "app/sim_log_sink.h"
#include "input/settings_file.h"
#include "platform/logging/client_log.h"
#include "platform/logging/crash_handler.h"
#include "platform/locations/home_folders.h"
#include "platform/os/open_file_limit.h"
#include "platform/sdl/clock.h"
#include "platform/logging/session_log.h"
#include "platform/logging/startup_report.h"

using namespace voidhaul;


std::optional<int> ClientApp::startup_arguments_and_paths(int argc, char** argv) {
    const platform::OpenFileLimitResult limit = platform::raise_open_file_limit();
    const app::CommandLine command_line = app::parse_command_line(argc, argv);
    if (command_line.version) {
        std::printf("voidhauler %s\n", VOIDHAUL_VERSION);
        return 0;
    }
    if (command_line.help) {
        app::print_client_usage();
        return 0;
    }
    app::original_arguments() = command_line.arguments;

    startup_locations = command_line.locations;
    platform::init_locations(command_line.locations);
    client_log::InstallSessionFileLogging();
    platform::install_crash_handlers(client_log::session_log_fd(), "engine");
    client_log::install_sim_log_sink();
    screens::log_message(screens::Info, "engine", "voidhauler %s", VOIDHAUL_VERSION);
    const std::string limit_line = platform::describe_open_file_limit(limit);
    if (!limit_line.empty()) screens::log_message(screens::Info, "engine", "%s", limit_line.c_str());
    for (const std::string& error : command_line.errors)
        screens::log_message(screens::Warning, "engine", "%s", error.c_str());
    if (!command_line.fatal_error.empty()) {
        screens::log_message(screens::Warning, "engine", "%s", command_line.fatal_error.c_str());
        return 1;
    }

    launcher_forced = command_line.launcher_requested;
    launcher_refused = command_line.no_launcher;
    connect_address = command_line.connect_address.value_or("");
    callsign_given = command_line.callsign.has_value();
    callsign = command_line.callsign.value_or("Pilot");
    developer_switches = command_line.developer_switches;
    gpu_debug_requested = command_line.gpu_debug;
    if (command_line.perf_log) app::request_perf_log();
    kept_arguments = command_line.kept;
    positional_count = static_cast<std::int32_t>(kept_arguments.size());
    start_ticks_ns = platform::ticks_ns();
    last_checkpoint_ns = start_ticks_ns;
    InputLoadConfig();

    const std::string& home = platform::home_dir();
    home_folders::ensure_root_readme(home);
    if (!platform::same_dir(home, platform::program_dir()))
        home_folders::ensure_program_folder_note(platform::program_dir(), home);
    for (const std::string& line : platform::describe_locations(0))
        screens::log_message(screens::Info, "paths", "%s", line.c_str());
    return std::nullopt;
}
