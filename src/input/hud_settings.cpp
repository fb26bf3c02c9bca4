#include "input/hud_settings.h"

#include <cstring>
#include <initializer_list>

#include "input/settings_file.h"
#include "util/ascii.h"

int g_iHudOpacity = 0;
int g_iHudPageOpacity = 0;
int g_iHudTextShadow = 0;
int g_iHudBrackets = 0;
int g_iHudLayout = 0;
int g_iPlaquePosition = 1;

namespace {

using voidhaul::ascii::iequals;

constexpr std::size_t kValueBytes = 1024;

bool read_value(const char* key, char (&value)[kValueBytes]) { return InputGetSetting(key, value, sizeof value) != 0; }

// The index of the text among the names, ignoring case; -1 when none matches.
int name_index(const char* text, std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* name : names) {
        if (iequals(text, name)) return i;
        ++i;
    }
    return -1;
}

}  // namespace

bool InputParseHudOpacity(const char* text, int* out) {
    if (!text) return false;
    if (iequals(text, "auto")) return *out = 0, true;
    const std::size_t n = std::strlen(text);
    if (n < 2 || n > 3) return false;
    int value = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value < 10 || value > 100 || value % 10 != 0) return false;
    *out = value;
    return true;
}

bool InputParseAutoOnOff(const char* text, int* out) {
    const int i = text ? name_index(text, {"auto", "on", "off"}) : -1;
    if (i < 0) return false;
    *out = i;
    return true;
}

void InputReadHudSettings(void) {
    char value[kValueBytes];
    if (read_value("HudOpacity", value)) InputParseHudOpacity(value, &g_iHudOpacity);
    if (read_value("HudPageOpacity", value)) InputParseHudOpacity(value, &g_iHudPageOpacity);
    if (read_value("HudTextShadow", value)) InputParseAutoOnOff(value, &g_iHudTextShadow);
    if (read_value("HudBrackets", value)) InputParseAutoOnOff(value, &g_iHudBrackets);
    if (read_value("HudLayout", value)) {
        const int i = name_index(value, {"centred", "centered", "spread"});
        if (i >= 0) g_iHudLayout = i == 2 ? 1 : 0;
    }
    if (read_value("PlaquePosition", value)) {
        const int i = name_index(value, {"top", "bottom", "off"});
        if (i >= 0) g_iPlaquePosition = i;
    }
}
