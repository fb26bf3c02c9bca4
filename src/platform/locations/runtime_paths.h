#pragma once

#include <string>
#include <vector>

#include "platform/locations/paths.h"

// The process-wide record of where things are: program folder, per-user folder, home folder
// and how it was chosen, the command line's location options and the game-data language.
// Filled once by init_locations at start-up; read everywhere afterwards.
namespace voidhaul::platform {

// Location options of the command line; paths already made absolute by the caller.
struct StartupLocations {
    std::string home;
    bool portable = false;
    std::vector<std::string> data_dirs;
    std::vector<LanguageDataDir> language_dirs;
    std::string archive_path;  // the first positional argument; empty when none
};

// Fixed names.
inline constexpr const char* kSettingsFileName = "voidhauler.ini";
inline constexpr const char* kPortableMarkerName = "portable.txt";
inline constexpr const char* kHomeOverrideKey = "HomeOverride";
inline constexpr const char* kAppName = "Voidhauler";

// Accessors; references stay valid for the life of the process. Empty before init_locations.
const std::string& program_dir();
const std::string& per_user_dir();
const std::string& home_dir();
const std::string& data_language();
const HomeResolution& home_resolution();
const StartupLocations& startup_locations();
// Per-user folder + "voidhauler.ini"; empty while the per-user folder is unknown.
std::string per_user_ini_path();
// Home folder + "voidhauler.ini".
std::string home_ini_path();

// Fills the record. Once, at start-up, on the main thread.
void init_locations(const StartupLocations& options);
// Stores the code lower-cased.
void set_data_language(const std::string& code);
// Finds or creates the per-user folder, records and returns it; "" when there is none.
std::string ensure_per_user_dir();
// Stores `folder` as HomeOverride of the per-user settings file (empty: removes it).
// True only when the change was saved; takes effect at the next start.
bool write_home_override(const std::string& folder);

// The current game-data search, rebuilt on every call (environment and Game Data rows are
// read again). `expansion`: 0 for the base game, non-zero for the expansion.
DataSearchInputs current_data_search_inputs(int expansion);
std::vector<DataSearchEntry> current_data_search_list(int expansion);
// When `list_out` is given, the search list used replaces its contents.
DataResolution resolve_current_game_data(int expansion, std::vector<DataSearchEntry>* list_out = nullptr);
std::vector<std::string> registered_data_languages();
// Items of VOIDHAUL_LANG_DATA that are not CODE=FOLDER, in order.
std::vector<std::string> rejected_language_data_env();

// The locations report, one line each, without line breaks. Changes nothing.
std::vector<std::string> describe_locations(int expansion);

namespace detail {
// init_locations with a given program folder in place of the running program's own.
void init_locations_with_program_dir(const StartupLocations& options, const std::string& program_dir);
// The running program's folder with a trailing '/', "" when unknown.
std::string executable_dir();
// The per-user folder (XDG_DATA_HOME, else HOME/.local/share, then "Voidhauler/"), created
// with its parents; "" when neither variable is set or it cannot be created. A relative
// XDG_DATA_HOME is ignored; a relative HOME is refused, and `refused`, when given, gets the
// sentence saying so.
std::string created_per_user_dir(std::string* refused = nullptr);
}  // namespace detail

}  // namespace voidhaul::platform

extern "C" {
// The home folder, owned by the location record; "" before init_locations.
const char* VOIDHAULHomePath(void);
// Renames the finished file over the target in one step; 1 on success, 0 on failure (the
// finished file then stays where it was).
int VOIDHAULReplaceFile(const char* finished_path, const char* target_path);
}
