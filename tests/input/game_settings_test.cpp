#include "input/game_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "input/recording_size_setting.h"
#include "input/settings_file.h"
#include "input/settings_load.h"
#include "platform/locations/runtime_paths.h"
#include "support/game_home.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { InputResetConfig(); }
    void write_ini(const std::string& text) { std::ofstream(ini_, std::ios::binary) << text; }

    test::GameHome home_;
    std::string ini_ = platform::home_ini_path();
};

TEST_F(GameSettingsTest, StartUpSettingsAreReadWithTheFile) {
    write_ini("GameMode=1\nShowLauncher=off\nFullscreen=TRUE\nLaunchStartBaseEnabled=1\nLaunchStartBase=  -12x\n"
              "LaunchCredits=abc\nMultiplayerAddress=host:1\nRecordingSize=320x200\n");
    InputLoadConfig();
    EXPECT_EQ(g_iGameMode, 1);
    EXPECT_FALSE(g_bShowLauncher);
    EXPECT_TRUE(g_bFullscreen);
    EXPECT_TRUE(g_bLaunchStartBaseEnabled);
    EXPECT_EQ(g_iLaunchStartBase, -12);
    EXPECT_EQ(g_iLaunchCredits, 0);
    EXPECT_FALSE(g_bLaunchCreditsEnabled);
    EXPECT_EQ(g_sMultiplayerAddress, "host:1");
    EXPECT_EQ(g_sMultiplayerCallsign, "");
    EXPECT_EQ(g_iRecordingSize, 0);
}

TEST_F(GameSettingsTest, DefaultsWithoutAFile) {
    g_bShowLauncher = false;
    InputLoadConfig();
    EXPECT_TRUE(g_bShowLauncher);
    EXPECT_EQ(g_iGameMode, 0);
    EXPECT_EQ(g_iRecordingSize, 1);
}

TEST_F(GameSettingsTest, SavingWritesChangedValuesAndKeepsUnchangedLinesAsTheyWere) {
    write_ini("recordingsize = window size\nVolume=7\n");
    InputLoadConfig();
    InputSetFullscreenSetting(true);
    InputSaveConfig();
    EXPECT_EQ(test::read_file(ini_), "recordingsize = window size\nVolume=7\nFullscreen=1\n");
    g_iRecordingSize = 0;
    InputSaveConfig();
    EXPECT_EQ(test::read_file(ini_), "Volume=7\nFullscreen=1\nRecordingSize=320x200\n");
}

}  // namespace
}  // namespace voidhaul
