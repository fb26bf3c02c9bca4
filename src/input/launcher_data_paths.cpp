#include "input/launcher_data_paths.h"

int LauncherDataPathCount(void) { return 0; }
const char* LauncherDataPath(int) { return ""; }
const char* LauncherDataPathLanguage(int) { return ""; }
