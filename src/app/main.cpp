// The game client: start-up of the lowest layers in their order. The window, device and
// frame loop grow here.
#include <cstdio>
#include <exception>
#include <string>

#include "app/command_line.h"
#include "app/sim_log_sink.h"
#include "input/settings_file.h"
#include "platform/logging/client_log.h"
#include "platform/logging/crash_handler.h"
#include "platform/locations/home_folders.h"
#include "platform/os/open_file_limit.h"
#include "platform/locations/runtime_paths.h"
#include "platform/sdl/report_hooks.h"
#include "platform/logging/session_log.h"
#include "platform/logging/startup_report.h"

namespace {

using namespace voidhaul;

void print_help() {
    std::printf(
        "Usage: voidhauler [options] [path to TESS.TRE]\n"
        "\n"
        "  --home DIR            use DIR as the home folder\n"
        "  --portable            keep the home folder beside the program\n"
        "  --data DIR            look for the game data in DIR (repeatable)\n"
        "  --lang-data CODE=DIR  game data of a translated edition (repeatable)\n"
        "  --version             print the version and exit\n"
        "  --help                print this help and exit\n");
}

int run(int argc, char** argv) {
    client_log::install_terminate_handler();
    platform::sdl::install_report_hooks();
    platform::install_crash_handlers(-1, "engine");

    const platform::OpenFileLimitResult limit = platform::raise_open_file_limit();
    const app::CommandLine command_line = app::parse_command_line(argc, argv);
    if (command_line.version) {
        std::printf("voidhauler %s\n", VOIDHAUL_VERSION);
        return 0;
    }
    if (command_line.help) {
        print_help();
        return 0;
    }

    platform::init_locations(command_line.locations);
    client_log::InstallSessionFileLogging();
    platform::install_crash_handlers(client_log::session_log_fd(), "engine");
    client_log::install_sim_log_sink();
    screens::log_message(screens::Info, "engine", "voidhauler %s", VOIDHAUL_VERSION);
    screens::log_message(screens::Info, "engine", "%s", platform::describe_open_file_limit(limit).c_str());
    for (const std::string& error : command_line.errors)
        screens::log_message(screens::Warning, "engine", "%s", error.c_str());
    InputLoadConfig();

    const std::string& home = platform::home_dir();
    home_folders::ensure_root_readme(home);
    if (!platform::same_dir(home, platform::program_dir()))
        home_folders::ensure_program_folder_note(platform::program_dir(), home);
    for (const std::string& line : platform::describe_locations(0))
        screens::log_message(screens::Info, "paths", "%s", line.c_str());

    screens::log_message(screens::Warning, "engine", "%s", "the game itself is not playable yet");
    client_log::close_session_log();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        const std::string message = std::string("uncaught exception: ") + e.what();
        voidhaul::client_log::report_fatal_error(message.c_str());
    } catch (...) {
        voidhaul::client_log::report_fatal_error("uncaught exception that is not a std::exception");
    }
    return 1;
}
