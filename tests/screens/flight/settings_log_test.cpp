#include "screens/flight/settings_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sim_log_recorder.h"
#include "input/game_settings.h"
#include "input/input_devices.h"

namespace voidhaul::screens {
namespace {

std::vector<std::string> lines_of(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : test::SimLogRecorder::lines())
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

struct FlightSettingsLog : ::testing::Test {
    void SetUp() override { reset_flight_settings_log(); }
    void TearDown() override {
        reset_flight_settings_log();
        input::input_devices().clear();
        input::set_device_removed("Pad B", false);
    }
};

TEST_F(FlightSettingsLog, TheSettingsLineIsWrittenOnlyWhenASettingChanged) {
    test::SimLogRecorder log;
    FlightState state;
    const bool subtitles = g_bShowSubtitles;
    log_flight_settings_and_frames(state, false, false, 0.01f);
    log_flight_settings_and_frames(state, false, false, 0.01f);
    EXPECT_EQ(lines_of("4 settings:").size(), 1u);
    g_bShowSubtitles = !subtitles;
    log_flight_settings_and_frames(state, false, false, 0.01f);
    g_bShowSubtitles = subtitles;
    EXPECT_EQ(lines_of("4 settings:").size(), 2u);
    log_flight_settings_and_frames(state, true, true, 0.01f);  // the lever is seen now
    EXPECT_EQ(lines_of("4 settings:").size(), 3u);
}

TEST_F(FlightSettingsLog, TheSettingsLineNamesTheDevicesAndMarksARemovedOne) {
    input::input_devices() = {tInputDevice{"Stick A", {}, {}}, tInputDevice{"Pad B", {}, {}}};
    input::set_device_removed("Pad B", true);
    const std::string line = flight_settings_line(true, false, {800, 600});
    EXPECT_NE(line.find(" primary_flight_controller=automatic flight_controller=\"Stick A\" "
                        "devices=[Stick A; Pad B (removed)] "),
              std::string::npos)
        << line;
    EXPECT_NE(line.find(" throttle_lever=absolute lever_calibrated=0 "), std::string::npos) << line;
    EXPECT_NE(line.find(" window=800x600 "), std::string::npos) << line;
    EXPECT_EQ(line.rfind("experience_mode=", 0), 0u);

    input::input_devices().clear();
    const std::string none = flight_settings_line(false, false, {});
    EXPECT_NE(none.find("flight_controller=\"none\" devices=[] "), std::string::npos) << none;
    EXPECT_NE(none.find(" throttle_lever=not_absolute "), std::string::npos) << none;
    EXPECT_NE(none.find(" window=0x0 "), std::string::npos) << none;
}

TEST_F(FlightSettingsLog, TheLaunchLineOncePerLaunch) {
    test::SimLogRecorder log;
    FlightState state;
    state.settings_log_due = true;
    state.player_hull_index = 4;
    state.engine_level = 2;
    state.energy_pool_capacity = 120.0f;
    state.energy_recharge_rate = 3.5f;
    state.afterburner_fitted = true;
    state.shields.has_shield = 1;
    state.shields.shield_capacity = {10, 20, 30, 40};
    state.shields.armour_capacity = {50, 60, 70, 80};
    state.shields.shield_power = 1.25f;
    state.shields.shield_level = 3;
    state.shields.shield_levels = 4;
    state.shields.shield_damage_percent = 12.0f;
    state.jump_drive_fitted = true;
    log_flight_settings_and_frames(state, false, false, 0.01f);
    log_flight_settings_and_frames(state, false, false, 0.01f);
    EXPECT_FALSE(state.settings_log_due);
    EXPECT_EQ(lines_of("4 launch:"),
              std::vector<std::string>{
                  "4 launch: ship hull=? engine_level=2 pool_capacity=120.0 recharge=3.50 units/s afterburner=1 "
                  "shields_active=1 shield_capacity(L/R/F/B)=10/20/30/40 shield_power_coefficient=1.25 "
                  "power_level=3/4 gen_damage=12% armour_max(L/R/F/B)=50/60/70/80 jump_drive=1"});
}

TEST_F(FlightSettingsLog, TheFrameSummaryEveryFiveSecondsOfFlight) {
    const struct {
        const char* name;
        float frame;
        int frames_until_summary;
        const char* line;
    } kCases[] = {
        {"eighth-second frames", 0.125f, 40, "4 frame: flight frames=40 over 5.0s avg_fps=8.0 worst_frame=125.0ms"},
        {"tenth-second frames: the float sum reaches 5 on the 51st", 0.1f, 51, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        reset_flight_settings_log();
        test::SimLogRecorder log;
        FlightState state;
        int frames = 0;
        while (lines_of("4 frame:").empty() && frames < 100) {
            log_flight_settings_and_frames(state, false, false, c.frame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames_until_summary);
        if (c.line) {
            EXPECT_EQ(lines_of("4 frame:"), std::vector<std::string>{c.line});
        }
    }
}

}  // namespace
}  // namespace voidhaul::screens
