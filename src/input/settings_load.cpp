#include "input/settings_load.h"

#include "input/flight_settings.h"
#include "input/game_settings.h"
#include "input/hud_settings.h"
#include "input/launcher_data_paths.h"
#include "input/recording_size_setting.h"
#include "input/settings_file.h"
#include "platform/locations/settings_hooks.h"

int InputLoadConfig(void) {
    const int found = InputReadSettingsFile();
    voidhaul::platform::SettingsHooks hooks;
    hooks.set_preserved_setting = InputSetPreservedSetting;
    hooks.save_settings = InputSaveConfigChecked;
    hooks.data_path_count = LauncherDataPathCount;
    hooks.data_path = LauncherDataPath;
    hooks.data_path_language = LauncherDataPathLanguage;
    voidhaul::platform::set_settings_hooks(hooks);
    InputReadRecordingSize();
    InputReadStartupSettings();
    InputReadFlightSettings();
    InputReadHudSettings();
    return found;
}

int InputLoadStartupConfig(void) { return InputLoadConfig(); }

int InputSaveConfigChecked(void) {
    InputStoreRecordingSize();
    return InputWriteSettingsFile();
}

void InputSaveConfig(void) { (void)InputSaveConfigChecked(); }
