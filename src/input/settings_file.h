#pragma once

#include <cstddef>

// The settings file "voidhauler.ini" of the home folder. The store keeps every line it does
// not handle itself (other builds' keys, comments, sections) and writes them back in order,
// so saving never loses a user's settings. Main thread.

// Reads <home>/voidhauler.ini into the store (a missing file gives an empty store), applies
// the settings this build handles ("LogLevel", the graphics keys, "RecordingSize" and the
// start-up keys of game_settings.h) and installs the store as the live settings
// file of the locations code. 1 when a file was read, 0 when there was none. A file that is
// there but cannot be read whole (not a regular file, over 4 MiB, a read error) gives a
// WARNING and the defaults, and is then never saved over.
int InputLoadConfig(void);

// The early keys before the window opens: the same reading as InputLoadConfig, which the
// window phase repeats for the whole file.
int InputLoadStartupConfig(void);

// Drops every preserved line whose key equals `key` (ASCII letter case ignored) and, when
// `value` is not null, adds key=value. Nothing is written until InputSaveConfig.
void InputSetPreservedSetting(const char* key, const char* value);

// Writes the whole settings file to a temporary file beside voidhauler.ini and renames it
// over the file (platform::replace_file_text). When the temporary file cannot be written
// nothing is changed; when the file at load could not be read, a WARNING and nothing else.
void InputSaveConfig(void);
// The same, answering 1 when the file was written and renamed into place, 0 otherwise.
int InputSaveConfigChecked(void);

// Value of a setting line (handled or preserved) into `out`; 1 when found, as IniGetKey.
int InputGetSetting(const char* key, char* out, std::size_t out_size);

// Empties the store and removes its hooks from the locations code.
void InputResetConfig(void);
