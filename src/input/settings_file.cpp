#include "input/settings_file.h"

int InputLoadConfig(void) { return 0; }
void InputSetPreservedSetting(const char*, const char*) {}
void InputSaveConfig(void) {}
int InputSaveConfigChecked(void) { return 0; }
int InputGetSetting(const char*, char* out, std::size_t out_size) {
    if (out && out_size) out[0] = '\0';
    return 0;
}
void InputResetConfig(void) {}
