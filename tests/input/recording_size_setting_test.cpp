#include "input/recording_size_setting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "input/settings_file.h"
#include "input/settings_load.h"
#include "platform/locations/runtime_paths.h"
#include "support/game_home.h"
#include "support/temp_dir.h"

// Each test runs in a process of its own: the store and the setting start fresh.
namespace voidhaul {
namespace {

TEST(RecordingSizeSettingTest, ReadsTheNamesWithoutLetterCase) {
    const struct {
        const char* text;
        int value;
    } kCases[] = {
        {"320x200", 0}, {"320X200", 0}, {"640x400", 1}, {"WindowSize", 2}, {"windowsize", 2},
        {"Window Size", 2}, {"window  size", 1}, {"1920x1080", 1}, {"", 1}, {"2", 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RecordingSizeFromText(c.text), c.value);
    }
    EXPECT_EQ(RecordingSizeFromText(nullptr), 1);
    EXPECT_STREQ(RecordingSizeText(0), "320x200");
    EXPECT_STREQ(RecordingSizeText(1), "640x400");
    EXPECT_STREQ(RecordingSizeText(2), "WindowSize");
    EXPECT_STREQ(RecordingSizeText(9), "640x400");
}

class RecordingSizeFileTest : public ::testing::Test {
protected:
    void TearDown() override { InputResetConfig(); }

    test::GameHome home_;
    std::string ini_ = platform::home_ini_path();
};

TEST_F(RecordingSizeFileTest, ReadFromAndSavedToTheSettingsFile) {
    std::ofstream(ini_, std::ios::binary) << "# mine\nrecordingsize = window size\nVolume=7\n";
    InputLoadConfig();
    InputReadRecordingSize();
    EXPECT_EQ(g_iRecordingSize, 2);
    g_iRecordingSize = 0;
    InputStoreRecordingSize();
    InputSaveConfig();
    EXPECT_EQ(test::read_file(ini_), "# mine\nVolume=7\nRecordingSize=320x200\n");
}

TEST_F(RecordingSizeFileTest, MissingMeans640x400) {
    std::ofstream(ini_, std::ios::binary) << "Volume=7\n";
    g_iRecordingSize = 0;
    InputLoadConfig();
    InputReadRecordingSize();
    EXPECT_EQ(g_iRecordingSize, 1);
}

}  // namespace
}  // namespace voidhaul
