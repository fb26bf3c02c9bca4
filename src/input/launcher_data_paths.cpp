#include "input/launcher_data_paths.h"

#include <cstdio>
#include <string>

#include "input/settings_file.h"

namespace {

// Room for any folder the launcher stores.
constexpr std::size_t kValueBytes = 4096;

std::string setting(const char* stem, int n) {
    char key[48];
    std::snprintf(key, sizeof key, "%s%d", stem, n);
    char value[kValueBytes];
    InputGetSetting(key, value, sizeof value);
    return value;
}

// Row number n (1..16) of the index-th row with a folder; 0 when there is none.
int row_of(int index) {
    if (index < 0) return 0;
    int seen = 0;
    for (int n = 1; n <= kLauncherDataPathRows; ++n) {
        if (setting("DataPath", n).empty()) continue;
        if (seen++ == index) return n;
    }
    return 0;
}

}  // namespace

int LauncherDataPathCount(void) {
    int count = 0;
    for (int n = 1; n <= kLauncherDataPathRows; ++n)
        if (!setting("DataPath", n).empty()) ++count;
    return count;
}

const char* LauncherDataPath(int index) {
    static std::string value;
    const int n = row_of(index);
    value = n ? setting("DataPath", n) : std::string();
    return value.c_str();
}

const char* LauncherDataPathLanguage(int index) {
    static std::string value;
    const int n = row_of(index);
    value = n ? setting("DataPathLanguage", n) : std::string();
    return value.c_str();
}
