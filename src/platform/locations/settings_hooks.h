#pragma once

// The settings store lives in the client; the locations code below it reaches the live
// settings file and the launcher's Game Data rows only through these hooks, which the store
// installs once it holds the home folder's settings file. Without hooks the locations code
// edits the per-user settings file directly and sees no Game Data rows.
namespace voidhaul::platform {

struct SettingsHooks {
    // Replaces the preserved lines of `key` (letter case ignored) with key=value, or removes
    // them when `value` is null; writes nothing to disk.
    void (*set_preserved_setting)(const char* key, const char* value) = nullptr;
    // Writes the live settings file; 1 when it was written and renamed into place.
    int (*save_settings)() = nullptr;
    // The launcher's Game Data rows: count, folder and language code of row i. The strings
    // stay valid until the next call of the same function.
    int (*data_path_count)() = nullptr;
    const char* (*data_path)(int index) = nullptr;
    const char* (*data_path_language)(int index) = nullptr;
};

// Installs (or, with all members null, removes) the hooks. Main thread.
void set_settings_hooks(const SettingsHooks& hooks);
const SettingsHooks& settings_hooks();

}  // namespace voidhaul::platform
