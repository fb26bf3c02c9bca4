#include "screens/flight/settings_log.h"

#include <cstdio>

#include "game/fitting/hull_profile.h"
#include "input/flight_settings.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "input/input_actions.h"
#include "input/input_devices.h"
#include "sim/log.h"

namespace voidhaul::screens {

namespace {

struct SettingsLogState {
    std::string last_settings_line;
    int frames = 0;
    float seconds = 0.0f;
    float worst = 0.0f;
};

SettingsLogState& log_state() {
    static SettingsLogState state;
    return state;
}

std::string device_list() {
    std::string list;
    const int count = InputGetDeviceCount();
    for (int i = 0; i < count; ++i) {
        const tInputDevice* device = InputGetDevice(i);
        if (device == nullptr) continue;
        if (!list.empty()) list += "; ";
        list += device->name;
        if (input::device_removed(device->name)) list += " (removed)";
    }
    return list;
}

const char* hull_name(std::int32_t index) {
    const auto& profiles = game::detail::hull_profile_registry().profiles;
    if (index < 0 || index > 3 || static_cast<std::size_t>(index) >= profiles.size()) return "?";
    return profiles[static_cast<std::size_t>(index)].display_name;
}

void log_launch(const FlightState& state) {
    const sim::ShieldArmourState& s = state.shields;
    auto d = [](float v) { return static_cast<double>(v); };
    sim::log_message(sim::LogSeverity::kTrace, "launch",
                     "ship hull=%s engine_level=%d pool_capacity=%.1f recharge=%.2f units/s afterburner=%d "
                     "shields_active=%d shield_capacity(L/R/F/B)=%.0f/%.0f/%.0f/%.0f shield_power_coefficient=%.2f "
                     "power_level=%d/%d gen_damage=%.0f%% armour_max(L/R/F/B)=%.0f/%.0f/%.0f/%.0f jump_drive=%d",
                     hull_name(state.player_hull_index), state.engine_level, d(state.energy_pool_capacity),
                     d(state.energy_recharge_rate), state.afterburner_fitted ? 1 : 0, s.has_shield,
                     d(s.shield_capacity[0]), d(s.shield_capacity[1]), d(s.shield_capacity[2]),
                     d(s.shield_capacity[3]), d(s.shield_power), s.shield_level, s.shield_levels,
                     d(s.shield_damage_percent), d(s.armour_capacity[0]), d(s.armour_capacity[1]),
                     d(s.armour_capacity[2]), d(s.armour_capacity[3]), state.jump_drive_fitted ? 1 : 0);
}

}  // namespace

std::string flight_settings_line(bool lever_absolute, bool lever_calibrated, FlightWindowPixels window) {
    const input::FlightControllerSetting& primary = input::primary_flight_controller_setting();
    const tInputDevice* controller = InputGetDevice(input::flight_controller_device_ref());
    const std::string devices = device_list();
    char line[1024];
    std::snprintf(line, sizeof line,
                  "experience_mode=%d input_device=%d primary_flight_controller=%s%s flight_controller=\"%s\" "
                  "devices=[%s] throttle_mode=%d throttle_lever=%s lever_calibrated=%d invert_throttle=%d "
                  "dead_zone=%d curve=%d allow_shared_bindings=%d subtitles=%d speech_volume=%d sfx_on=%d "
                  "window=%dx%d render_scale=%d pixel_scaler=%d hail_to_land=%d",
                  g_iExperienceMode, g_iOptionsInputDevice, primary.automatic ? "automatic" : "guid:",
                  primary.automatic ? "" : primary.device_id.c_str(),
                  controller != nullptr ? controller->name.c_str() : "none", devices.c_str(), g_iThrottleAxisMode,
                  lever_absolute ? "absolute" : "not_absolute", lever_calibrated ? 1 : 0,
                  g_bInvertControllerThrottle ? 1 : 0, g_iControllerDeadZone, g_iControllerCurve,
                  input::allow_shared_bindings() ? 1 : 0, g_bShowSubtitles ? 1 : 0, g_iSpeechVolume,
                  g_bOptionsSoundFxOn ? 1 : 0, window.width, window.height, g_iRenderScale, g_iPixelScaler,
                  g_bHailToLand ? 1 : 0);
    return line;
}

void log_flight_settings_and_frames(FlightState& state, bool lever_absolute, bool lever_calibrated, float frame_time,
                                    FlightWindowPixels window) {
    SettingsLogState& kept = log_state();
    std::string line = flight_settings_line(lever_absolute, lever_calibrated, window);
    if (line != kept.last_settings_line) {
        sim::log_message(sim::LogSeverity::kTrace, "settings", "%s", line.c_str());
        kept.last_settings_line = std::move(line);
    }
    if (state.settings_log_due) {
        state.settings_log_due = false;
        log_launch(state);
    }
    kept.seconds += frame_time;
    ++kept.frames;
    if (frame_time > kept.worst) kept.worst = frame_time;
    if (kept.seconds >= 5.0f) {
        sim::log_message(sim::LogSeverity::kTrace, "frame", "flight frames=%d over %.1fs avg_fps=%.1f worst_frame=%.1fms",
                         kept.frames, static_cast<double>(kept.seconds),
                         static_cast<double>(static_cast<float>(kept.frames) / kept.seconds),
                         static_cast<double>(kept.worst * 1000.0f));
        kept.frames = 0;
        kept.seconds = 0.0f;
        kept.worst = 0.0f;
    }
}

void reset_flight_settings_log() { log_state() = SettingsLogState{}; }

}  // namespace voidhaul::screens
