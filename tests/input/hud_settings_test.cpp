#include "input/hud_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "input/settings_file.h"
#include "input/settings_load.h"
#include "platform/locations/runtime_paths.h"
#include "support/game_home.h"

namespace voidhaul {
namespace {

void reset_hud_settings() {
    g_iHudOpacity = g_iHudPageOpacity = g_iHudTextShadow = g_iHudBrackets = g_iHudLayout = 0;
    g_iPlaquePosition = 1;
}

TEST(HudSettingValue, OpacityAndAutoOnOffForms) {
    const struct {
        const char* text;
        bool accepted;
        int value;
    } opacity[] = {{"auto", true, 0}, {"AUTO", true, 0}, {"10", true, 10}, {"010", true, 10}, {"100", true, 100},
                   {"50", true, 50},  {"5", false, 7},   {"15", false, 7},  {"110", false, 7}, {"1000", false, 7},
                   {"-10", false, 7}, {"", false, 7},    {"5O", false, 7}};
    for (const auto& c : opacity) {
        SCOPED_TRACE(c.text);
        int out = 7;
        EXPECT_EQ(InputParseHudOpacity(c.text, &out), c.accepted);
        EXPECT_EQ(out, c.value);
    }
    const struct {
        const char* text;
        bool accepted;
        int value;
    } switches[] = {{"auto", true, 0}, {"On", true, 1}, {"OFF", true, 2}, {"1", false, 7}, {"", false, 7}};
    for (const auto& c : switches) {
        SCOPED_TRACE(c.text);
        int out = 7;
        EXPECT_EQ(InputParseAutoOnOff(c.text, &out), c.accepted);
        EXPECT_EQ(out, c.value);
    }
}

class HudSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { reset_hud_settings(); }
    void TearDown() override {
        InputResetConfig();
        reset_hud_settings();
    }
    void write_ini(const std::string& text) { std::ofstream(ini_, std::ios::binary) << text; }

    test::GameHome home_;
    std::string ini_ = platform::home_ini_path();
};

TEST_F(HudSettingsTest, HudKeysAreReadWithTheFileAndRejectedValuesKeepTheirVariable) {
    write_ini("HudOpacity=40\nHudPageOpacity=45\nHudTextShadow=on\nHudBrackets=Off\nHudLayout=Spread\n"
              "PlaquePosition=top\n");
    g_iHudPageOpacity = 70;
    InputLoadConfig();
    EXPECT_EQ(g_iHudOpacity, 40);
    EXPECT_EQ(g_iHudPageOpacity, 70);
    EXPECT_EQ(g_iHudTextShadow, 1);
    EXPECT_EQ(g_iHudBrackets, 2);
    EXPECT_EQ(g_iHudLayout, 1);
    EXPECT_EQ(g_iPlaquePosition, 0);

    write_ini("HudLayout=centered\nPlaquePosition=middle\n");
    InputLoadConfig();
    EXPECT_EQ(g_iHudLayout, 0);
    EXPECT_EQ(g_iPlaquePosition, 0);
}

}  // namespace
}  // namespace voidhaul
