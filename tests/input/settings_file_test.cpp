#include "input/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "input/launcher_data_paths.h"
#include "input/log_gates.h"
#include "platform/runtime_paths.h"
#include "platform/settings_hooks.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

// Each test runs in a process of its own: the store, the gates and the location record
// start fresh.
namespace voidhaul {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.unset("VOIDHAUL_HOME");
        platform::StartupLocations options;
        options.home_arg = dir_.dir() + "home";
        platform::detail::init_locations_with_program_dir(options, dir_.dir() + "prog");
        ini_ = platform::home_ini_path();
    }
    void TearDown() override {
        InputResetConfig();
        g_iLogLevel = 0;
    }
    void write_ini(const std::string& text) const { std::ofstream(ini_, std::ios::binary) << text; }

    test::TempHome home_;
    test::EnvGuard env_;
    test::TempDir dir_;
    std::string ini_;
};

TEST_F(SettingsFileTest, SavingKeepsEveryLineItDoesNotHandle) {
    const std::string original =
        "# my settings\n"
        "[Video]\n"
        "Resolution = 1920x1080\n"
        "\n"
        "; old comment\n"
        "LogLevel=debug\n"
        "DataPath1=/games/tess\n"
        "just some text\n"
        "Volume=7\n";
    write_ini(original);
    EXPECT_EQ(InputLoadConfig(), 1);
    EXPECT_EQ(g_iLogLevel, 1);
    InputSaveConfig();
    EXPECT_EQ(test::read_file(ini_), original);
    EXPECT_FALSE(fs::exists(ini_ + ".tmp"));

    InputSetPreservedSetting("volume", "3");
    InputSetPreservedSetting("HomeOverride", "/h");
    g_iLogLevel = 2;
    EXPECT_EQ(InputSaveConfigChecked(), 1);
    EXPECT_EQ(test::read_file(ini_),
              "# my settings\n[Video]\nResolution = 1920x1080\n\n; old comment\nLogLevel=TRACE\n"
              "DataPath1=/games/tess\njust some text\nvolume=3\nHomeOverride=/h\n");

    InputSetPreservedSetting("HOMEOVERRIDE", nullptr);
    InputSaveConfig();
    EXPECT_EQ(test::read_file(ini_).find("HomeOverride"), std::string::npos);
}

TEST_F(SettingsFileTest, LogLevelValues) {
    const struct {
        const char* value;
        int level;
    } kCases[] = {{"TRACE", 2}, {"trace", 2}, {"Debug", 1}, {"INFO", 0}, {"verbose", 0}, {"", 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        g_iLogLevel = 5;
        write_ini(std::string("LogLevel = ") + c.value + "\n");
        InputLoadConfig();
        EXPECT_EQ(g_iLogLevel, c.level);
    }
    write_ini("Other=1\n");
    g_iLogLevel = 0;
    InputLoadConfig();
    EXPECT_EQ(g_iLogLevel, 0);
}

TEST_F(SettingsFileTest, SavingWithoutLoadingStillKeepsTheFile) {
    write_ini("Keep=1\nUnknown stuff\n");
    InputSetPreservedSetting("New", "2");
    InputSaveConfig();
    EXPECT_EQ(test::read_file(ini_), "Keep=1\nUnknown stuff\nNew=2\n");
}

TEST_F(SettingsFileTest, FailedSaveChangesNothing) {
    write_ini("Keep=1\n");
    InputLoadConfig();
    InputSetPreservedSetting("New", "2");
    fs::create_directories(ini_ + ".tmp/x");
    EXPECT_EQ(InputSaveConfigChecked(), 0);
    EXPECT_EQ(test::read_file(ini_), "Keep=1\n");
}

TEST_F(SettingsFileTest, LauncherRowsSkipEmptyFolders) {
    write_ini("DataPath1=/one\nDataPath2=\nDataPathLanguage2=de\nDataPath3=/three\nDataPathLanguage3=ES\n"
              "DataPath16=/sixteen\nDataPath17=/ignored\n");
    InputLoadConfig();
    EXPECT_EQ(LauncherDataPathCount(), 3);
    EXPECT_STREQ(LauncherDataPath(0), "/one");
    EXPECT_STREQ(LauncherDataPathLanguage(0), "");
    EXPECT_STREQ(LauncherDataPath(1), "/three");
    EXPECT_STREQ(LauncherDataPathLanguage(1), "ES");
    EXPECT_STREQ(LauncherDataPath(2), "/sixteen");
    EXPECT_STREQ(LauncherDataPath(3), "");
    EXPECT_STREQ(LauncherDataPath(-1), "");
    EXPECT_STREQ(LauncherDataPathLanguage(7), "");

    // The locations code sees the rows through the store.
    const platform::DataSearchInputs in = platform::current_data_search_inputs(0);
    EXPECT_EQ(in.user_dirs, (std::vector<std::string>{"/one", "/sixteen"}));
    ASSERT_EQ(in.lang_data_user.size(), 1u);
    EXPECT_EQ(in.lang_data_user[0].code, "ES");
}

TEST_F(SettingsFileTest, HomeOverrideInTheLiveFileGoesThroughTheStore) {
    // Home in the per-user folder: its settings file is the live one.
    InputResetConfig();
    platform::detail::init_locations_with_program_dir({}, dir_.dir() + "prog");
    const std::string live = platform::home_ini_path();
    ASSERT_EQ(live, platform::per_user_ini_path());
    std::ofstream(live, std::ios::binary) << "LogLevel=TRACE\nOther=x\n";
    InputLoadConfig();

    EXPECT_TRUE(platform::write_home_override("/chosen"));
    EXPECT_EQ(test::read_file(live), "LogLevel=TRACE\nOther=x\nHomeOverride=/chosen\n");
    // A later save of the store keeps it.
    InputSaveConfig();
    EXPECT_EQ(test::read_file(live), "LogLevel=TRACE\nOther=x\nHomeOverride=/chosen\n");

    // When the store cannot save, the change is not reported as done.
    fs::create_directories(live + ".tmp/x");
    EXPECT_FALSE(platform::write_home_override(""));
    EXPECT_EQ(test::read_file(live), "LogLevel=TRACE\nOther=x\nHomeOverride=/chosen\n");
}

}  // namespace
}  // namespace voidhaul
