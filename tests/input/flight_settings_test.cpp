#include "input/flight_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "input/game_settings.h"
#include "input/settings_file.h"
#include "input/settings_load.h"
#include "platform/locations/runtime_paths.h"
#include "support/game_home.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

class FlightSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        InputResetConfig();
        reset();
    }
    static void reset() {
        g_bThirdPersonView = true;
        g_iThirdPersonCamera = 1;
        std::fill(std::begin(g_afThirdPersonTune), std::end(g_afThirdPersonTune), -1.0f);
        g_iExternalViewLookSensitivity = 5;
        g_bExternalViewLookInvert = false;
        g_iThrottleAxisMode = 0;
        g_bInvertControllerThrottle = false;
        g_iControllerDeadZone = 15;
        g_iControllerCurve = 0;
    }
    void write_ini(const std::string& text) { std::ofstream(ini_, std::ios::binary) << text; }

    test::GameHome home_;
    std::string ini_ = platform::home_ini_path();
};

TEST(ThirdPersonTuneValue, SettingsTextOfAnOverride) {
    const struct {
        const char* name;
        int index;
        const char* text;
        bool accepted;
        float value;
    } kCases[] = {
        {"elevation above the range", 0, "55", true, 40.0f},
        {"distance below the range", 1, "1", true, 2.5f},
        {"auto in any case", 1, "AUTO", true, -1.0f},
        {"a negative number is the minimum", 1, "-3", true, 2.5f},
        {"a negative elevation is 0", 0, "-0.5", true, 0.0f},
        {"lag with decimals", 3, "0.25", true, 0.25f},
        {"trailing text", 0, "12abc", false, 7.0f},
        {"empty", 0, "", false, 7.0f},
        {"not a number", 0, "nan", false, 7.0f},
        {"too large", 0, "2000000", false, 7.0f},
        {"index out of range", 7, "1", false, 7.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        float out = 7.0f;
        EXPECT_EQ(InputParseThirdPersonTune(c.index, c.text, &out), c.accepted);
        EXPECT_FLOAT_EQ(out, c.value);
    }
}

TEST_F(FlightSettingsTest, FlightKeysAreReadWithTheFile) {
    write_ini("ThirdPersonView=off\nThirdPersonCamera=FAR\nThirdPersonElevation=55\nThirdPersonDistance=1\n"
              "ThirdPersonAimRow=auto\nThirdPersonClampYaw=oops\nExternalViewLookSensitivity=0\n"
              "ExternalViewLookInvert=1\nThrottleAxisMode=absolute\nInvertControllerThrottle=2\n"
              "ControllerDeadZone=80\nControllerCurve=smooth\n");
    g_afThirdPersonTune[5] = 20.0f;
    InputLoadConfig();
    EXPECT_FALSE(g_bThirdPersonView);
    EXPECT_EQ(g_iThirdPersonCamera, 2);
    EXPECT_FLOAT_EQ(g_afThirdPersonTune[0], 40.0f);
    EXPECT_FLOAT_EQ(g_afThirdPersonTune[1], 2.5f);
    EXPECT_FLOAT_EQ(g_afThirdPersonTune[2], -1.0f);
    EXPECT_FLOAT_EQ(g_afThirdPersonTune[5], 20.0f);  // rejected: kept
    EXPECT_EQ(g_iExternalViewLookSensitivity, 1);
    EXPECT_TRUE(g_bExternalViewLookInvert);
    EXPECT_EQ(g_iThrottleAxisMode, 1);
    EXPECT_TRUE(g_bInvertControllerThrottle);
    EXPECT_EQ(g_iControllerDeadZone, 60);
    EXPECT_EQ(g_iControllerCurve, 1);
}

TEST_F(FlightSettingsTest, UnknownValuesKeepTheDefaults) {
    write_ini("ThirdPersonCamera=huge\nThirdPersonView=maybe\nThrottleAxisMode=sideways\nControllerDeadZone=x\n"
              "ControllerCurve=Linear\n");
    InputLoadConfig();
    EXPECT_EQ(g_iThirdPersonCamera, 1);
    EXPECT_TRUE(g_bThirdPersonView);
    EXPECT_EQ(g_iThrottleAxisMode, 0);
    EXPECT_EQ(g_iControllerDeadZone, 15);
    EXPECT_EQ(g_iControllerCurve, 0);
}

TEST_F(FlightSettingsTest, PanelChangesAreSavedWithTheRowsDecimals) {
    write_ini("ThirdPersonDistance=3\nOther=1\n");
    InputLoadConfig();
    InputSetThirdPersonTuneSetting(1, 9.0f);
    InputSetThirdPersonTuneSetting(3, 0.126f);
    InputSetThirdPersonTuneSetting(0, -0.5f);
    InputSetThirdPersonTuneSetting(9, 1.0f);  // no such row
    EXPECT_FLOAT_EQ(g_afThirdPersonTune[1], 8.0f);
    EXPECT_FLOAT_EQ(g_afThirdPersonTune[0], -1.0f);
    InputSaveConfig();
    EXPECT_EQ(test::read_file(ini_),
              "Other=1\nThirdPersonDistance=8.00\nThirdPersonLagYawPitch=0.13\nThirdPersonElevation=Auto\n");
    InputLoadConfig();
    EXPECT_FLOAT_EQ(g_afThirdPersonTune[3], 0.13f);
}

}  // namespace
}  // namespace voidhaul
