#include "platform/runtime_paths.h"

namespace voidhaul::platform {
namespace {
struct State {
    std::string program_dir;
    std::string per_user_dir;
    HomeResolution home_resolution;
    StartupLocations startup;
    std::string data_language;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

const std::string& program_dir() { return state().program_dir; }
const std::string& per_user_dir() { return state().per_user_dir; }
const std::string& home_dir() { return state().home_resolution.home; }
const std::string& data_language() { return state().data_language; }
const HomeResolution& home_resolution() { return state().home_resolution; }
const StartupLocations& startup_locations() { return state().startup; }
std::string per_user_ini_path() { return {}; }
std::string home_ini_path() { return {}; }
void init_locations(const StartupLocations&) {}
void set_data_language(const std::string&) {}
std::string ensure_per_user_dir() { return {}; }
bool write_home_override(const std::string&) { return false; }
DataSearchInputs current_data_search_inputs(int) { return {}; }
std::vector<DataSearchEntry> current_data_search_list(int) { return {}; }
DataResolution resolve_current_game_data(int, std::vector<DataSearchEntry>*) { return {}; }
std::vector<std::string> registered_data_languages() { return {}; }
std::vector<std::string> rejected_language_data_env() { return {}; }
std::vector<std::string> describe_locations(int) { return {}; }
namespace detail {
void init_locations_with_program_dir(const StartupLocations&, const std::string&) {}
std::string executable_dir() { return {}; }
std::string created_per_user_dir() { return {}; }
}  // namespace detail
}  // namespace voidhaul::platform

const char* VOIDHAULHomePath(void) { return voidhaul::platform::home_dir().c_str(); }
int VOIDHAULReplaceFile(const char*, const char*) { return 0; }
