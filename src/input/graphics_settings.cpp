#include "input/graphics_settings.h"

#include "util/ascii.h"

int g_iExperienceMode = 0;
int g_iCRTFilterMode = 1;
int g_iPixelScaler = 0;

namespace {

constexpr const char* kExperience[] = {"Classic", "Enhanced", "Modern"};
constexpr const char* kScalers[] = {"None", "xBRZ2x", "xBRZ3x", "xBRZ4x", "xBRZ5x"};

bool is(const char* text, const char* word) { return voidhaul::ascii::iequals(text, word); }

}  // namespace

int ExperienceModeFromText(const char* text) {
    if (!text) return 0;
    for (int i = 0; i < 3; ++i)
        if (is(text, kExperience[i])) return i;
    return 0;
}

const char* ExperienceModeText(int mode) { return mode >= 0 && mode < 3 ? kExperience[mode] : kExperience[0]; }

int CrtFilterModeFromText(const char* text) {
    if (!text) return 0;
    for (const char* word : {"dosboxstaging", "dosbox staging", "dosbox", "on", "1", "true", "vga"})
        if (is(text, word)) return 1;
    if (is(text, "hyllian") || is(text, "2")) return 2;
    return 0;
}

const char* CrtFilterModeText(int mode) { return mode == 1 ? "DOSBoxStaging" : mode == 2 ? "Hyllian" : "Off"; }

int PixelScalerFromText(const char* text) {
    if (!text) return 0;
    for (int i = 0; i < 5; ++i)
        if (is(text, kScalers[i])) return i;
    return 0;
}

const char* PixelScalerText(int scaler) { return scaler >= 0 && scaler < 5 ? kScalers[scaler] : kScalers[0]; }

int PixelScalerFactor(int scaler) { return scaler >= 1 && scaler <= 4 ? scaler + 1 : 0; }
