#include "input/crt_filter_params.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "util/ascii.h"

namespace {

struct Row {
    const char* label;
    const char* tooltip;
    const char* key;
    float min;
    float max;
    float step;
    float def;
    int layout;
};

constexpr const char* kLayoutTip =
    "The phosphor pattern laid over the picture: Off, Aperture grille (columns) or Shadow mask.";
constexpr const char* kMaskTip = "How dark the phosphor pattern's gaps are. 0 hides the pattern.";
constexpr const char* kGammaInTip =
    "The gamma the picture is decoded with before the effect. Higher darkens the midtones.";
constexpr const char* kGammaOutTip = "The gamma the result is encoded with. Higher brightens the midtones.";

constexpr Row kDosbox[] = {
    {"Phosphor layout", kLayoutTip, "CRTDosboxPhosphorLayout", 0, 2, 1, 2, 1},
    {"Mask strength", kMaskTip, "CRTDosboxMaskStrength", 0, 1, 0.01f, 0.1f, 0},
    {"Input gamma", kGammaInTip, "CRTDosboxGammaInput", 0.5f, 5, 0.01f, 2.4f, 0},
    {"Output gamma", kGammaOutTip, "CRTDosboxGammaOutput", 0.5f, 5, 0.01f, 2.62f, 0},
    {"Color boost even", "Brightens the darkened scanline rows of the screen again (every other row).",
     "CRTDosboxColorBoostEven", 1, 6, 0.05f, 4.8f, 0},
    {"Color boost odd", "Brightens the rows between the scanlines.", "CRTDosboxColorBoostOdd", 1, 6, 0.05f, 1.4f, 0},
    {"Scanline min", "How dark the scanlines are over bright parts of the picture.", "CRTDosboxScanlineMin", 0, 1,
     0.01f, 0.8f, 0},
    {"Scanline max", "How dark the scanlines are over dark parts of the picture.", "CRTDosboxScanlineMax", 0, 1,
     0.01f, 0.85f, 0},
};

constexpr Row kHyllian[] = {
    {"Phosphor layout", kLayoutTip, "CRTHyllianPhosphorLayout", 0, 2, 1, 1, 1},
    {"Mask strength", kMaskTip, "CRTHyllianMaskIntensity", 0, 1, 0.01f, 0.2f, 0},
    {"Input gamma", kGammaInTip, "CRTHyllianInputGamma", 0.5f, 5, 0.01f, 2.4f, 0},
    {"Output gamma", kGammaOutTip, "CRTHyllianOutputGamma", 0.5f, 5, 0.01f, 2.2f, 0},
    {"Color boost", "Brightens the whole picture, making up for the dark scanlines.", "CRTHyllianColorBoost", 1, 3,
     0.05f, 1.4f, 0},
    {"Scanlines", "How strongly each line of the picture fades towards its edges. 0 has no scanlines.",
     "CRTHyllianScanlines", 0, 1, 0.01f, 0.4f, 0},
    {"Beam min width", "How wide a dark line's beam is. Smaller makes dark lines thinner.", "CRTHyllianBeamMin", 0.05f,
     1.5f, 0.01f, 0.86f, 0},
    {"Beam max width", "How wide a bright line's beam is. Smaller makes bright lines thinner.", "CRTHyllianBeamMax",
     0.05f, 1.5f, 0.01f, 1, 0},
    {"Anti-ringing", "Removes the light halos the sharpening leaves beside hard edges. 0 keeps them.",
     "CRTHyllianAntiRinging", 0, 1, 0.01f, 1, 0},
};

constexpr int kDosboxCount = sizeof kDosbox / sizeof kDosbox[0];
constexpr int kHyllianCount = sizeof kHyllian / sizeof kHyllian[0];

float s_afDosbox[kDosboxCount] = {2, 0.1f, 2.4f, 2.62f, 4.8f, 1.4f, 0.8f, 0.85f};
float s_afHyllian[kHyllianCount] = {1, 0.2f, 2.4f, 2.2f, 1.4f, 0.4f, 0.86f, 1, 1};
int s_iLastOnMode = 1;

const Row* row(int mode, int index) {
    if (index < 0) return nullptr;
    if (mode == 1 && index < kDosboxCount) return &kDosbox[index];
    if (mode == 2 && index < kHyllianCount) return &kHyllian[index];
    return nullptr;
}

float* live(int mode, int index) { return mode == 1 ? &s_afDosbox[index] : &s_afHyllian[index]; }

float sanitise(const Row& r, float value) {
    if (!std::isfinite(value)) value = r.def;
    if (value < r.min) value = r.min;
    if (value > r.max) value = r.max;
    if (r.layout) value = std::floor(value + 0.5f);
    return value;
}

}  // namespace

