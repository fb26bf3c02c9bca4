#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/locations/probed_file.h"

// Folder-path helpers, the game-data search list and its resolution, language-data folders
// and codes, the choice of the home folder and the relaunch arguments. All pure: the file
// system is reached only through the probe handed to resolve_game_data.
namespace voidhaul::platform {

// Stock data files and search entries

enum class DataFile : std::int32_t {
    kMainArchive = 0,       // "TESS.TRE"
    kMainInit = 1,          // "INITCFG.PAK"
    kExpansionArchive = 2,  // "VF.TRE"
    kExpansionInit = 3,     // "INITVF.PAK"
};
inline constexpr int kDataFileCount = 4;

// Canonical upper-case file name; "" for an unknown value.
const char* data_file_name(DataFile file);
// The archive a file goes with (kMainArchive for unknown values).
DataFile archive_for(DataFile file);
bool is_archive(DataFile file);

enum class DataEntryKind : std::int32_t {
    kCommandLine = 0,   // "command line"
    kLangDataArg = 1,   // "--lang-data"
    kLangDataEnv = 2,   // "VOIDHAUL_LANG_DATA"
    kLangDataUser = 3,  // "yours, for the language"
    kDataArg = 4,       // "--data"
    kDataEnv = 5,       // "VOIDHAUL_DATA"
    kUser = 6,          // "yours"
    kCopies = 7,        // "copies"
    kHome = 8,          // "home"
    kProgram = 9,       // "program"
};

// Label of a kind; "" for an unknown value.
const char* data_entry_kind_label(DataEntryKind kind);
// Kinds 1 to 3: folders given for one language.
bool is_language_entry(DataEntryKind kind);

// One place searched for the stock data files.
struct DataSearchEntry {
    // Ends in a separator; empty only for a command-line file without a folder part.
    std::string dir;
    DataEntryKind kind = DataEntryKind::kCommandLine;
    // kCommandLine only: the named file, unchanged, and the stock file it stands for.
    std::string file;
    DataFile file_kind = DataFile::kMainArchive;
    // Language-data entries only: the lower-case code served.
    std::string language;
};

// One language-data folder (CODE=DIR).
struct LanguageDataDir {
    std::string code;  // lower case when parsed; settings keep theirs, compared lower-cased
    std::string dir;   // as written, no separator added; an empty one is ignored everywhere
};

struct DataSearchInputs {
    std::string data_path;  // positional command-line argument; empty when none
    DataFile data_path_file = DataFile::kMainArchive;
    std::vector<std::string> data_dirs;  // --data, in order
    std::vector<std::string> data_env;   // VOIDHAUL_DATA, split
    std::vector<std::string> user_dirs;  // the settings' Game Data rows without a language
    std::string home;
    std::string program_dir;
    std::string language;  // the Language setting as stored
    std::vector<LanguageDataDir> language_dirs;
    std::vector<LanguageDataDir> lang_data_env;
    std::vector<LanguageDataDir> lang_data_user;
};

// Outcome for one stock file.
struct FileMatch {
    std::int32_t entry = -1;  // search entry used; -1 when not found
    std::string path;         // folder with separator + name; empty when not found
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::vector<std::int32_t> different_copies;  // later hits, other size or time
    std::vector<std::int32_t> identical_copies;  // later hits, same size and time
    std::vector<std::pair<std::int32_t, std::string>> case_variants;  // (entry, full path)
};

// One FileMatch per DataFile, indexed by the DataFile value.
struct DataResolution {
    std::array<FileMatch, kDataFileCount> files;

