#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/developer_switches.h"
#include "platform/locations/runtime_paths.h"

// The client's command line: the one-shot modes, the location options and the start-up
// options. Paths come out absolute.
namespace voidhaul::app {

struct CommandLine {
    bool version = false;
    bool help = false;
    platform::StartupLocations locations;
    // One sentence per location option that could not be used, e.g. "--data needs a folder".
    std::vector<std::string> errors;
    // The first option whose value is missing ("--connect needs a value"); start-up stops.
    std::string fatal_error;

    bool launcher_requested = false;  // --launcher
    bool no_launcher = false;         // --no-launcher and the report switches
    std::optional<std::string> connect_address;
    std::optional<std::string> callsign;
    game::DeveloperSwitches developer_switches;
    bool gpu_debug = false;
    bool perf_log = false;
    // The program name, then every argument no option took (the archive path among them).
    std::vector<std::string> kept;
    // Every argument after the program name, in order (a relaunch passes them on).
    std::vector<std::string> arguments;
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The usage text, to standard output.
void print_client_usage();

}  // namespace voidhaul::app