extern "C" {

int crt_filter_param_count(int mode) { return mode == 1 ? kDosboxCount : mode == 2 ? kHyllianCount : 0; }
const char* crt_filter_param_label(int mode, int index) { return row(mode, index) ? row(mode, index)->label : nullptr; }
const char* crt_filter_param_tooltip(int mode, int index) {
    return row(mode, index) ? row(mode, index)->tooltip : nullptr;
}
const char* crt_filter_param_ini_key(int mode, int index) { return row(mode, index) ? row(mode, index)->key : nullptr; }
float crt_filter_param_min(int mode, int index) { return row(mode, index) ? row(mode, index)->min : 0.0f; }
float crt_filter_param_max(int mode, int index) { return row(mode, index) ? row(mode, index)->max : 0.0f; }
float crt_filter_param_step(int mode, int index) { return row(mode, index) ? row(mode, index)->step : 0.0f; }
float crt_filter_param_default(int mode, int index) { return row(mode, index) ? row(mode, index)->def : 0.0f; }
int crt_filter_param_is_layout(int mode, int index) { return row(mode, index) ? row(mode, index)->layout : 0; }

float crt_filter_param_clamp(int mode, int index, float value) {
    const Row* r = row(mode, index);
    return r ? sanitise(*r, value) : 0.0f;
}

float crt_filter_param_get(int mode, int index) {
    const Row* r = row(mode, index);
    return r ? sanitise(*r, *live(mode, index)) : 0.0f;
}

float crt_filter_param_set(int mode, int index, float value) {
    const Row* r = row(mode, index);
    if (!r) return value;
    *live(mode, index) = sanitise(*r, value);
    return *live(mode, index);
}

void crt_filter_params_reset(int mode) {
    for (int i = 0; i < crt_filter_param_count(mode); ++i) *live(mode, i) = sanitise(*row(mode, i), row(mode, i)->def);
}

void crt_filter_params_reset_all(void) {
    crt_filter_params_reset(1);
    crt_filter_params_reset(2);
    s_iLastOnMode = 1;
}

int crt_filter_params_ini_read(const char* key, const char* value) {
    if (!key) return 0;
    for (int mode = 1; mode <= 2; ++mode) {
        for (int i = 0; i < crt_filter_param_count(mode); ++i) {
            if (!voidhaul::ascii::iequals(key, row(mode, i)->key)) continue;
            if (value) {
                char* end = nullptr;
                const double parsed = std::strtod(value, &end);
                if (end != value) crt_filter_param_set(mode, i, static_cast<float>(parsed));
            }
            return 1;
        }
    }
    return 0;
}

int crt_filter_params_ini_format(int mode, int index, char* buffer, int size) {
    if (!buffer || size < 1) return size;
    const Row* r = row(mode, index);
    if (!r) return std::snprintf(buffer, static_cast<std::size_t>(size), "0.00");
    const float v = crt_filter_param_get(mode, index);
    if (r->layout) return std::snprintf(buffer, static_cast<std::size_t>(size), "%d", static_cast<int>(v));
    return std::snprintf(buffer, static_cast<std::size_t>(size), "%.2f", static_cast<double>(v));
}

void crt_filter_mode_note(int mode) {
    if (mode == 1 || mode == 2) s_iLastOnMode = mode;
}

int crt_filter_mode_toggle(int current_mode) {
    if (current_mode == 1 || current_mode == 2) {
        s_iLastOnMode = current_mode;
        return 0;
    }
    return s_iLastOnMode;
}

}  // extern "C"
