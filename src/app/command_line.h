#pragma once

#include <string>
#include <vector>

#include "platform/locations/runtime_paths.h"

// The client's command line as far as start-up needs it: the one-shot modes and the
// location options. Paths come out absolute.
namespace voidhaul::app {

struct CommandLine {
    bool version = false;
    bool help = false;
    platform::StartupLocations locations;
    // One sentence per option that could not be used, e.g. "--data needs a folder".
    std::vector<std::string> errors;
};

CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace voidhaul::app
