#include "input/flight_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "input/game_settings.h"
#include "input/settings_file.h"
#include "util/ascii.h"

bool g_bThirdPersonView = true;
int g_iThirdPersonCamera = 1;
float g_afThirdPersonTune[kThirdPersonTuneCount] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
int g_iExternalViewLookSensitivity = 5;
bool g_bExternalViewLookInvert = false;
int g_iThrottleAxisMode = 0;
bool g_bInvertControllerThrottle = false;
bool g_bWeaponsMfdEstimatedPoints = false;

namespace {

using voidhaul::ascii::iequals;

constexpr ThirdPersonTuneKey kTuneKeys[kThirdPersonTuneCount] = {
    {"ThirdPersonElevation", 0.0f, 40.0f, 1},  {"ThirdPersonDistance", 2.5f, 8.0f, 2},
    {"ThirdPersonAimRow", 40.0f, 120.0f, 1},   {"ThirdPersonLagYawPitch", 0.0f, 0.5f, 2},
    {"ThirdPersonLagRoll", 0.0f, 0.5f, 2},     {"ThirdPersonClampYaw", 0.0f, 45.0f, 1},
    {"ThirdPersonClampPitch", 0.0f, 30.0f, 1},
};

constexpr std::size_t kValueBytes = 1024;

bool read_value(const char* key, char (&value)[kValueBytes]) { return InputGetSetting(key, value, sizeof value) != 0; }

// C's strtol with base 0; no digit gives the fallback.
long read_integer(const char* text, long fallback) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 0);
    return end == text ? fallback : v;
}

// The Boolean form: a number (nonzero on), else the words; anything else rejected.
bool read_boolean(const char* text, bool* out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 0);
    if (end != text) {
        *out = v != 0;
        return true;
    }
    for (const char* word : {"true", "yes", "on"})
        if (iequals(text, word)) return *out = true, true;
    for (const char* word : {"false", "no", "off"})
        if (iequals(text, word)) return *out = false, true;
    return false;
}

}  // namespace

const ThirdPersonTuneKey& ThirdPersonTuneKeyAt(int index) {
    return kTuneKeys[std::clamp(index, 0, kThirdPersonTuneCount - 1)];
}

bool InputParseThirdPersonTune(int index, const char* text, float* out) {
    if (index < 0 || index >= kThirdPersonTuneCount || !text || !*text) return false;
    if (iequals(text, "auto")) {
        *out = -1.0f;
        return true;
    }
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || std::isnan(v) || v < -1000000.0 || v > 1000000.0) return false;
    const ThirdPersonTuneKey& k = kTuneKeys[index];
    *out = std::clamp(static_cast<float>(std::max(v, 0.0)), k.minimum, k.maximum);
    return true;
}

void InputSetThirdPersonTuneSetting(int index, float value) {
    if (index < 0 || index >= kThirdPersonTuneCount) return;
    const ThirdPersonTuneKey& k = kTuneKeys[index];
    if (!(value >= 0.0f)) {
        g_afThirdPersonTune[index] = -1.0f;
        InputSetPreservedSetting(k.key, "Auto");
        return;
    }
    g_afThirdPersonTune[index] = std::clamp(value, k.minimum, k.maximum);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", k.decimals, static_cast<double>(g_afThirdPersonTune[index]));
    InputSetPreservedSetting(k.key, text);
}

void InputReadFlightSettings(void) {
    char value[kValueBytes];
    if (read_value("ThirdPersonView", value)) read_boolean(value, &g_bThirdPersonView);
    if (read_value("ThirdPersonCamera", value)) {
        constexpr const char* kPresets[] = {"near", "medium", "far", "rigid"};
        for (int i = 0; i < 4; ++i)
            if (iequals(value, kPresets[i])) g_iThirdPersonCamera = i;
    }
    for (int i = 0; i < kThirdPersonTuneCount; ++i)
        if (read_value(kTuneKeys[i].key, value)) InputParseThirdPersonTune(i, value, &g_afThirdPersonTune[i]);
    if (read_value("ExternalViewLookSensitivity", value))
        g_iExternalViewLookSensitivity = static_cast<int>(std::clamp(read_integer(value, 5), 1L, 10L));
    if (read_value("ExternalViewLookInvert", value)) g_bExternalViewLookInvert = read_integer(value, 0) != 0;
    if (read_value("ThrottleAxisMode", value))
        g_iThrottleAxisMode = iequals(value, "Absolute") ? 1 : iequals(value, "Relative") ? 2 : 0;
    if (read_value("InvertControllerThrottle", value)) g_bInvertControllerThrottle = read_integer(value, 0) != 0;
    if (read_value("ControllerDeadZone", value))
        g_iControllerDeadZone = static_cast<int>(std::clamp(read_integer(value, 15), 0L, 60L));
    if (read_value("ControllerCurve", value)) g_iControllerCurve = iequals(value, "Smooth") ? 1 : 0;
}
