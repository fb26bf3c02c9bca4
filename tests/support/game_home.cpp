#include "support/game_home.h"

#include "platform/locations/runtime_paths.h"

namespace voidhaul::test {

GameHome::GameHome() {
    env_.unset("VOIDHAUL_HOME");
    platform::StartupLocations options;
    options.home = dir_.dir() + "home";
    platform::detail::init_locations_with_program_dir(options, dir_.dir() + "prog");
}

std::string GameHome::home() const { return platform::home_dir(); }

}  // namespace voidhaul::test
