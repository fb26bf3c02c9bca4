#include "screens/cameras/third_person_readout.h"

#include "formats/assets/appearance_view.h"
#include "input/flight_settings.h"
#include "platform/sdl/clock.h"

namespace voidhaul::screens {

namespace {

struct NotedBands {
    ThirdPersonNotedBands bands;
    std::uint64_t noted_ns = 0;
    bool noted = false;
};

NotedBands& noted_record() {
    static NotedBands record;
    return record;
}

ThirdPersonPreset preset_in_effect() { return third_person_preset_from_setting(g_iThirdPersonCamera); }

const char* preset_name(int setting) {
    switch (setting) {
        case 0: return "Near";
        case 2: return "Far";
        case 3: return "Rigid";
        default: return "Medium";
    }
}

std::string band_line(std::uint64_t now_ns) {
    const NotedBands& r = noted_record();
    if (!r.noted || now_ns - r.noted_ns >= kNotedBandsFreshNs || now_ns < r.noted_ns) return "Band: - (view not up)";
    const ThirdPersonNotedBands& b = r.bands;
    std::int32_t frame = -1;
    if (b.valid) {
        appearance::VshpGeometry g;
        g.frame_count = b.geometry[0];
        g.pitch_step = b.geometry[1];
        g.yaw_step = b.geometry[2];
        g.layout = b.geometry[3];
        frame = appearance::vshp_frame_from_bands(g, b.pitch_band, b.yaw_band, 0.0f, 0.0f, 1.0f).frame;
    }
    const char* word = "-";
    const std::int32_t pitch_width = b.geometry[1];
    const std::int32_t yaw_width = b.geometry[2];
    if (b.valid && pitch_width > 0 && yaw_width > 0) {
        const std::int32_t m = (360 / pitch_width) >> 2;
        if (b.pitch_band < m) {
            word = "from above";
        } else if (b.pitch_band > m) {
            word = "from below";
        } else {
            const std::int32_t n = 360 / yaw_width;
            const std::int32_t yaw = n != 0 ? b.yaw_band % n : b.yaw_band;
            word = yaw == (n >> 1) ? "tail-on" : "side";
        }
    }
    std::string line = std::string("Band: ") + word;
    if (frame >= 0) line += " (frame " + std::to_string(frame) + ")";
    return line;
}

}  // namespace

ThirdPersonTuning flight_third_person_tuning() {
    return third_person_tuning_with_overrides(preset_in_effect(), g_afThirdPersonTune);
}

void flight_note_third_person_bands(const ExternalCameraState& camera, std::uint64_t now_ns) {
    if (camera.mode != 4) return;
    NotedBands& r = noted_record();
    r.bands = camera.noted_bands;
    r.noted_ns = now_ns;
    r.noted = true;
}

void flight_note_third_person_bands(const ExternalCameraState& camera) {
    flight_note_third_person_bands(camera, platform::ticks_ns());
}

void third_person_forget_noted_bands() { noted_record() = NotedBands{}; }

std::string third_person_readout_line(int line, std::uint64_t now_ns) {
    const ThirdPersonTuning now = flight_third_person_tuning();
    const ThirdPersonTuning preset = third_person_tuning(preset_in_effect());
    switch (line) {
        case 0: return "Now: " + third_person_geometry_text(now);
        case 1: return "  " + third_person_lag_text(now);
        case 2: return std::string(preset_name(g_iThirdPersonCamera)) + ": " + third_person_geometry_text(preset);
        case 3: return "  " + third_person_lag_text(preset);
        case 4: return band_line(now_ns);
        default: return {};
    }
}

}  // namespace voidhaul::screens

float VOIDHAULThirdPersonTuneValue(int index, int with_overrides) {
    using namespace voidhaul::screens;
    const ThirdPersonTuning t = with_overrides ? flight_third_person_tuning()
                                               : third_person_tuning(third_person_preset_from_setting(g_iThirdPersonCamera));
    return third_person_tuning_member(t, index);
}

const char* VOIDHAULThirdPersonReadoutLine(int line) {
    static std::string text;
    text = voidhaul::screens::third_person_readout_line(line, voidhaul::platform::ticks_ns());
    return text.c_str();
}
