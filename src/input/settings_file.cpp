#include "input/settings_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "platform/logging/log_gates.h"
#include "platform/os/replace_file.h"
#include "platform/locations/runtime_paths.h"
#include "platform/locations/settings_hooks.h"
#include "platform/os/small_file.h"
#include "input/crt_filter_params.h"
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

// Graphics settings this build handles besides "LogLevel": rewritten in place with the live
// value, and added at the end only when the live value is not the default.
struct GraphicsKey {
    std::string key;
    std::string (*value)(int mode, int index);
    bool (*is_default)(int mode, int index);
    int mode = 0;
    int index = 0;
};

std::string crt_param_text(int mode, int index) {
    char buffer[32];
    crt_filter_params_ini_format(mode, index, buffer, sizeof buffer);
    return buffer;
}

const std::vector<GraphicsKey>& graphics_keys() {
    static const std::vector<GraphicsKey> keys = [] {
        std::vector<GraphicsKey> k;
        k.push_back({"Experience", [](int, int) { return std::string(ExperienceModeText(g_iExperienceMode)); },
                     [](int, int) { return g_iExperienceMode == 0; }});
        k.push_back({"CRTFilter", [](int, int) { return std::string(CrtFilterModeText(g_iCRTFilterMode)); },
                     [](int, int) { return g_iCRTFilterMode == 1; }});
        k.push_back({"PixelScaler", [](int, int) { return std::string(PixelScalerText(g_iPixelScaler)); },
                     [](int, int) { return g_iPixelScaler == 0; }});
        for (int mode = 1; mode <= 2; ++mode)
            for (int i = 0; i < crt_filter_param_count(mode); ++i)
                k.push_back({crt_filter_param_ini_key(mode, i), crt_param_text,
                             [](int m, int j) {
                                 return crt_filter_param_get(m, j) ==
                                        crt_filter_param_clamp(m, j, crt_filter_param_default(m, j));
                             },
                             mode, i});
        return k;
    }();
    return keys;
}

const GraphicsKey* graphics_key_of(const std::string& line) {
    for (const GraphicsKey& k : graphics_keys())
        if (IniGetKey(line.c_str(), k.key.c_str(), nullptr, 0) == 1) return &k;
    return nullptr;
}

void apply_graphics_setting(const std::string& key, const char* value) {
    if (voidhaul::ascii::iequals(key, "Experience")) {
        g_iExperienceMode = ExperienceModeFromText(value);
    } else if (voidhaul::ascii::iequals(key, "CRTFilter")) {
        g_iCRTFilterMode = CrtFilterModeFromText(value);
        crt_filter_mode_note(g_iCRTFilterMode);
    } else if (voidhaul::ascii::iequals(key, "PixelScaler")) {
        g_iPixelScaler = PixelScalerFromText(value);
    } else {
        crt_filter_params_ini_read(key.c_str(), value);
    }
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
    for (const GraphicsKey& k : graphics_keys())
        if (const auto value = voidhaul::ini::find_value(text, k.key))
            apply_graphics_setting(k.key, std::string(value->substr(0, 1023)).c_str());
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
    std::vector<const GraphicsKey*> written;
    for (const std::string& line : s.lines) {
        if (const GraphicsKey* k = graphics_key_of(line)) {
            if (std::find(written.begin(), written.end(), k) != written.end()) continue;
            text.append(k->key).append("=").append(k->value(k->mode, k->index)).append("\n");
            written.push_back(k);
            continue;
        }
        if (line_has_key(line, kLogLevelKey)) {
            if (level_written) continue;
            text.append(kLogLevelKey).append("=").append(log_level_value()).append("\n");
            level_written = true;
            continue;
        }
        text.append(line).append("\n");
    }
    if (!level_written && g_iLogLevel != 0) text.append(kLogLevelKey).append("=").append(log_level_value()).append("\n");
    for (const GraphicsKey& k : graphics_keys())
        if (std::find(written.begin(), written.end(), &k) == written.end() && !k.is_default(k.mode, k.index))
            text.append(k.key).append("=").append(k.value(k.mode, k.index)).append("\n");
    return text;
}

}  // namespace

int InputReadSettingsFile(void) { return read_store(); }

void InputSetPreservedSetting(const char* key, const char* value) {
    if (!key || !*key) return;
    ensure_loaded();
    Store& s = store();
    std::vector<std::string> kept;
    kept.reserve(s.lines.size() + 1);
    for (std::string& line : s.lines) {
        // Handled lines are not preserved lines; only the latter are replaced here.
        if (line_has_key(line, key) && !line_has_key(line, kLogLevelKey) && !graphics_key_of(line)) continue;
        kept.push_back(std::move(line));
    }
    if (value) kept.push_back(std::string(key) + "=" + value);
    s.lines = std::move(kept);
}

int InputWriteSettingsFile(void) {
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
