#pragma once

#include <cstddef>

// The settings file "voidhauler.ini" of the home folder. The store keeps every line it does
// not handle itself (other builds' keys, comments, sections) and writes them back in order,
// so saving never loses a user's settings. Main thread.

// The store knows lines, keys and values; the readers of single settings are built on it and
// settings_load.h runs them.

// Reads <home>/voidhauler.ini into the store (a missing file gives an empty store) and applies
// the keys the store renders itself ("LogLevel" and the graphics keys). 1 when a file was
// read, 0 when there was none. A file that is there but cannot be read whole (not a regular
// file, over 4 MiB, a read error) gives a WARNING and the defaults, and is then never saved
// over.
int InputReadSettingsFile(void);

// Drops every preserved line whose key equals `key` (ASCII letter case ignored) and, when
// `value` is not null, adds key=value. Nothing is written until InputSaveConfig.
void InputSetPreservedSetting(const char* key, const char* value);

// Writes the whole store to a temporary file beside voidhauler.ini and renames it over the
// file (platform::replace_file_text); 1 when it was written and renamed into place. When the
// temporary file cannot be written nothing is changed; when the file at load could not be
// read, a WARNING and 0.
int InputWriteSettingsFile(void);

// Value of a setting line (handled or preserved) into `out`; 1 when found, as IniGetKey.
int InputGetSetting(const char* key, char* out, std::size_t out_size);

// Empties the store and removes its hooks from the locations code.
void InputResetConfig(void);