    FileMatch& operator[](DataFile file) { return files[static_cast<std::size_t>(file)]; }
    const FileMatch& operator[](DataFile file) const {
        return files[static_cast<std::size_t>(file)];
    }
};

using ProbeFunction = std::function<ProbedFile(const std::string& folder, const std::string& name)>;

// Folder paths

// Appends '/' unless the text is empty or ends in '/' or '\'.
std::string with_trailing_separator(std::string path);
// Whether two folder strings name the same folder (lexical comparison, case kept).
bool same_dir(const std::string& a, const std::string& b);
// ':' on this platform.
char path_list_separator();
// Pieces between separators, in order, empty pieces left out, nothing trimmed.
std::vector<std::string> split_path_list(const std::string& text, char separator);

// Search list and resolution

std::vector<DataSearchEntry> build_data_search_list(const DataSearchInputs& inputs);
// Probes every candidate (folder, name); an empty probe throws std::bad_function_call.
DataResolution resolve_game_data(const std::vector<DataSearchEntry>& list, const ProbeFunction& probe);
// The path to open `file` from: a file found in language data always wins; otherwise the
// explicit path when given, else the resolved one.
std::string archive_to_load(const DataResolution& resolution, const std::vector<DataSearchEntry>& list,
                            DataFile file, const std::string& explicit_path);

// Language codes and language-data folders

// Two or three ASCII letters, either case.
bool valid_language_code(const std::string& code);
// ASCII letters lower-cased; other bytes kept.
std::string normalized_language_code(const std::string& code);
// One CODE=DIR text; empty when the code is not valid or the folder is empty.
std::optional<LanguageDataDir> parse_language_data_arg(const std::string& text);
// Items split at `separator`; invalid items go, whole, to `rejected` when given.
std::vector<LanguageDataDir> parse_language_data_list(const std::string& text, char separator,
                                                      std::vector<std::string>* rejected);
bool has_language_data(const DataSearchInputs& inputs, const std::string& code);
// Sorted distinct lower-case codes that have a language-data folder.
std::vector<std::string> registered_languages(const DataSearchInputs& inputs);

// Home folder

enum class HomeSource : std::int32_t {
    kHomeArg = 0,          // "set by --home"
    kHomeEnv = 1,          // "set by VOIDHAUL_HOME"
    kPortableArg = 2,      // "portable: next to the program (--portable)"
    kPortableMarker = 3,   // "portable: next to the program"
    kChosenFolder = 4,     // "a folder you chose"
    kUserFolder = 5,       // "your user folder"
    kProgramFallback = 6,  // "next to the program (no user folder available)"
};

const char* home_source_label(HomeSource source);
// True for kPortableMarker, kChosenFolder and kUserFolder.
bool home_source_is_user_changeable(HomeSource source);

struct HomeInputs {
    std::string home;
    bool portable = false;
    std::string home_env;  // VOIDHAUL_HOME, made absolute
    std::string program_dir;
    bool program_has_settings = false;  // voidhauler.ini in the program folder
    bool program_has_marker = false;    // portable.txt in the program folder
    bool program_writable = true;
    std::string user_dir;       // per-user folder; empty when none
    std::string home_override;  // HomeOverride of the per-user settings file
    bool home_override_exists = false;
    bool user_has_settings = false;
};

struct HomeResolution {
    std::string home;  // ends in a separator; empty only when the chosen text was empty
    HomeSource source = HomeSource::kUserFolder;
    std::vector<std::string> notes;      // one sentence each, no final full stop
    bool user_settings_ignored = false;  // portable home in force over per-user settings
};

HomeResolution resolve_home(const HomeInputs& inputs);

// Relaunch arguments

struct RelaunchOptions {
    bool drop_positional = false;
    bool drop_launcher = false;
    bool add_launcher = false;
};

// Filters the running program's arguments (without the program path) for a new start.
std::vector<std::string> relaunch_arguments(const std::vector<std::string>& args,
                                            const RelaunchOptions& options);
// "--home", "--data", "--lang-data", "--connect", "--callsign", "--net-delay",
// "--ships-preview": the next argument is the flag's value.
bool flag_takes_value(const std::string& arg);

}  // namespace voidhaul::platform
