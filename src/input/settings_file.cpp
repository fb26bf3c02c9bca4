#include "input/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "input/launcher_data_paths.h"
#include "platform/logging/client_log.h"
#include "platform/logging/log_gates.h"
#include "platform/os/replace_file.h"
#include "platform/locations/runtime_paths.h"
#include "platform/locations/settings_hooks.h"
#include "platform/os/small_file.h"
#include "util/ini_text.h"
#include "util/ascii.h"

namespace {

constexpr const char* kLogLevelKey = "LogLevel";

// The settings file as lines, in file order. Lines this build handles ("LogLevel") are
// rendered from the live setting on save; every other line (other builds' keys, comments,
// sections, blank lines) is preserved byte for byte.
struct Store {
    bool loaded = false;
    std::vector<std::string> lines;
    std::string log_level_text;  // the value as read, kept while the level still matches it
    // Why the file that was there could not be read whole; empty when it was, or was missing.
    // While set, saving would replace the user's settings with the defaults: it is refused.
    std::string unread_reason;
};

Store& store() {
    static Store s;
    return s;
}

int log_level_of(const std::string& value) {
    if (voidhaul::ascii::iequals(value, "TRACE")) return 2;
    if (voidhaul::ascii::iequals(value, "DEBUG")) return 1;
    return 0;
}

bool line_has_key(const std::string& line, const char* key) {
    return IniGetKey(line.c_str(), key, nullptr, 0) == 1;
}

std::string settings_path() {
    const char* home = VOIDHAULHomePath();
    return (home && *home) ? std::string(home) + voidhaul::platform::kSettingsFileName : std::string();
}

int read_store() {
    Store& s = store();
    s = Store{};
    s.loaded = true;
    const std::string path = settings_path();
    if (path.empty()) return 0;
    const voidhaul::platform::SmallFile file =
        voidhaul::platform::read_small_file(path, voidhaul::platform::kMaxSettingsFileBytes);
    if (file.status == voidhaul::platform::SmallFileStatus::kMissing) return 0;
    if (file.status != voidhaul::platform::SmallFileStatus::kRead) {
        s.unread_reason = file.error;
        voidhaul_log_message(voidhaul::screens::Warning, "input", "settings file %s not read (%s); using the defaults",
                             path.c_str(), s.unread_reason.c_str());
        return 0;
    }
    const std::string& text = file.text;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        s.lines.push_back(std::move(line));
        start = end + 1;
    }
    if (const auto value = voidhaul::ini::find_value(text, kLogLevelKey)) {
        s.log_level_text = std::string(value->substr(0, 1023));
        g_iLogLevel = log_level_of(s.log_level_text);
    }
    return 1;
}

// Something other than nothing at the path (lstat: a dangling link counts).
bool something_at(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

void ensure_loaded() {
    if (!store().loaded) read_store();
}

std::string log_level_value() {
    const Store& s = store();
    if (!s.log_level_text.empty() && log_level_of(s.log_level_text) == g_iLogLevel) return s.log_level_text;
    return g_iLogLevel >= 2 ? "TRACE" : g_iLogLevel == 1 ? "DEBUG" : "INFO";
}

std::string render() {
    const Store& s = store();
    std::string text;
    bool level_written = false;
    for (const std::string& line : s.lines) {
        if (line_has_key(line, kLogLevelKey)) {
            if (level_written) continue;
            text.append(kLogLevelKey).append("=").append(log_level_value()).append("\n");
            level_written = true;
            continue;
        }
        text.append(line).append("\n");
    }
    if (!level_written && g_iLogLevel != 0) text.append(kLogLevelKey).append("=").append(log_level_value()).append("\n");
    return text;
}

}  // namespace

int InputLoadConfig(void) {
    const int found = read_store();
    voidhaul::platform::SettingsHooks hooks;
    hooks.set_preserved_setting = InputSetPreservedSetting;
    hooks.save_settings = InputSaveConfigChecked;
    hooks.data_path_count = LauncherDataPathCount;
    hooks.data_path = LauncherDataPath;
    hooks.data_path_language = LauncherDataPathLanguage;
    voidhaul::platform::set_settings_hooks(hooks);
    return found;
}

void InputSetPreservedSetting(const char* key, const char* value) {
    if (!key || !*key) return;
    ensure_loaded();
    Store& s = store();
    std::vector<std::string> kept;
    kept.reserve(s.lines.size() + 1);
    for (std::string& line : s.lines) {
        // Handled lines are not preserved lines; only the latter are replaced here.
        if (line_has_key(line, key) && !line_has_key(line, kLogLevelKey)) continue;
        kept.push_back(std::move(line));
    }
    if (value) kept.push_back(std::string(key) + "=" + value);
    s.lines = std::move(kept);
}

int InputSaveConfigChecked(void) {
    ensure_loaded();
    const std::string path = settings_path();
    if (path.empty()) return 0;
    const Store& s = store();
    if (!s.unread_reason.empty() && something_at(path)) {
        voidhaul_log_message(voidhaul::screens::Warning, "input",
                             "settings file %s not saved: it could not be read (%s), and saving would replace the "
                             "settings in it",
                             path.c_str(), s.unread_reason.c_str());
        return 0;
    }
    return voidhaul::platform::replace_file_text(path, render()) ? 1 : 0;
}

void InputSaveConfig(void) { (void)InputSaveConfigChecked(); }

int InputGetSetting(const char* key, char* out, std::size_t out_size) {
    if (out && out_size > 0) out[0] = '\0';
    if (!key || !*key) return 0;
    ensure_loaded();
    if (voidhaul::ascii::iequals(key, kLogLevelKey)) {
        const std::string value = log_level_value();
        if (out && out_size > 0) {
            const std::size_t n = value.size() < out_size - 1 ? value.size() : out_size - 1;
            value.copy(out, n);
            out[n] = '\0';
        }
        return 1;
    }
    for (const std::string& line : store().lines)
        if (IniGetKey(line.c_str(), key, out, out_size)) return 1;
    return 0;
}

void InputResetConfig(void) {
    store() = Store{};
    voidhaul::platform::set_settings_hooks({});
}
