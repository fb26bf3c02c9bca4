#pragma once

// Loading and saving the settings file as a whole: the store (settings_file.h) and the readers
// of single settings built on it, run in their order.

// Reads <home>/voidhauler.ini into the store, installs the store as the live settings file of
// the locations code and applies every setting this build handles ("LogLevel", the graphics
// keys, "RecordingSize", the start-up keys of game_settings.h, the flight and HUD settings).
// 1 when a file was read, 0 when there was none.
int InputLoadConfig(void);

// The early keys before the window opens: the same reading as InputLoadConfig, which the
// window phase repeats for the whole file.
int InputLoadStartupConfig(void);

// Hands the live values back to the store and writes the whole settings file
// (InputWriteSettingsFile).
void InputSaveConfig(void);
// The same, answering 1 when the file was written and renamed into place, 0 otherwise.
int InputSaveConfigChecked(void);
