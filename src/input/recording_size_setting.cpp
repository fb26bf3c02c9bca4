#include "input/recording_size_setting.h"

#include "input/settings_file.h"
#include "util/ascii.h"

int g_iRecordingSize = 1;

namespace {
constexpr const char* kRecordingSizeKey = "RecordingSize";
}  // namespace

int RecordingSizeFromText(const char* text) {
    if (!text) return 1;
    if (voidhaul::ascii::iequals(text, "320x200")) return 0;
    if (voidhaul::ascii::iequals(text, "windowsize") || voidhaul::ascii::iequals(text, "window size")) return 2;
    return 1;
}

const char* RecordingSizeText(int value) {
    if (value == 0) return "320x200";
    if (value == 2) return "WindowSize";
    return "640x400";
}

void InputReadRecordingSize(void) {
    char value[64];
    g_iRecordingSize = InputGetSetting(kRecordingSizeKey, value, sizeof value) ? RecordingSizeFromText(value) : 1;
}

void InputStoreRecordingSize(void) {
    char value[64];
    const int stored = InputGetSetting(kRecordingSizeKey, value, sizeof value) ? RecordingSizeFromText(value) : 1;
    if (stored != g_iRecordingSize) InputSetPreservedSetting(kRecordingSizeKey, RecordingSizeText(g_iRecordingSize));
}
