#include "platform/locations/runtime_paths.h"

#include <filesystem>
#include <new>
#include <optional>

#include "platform/logging/client_log.h"
#include "platform/os/environment.h"
#include "platform/locations/game_files.h"
#include "platform/os/replace_file.h"
#include "platform/locations/settings_hooks.h"
#include "platform/os/small_file.h"
#include "util/ini_text.h"
#include "util/ascii.h"

namespace voidhaul::platform {

namespace fs = std::filesystem;

namespace {

struct State {
    std::string program_dir;
    std::string per_user_dir;
    HomeResolution home_resolution;
    StartupLocations startup;
    std::string data_language;
};

State& state() {
    static State s;  // created on first use (initialisation is thread-safe), released at exit
    return s;
}

std::string env_value(const char* name) { return env_get(name); }

// A settings file of the user's: read whole, bounded, and only when it is a regular file.
SmallFile read_settings_text(const std::string& path) { return read_small_file(path, kMaxSettingsFileBytes); }

bool is_absolute_path(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Looked up only, never created: where the per-user folder would be. A relative
// XDG_DATA_HOME is invalid by the base-directory rules and ignored; a relative HOME is
// refused (it would put the home below whatever folder the program was started in), and
// `refused`, when given, gets the sentence saying so.
std::string looked_up_per_user_dir(std::string* refused = nullptr) {
    std::string base = env_value("XDG_DATA_HOME");
    if (!is_absolute_path(base)) {
        const std::string home = env_value("HOME");
        if (home.empty()) return {};
        if (!is_absolute_path(home)) {
            if (refused) *refused = "HOME " + home + " is not an absolute path; it is not used";
            return {};
        }
        base = with_trailing_separator(home) + ".local/share";
    }
    return with_trailing_separator(with_trailing_separator(base) + kAppName);
}

// A problem met while gathering the inputs: a WARNING now (the session log is not open
// yet, so it reaches the console) and a note of the home resolution for the report.
void refuse(std::vector<std::string>& notes, std::string sentence) {
    screens::log_message(screens::Warning, "paths", "%s", sentence.c_str());
    notes.push_back(std::move(sentence));
}

// File-name part of a path (after its last '/' or '\'); "" when it ends in a separator.
std::string file_name_part(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

const std::string& program_dir() { return state().program_dir; }
const std::string& per_user_dir() { return state().per_user_dir; }
const std::string& home_dir() { return state().home_resolution.home; }
const std::string& data_language() { return state().data_language; }
const HomeResolution& home_resolution() { return state().home_resolution; }
const StartupLocations& startup_locations() { return state().startup; }

std::string per_user_ini_path() {
    const std::string& dir = state().per_user_dir;
    return dir.empty() ? std::string() : dir + kSettingsFileName;
}

std::string home_ini_path() { return home_dir() + kSettingsFileName; }

namespace detail {

std::string executable_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return with_trailing_separator(utf8_of(exe.parent_path()));
}

std::string created_per_user_dir(std::string* refused) {
    const std::string dir = looked_up_per_user_dir(refused);
    if (dir.empty()) return {};
    std::error_code ec;
    fs::create_directories(fs_path(dir), ec);
    return dir_exists(dir) ? dir : std::string();
}

void init_locations_with_program_dir(const StartupLocations& options, const std::string& program_folder) {
    State& s = state();
    s.startup = options;
    s.program_dir = with_trailing_separator(program_folder);

    HomeInputs in;
    in.home = options.home;
    in.portable = options.portable;
    in.program_writable = true;

    in.home_env = env_value("VOIDHAUL_HOME");
    if (!in.home_env.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(fs_path(in.home_env), ec);
        if (!ec) in.home_env = utf8_of(absolute);
    }

    in.program_dir = s.program_dir;
    in.program_has_settings = file_exists(s.program_dir + kSettingsFileName);
    in.program_has_marker = file_exists(s.program_dir + kPortableMarkerName);
    if (in.portable || in.program_has_settings || in.program_has_marker)
        in.program_writable = dir_is_writable(s.program_dir);

    const bool look_up_only = !in.home.empty() || !in.home_env.empty() || in.portable ||
                              ((in.program_has_settings || in.program_has_marker) && in.program_writable);
    std::vector<std::string> notes;
    std::string refused;
    if (look_up_only) {
        s.per_user_dir = looked_up_per_user_dir(&refused);
        if (!refused.empty()) refuse(notes, refused);
        in.user_dir = s.per_user_dir;
        in.user_has_settings = !s.per_user_dir.empty() && file_exists(s.per_user_dir + kSettingsFileName);
    } else {
        s.per_user_dir = created_per_user_dir(&refused);
        if (!refused.empty()) refuse(notes, refused);
        in.user_dir = s.per_user_dir;
        if (!s.per_user_dir.empty()) {
            const SmallFile file = read_settings_text(s.per_user_dir + kSettingsFileName);
            in.user_has_settings = !file.text.empty();
            // As read into a 1024-byte buffer: at most 1023 bytes, up to a NUL byte.
            std::optional<std::string_view> value = ini::find_value(file.text, kHomeOverrideKey);
            std::string override_dir = value ? std::string(value->substr(0, 1023)) : std::string();
            override_dir = override_dir.substr(0, override_dir.find('\0'));
            if (!override_dir.empty() && !is_absolute_path(override_dir)) {
                refuse(notes, "HomeOverride folder " + override_dir + " is not an absolute path; using the user folder");
            } else if (!override_dir.empty()) {
                in.home_override = override_dir;
                in.home_override_exists = dir_exists(in.home_override);
            }
        }
    }

    s.home_resolution = resolve_home(in);
    // The problems of the gathering were met before the decision's own.
    notes.insert(notes.end(), s.home_resolution.notes.begin(), s.home_resolution.notes.end());
    s.home_resolution.notes = std::move(notes);
    if (!s.home_resolution.home.empty()) {
        std::error_code ec;
        fs::create_directories(fs_path(s.home_resolution.home), ec);
    }
}

}  // namespace detail

void init_locations(const StartupLocations& options) {
    detail::init_locations_with_program_dir(options, detail::executable_dir());
}

void set_data_language(const std::string& code) { state().data_language = normalized_language_code(code); }

std::string ensure_per_user_dir() {
    std::string dir = detail::created_per_user_dir();
    if (!dir.empty()) state().per_user_dir = dir;
    return dir;
}

bool write_home_override(const std::string& folder) {
    State& s = state();
    const bool user_home = s.home_resolution.source == HomeSource::kUserFolder;
    if (s.per_user_dir.empty() || !user_home) {
        std::string dir = detail::created_per_user_dir();
        if (dir.empty()) return false;
        s.per_user_dir = std::move(dir);
    }
    const char* value = folder.empty() ? nullptr : folder.c_str();

    // With the home in the per-user folder, its settings file is the live one: the settings
    // store must carry the change, or its next save would undo it. Without a store holding
    // the file, the file itself is the only copy and is edited below.
    const SettingsHooks& hooks = settings_hooks();
    if (user_home && same_dir(s.home_resolution.home, s.per_user_dir) && hooks.set_preserved_setting &&
        hooks.save_settings) {
        hooks.set_preserved_setting(kHomeOverrideKey, value);
        return hooks.save_settings() == 1;
    }

    const std::string path = s.per_user_dir + kSettingsFileName;
    // A file that cannot be read whole is left alone: rewriting it from a part would lose
    // the user's other settings.
    const SmallFile file = read_settings_text(path);
    if (file.status != SmallFileStatus::kRead && file.status != SmallFileStatus::kMissing) return false;
    std::string edited;
    try {
        edited = ini::set_key(file.text, kHomeOverrideKey, value);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return replace_file_text(path, edited);
}

DataSearchInputs current_data_search_inputs(int expansion) {
    const State& s = state();
    DataSearchInputs in;
    in.data_path = s.startup.archive_path;
    const std::string name = ascii::upper(file_name_part(in.data_path));
    if (name == "TESS.TRE") in.data_path_file = DataFile::kMainArchive;
    else if (name == "VF.TRE") in.data_path_file = DataFile::kExpansionArchive;
    else in.data_path_file = expansion != 0 ? DataFile::kExpansionArchive : DataFile::kMainArchive;

    in.data_dirs = s.startup.data_dirs;
    in.data_env = split_path_list(env_value("VOIDHAUL_DATA"), path_list_separator());

    const SettingsHooks& hooks = settings_hooks();
    if (hooks.data_path_count && hooks.data_path && hooks.data_path_language) {
        const int rows = hooks.data_path_count();
        for (int i = 0; i < rows; ++i) {
            // Each string is replaced by the next call of its function: copy at once.
            const char* language_text = hooks.data_path_language(i);
            std::string language = language_text ? language_text : "";
            const char* dir_text = hooks.data_path(i);
            std::string dir = dir_text ? dir_text : "";
            if (!language.empty()) in.lang_data_user.push_back({std::move(language), std::move(dir)});
            else in.user_dirs.push_back(std::move(dir));
        }
    }

    in.home = s.home_resolution.home;
    in.program_dir = s.program_dir;
    in.language = s.data_language;
    in.language_dirs = s.startup.language_dirs;
    in.lang_data_env = parse_language_data_list(env_value("VOIDHAUL_LANG_DATA"), path_list_separator(), nullptr);
    return in;
}

std::vector<DataSearchEntry> current_data_search_list(int expansion) {
    return build_data_search_list(current_data_search_inputs(expansion));
}

DataResolution resolve_current_game_data(int expansion, std::vector<DataSearchEntry>* list_out) {
    std::vector<DataSearchEntry> list = current_data_search_list(expansion);
    DataResolution resolution = resolve_game_data(list, probe_file);
    if (list_out) *list_out = std::move(list);
    return resolution;
}

std::vector<std::string> registered_data_languages() {
    return registered_languages(current_data_search_inputs(0));
}

std::vector<std::string> rejected_language_data_env() {
    std::vector<std::string> rejected;
    parse_language_data_list(env_value("VOIDHAUL_LANG_DATA"), path_list_separator(), &rejected);
    return rejected;
}

}  // namespace voidhaul::platform

const char* VOIDHAULHomePath(void) { return voidhaul::platform::home_dir().c_str(); }

int VOIDHAULReplaceFile(const char* finished_path, const char* target_path) {
    if (!finished_path || !target_path) return 0;
    std::error_code ec;
    std::filesystem::rename(voidhaul::platform::fs_path(finished_path), voidhaul::platform::fs_path(target_path), ec);
    return ec ? 0 : 1;
}
