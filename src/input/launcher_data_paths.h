#pragma once

// The launcher's Game Data rows, kept in the settings file as DataPath<n> (a folder) and
// DataPathLanguage<n> (its language code, optional), n from 1 to 16. Rows without a folder
// do not count. Main thread.

inline constexpr int kLauncherDataPathRows = 16;

// Number of rows with a non-empty folder.
int LauncherDataPathCount(void);
// Folder of the index-th non-empty row (0-based, ascending n); "" when out of range. Valid
// until the next call.
const char* LauncherDataPath(int index);
// Language code of the same row; "" when it has none or the index is out of range. Valid
// until the next call.
const char* LauncherDataPathLanguage(int index);
