#include "input/settings_file.h"
#include "input/settings_load.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "input/launcher_data_paths.h"
#include "platform/logging/log_gates.h"
#include "platform/locations/runtime_paths.h"
#include "platform/locations/settings_hooks.h"
#include "platform/os/small_file.h"
#include "input/crt_filter_params.h"
#include "support/env_guard.h"
#include "support/fifo_guard.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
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
        options.home = dir_.dir() + "home";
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

TEST_F(SettingsFileTest, TheInputDeviceIsReadByName) {
    const struct {
        const char* line;
        int device;
    } kCases[] = {
        {"OptionsInputDevice=Mouse\n", 0},
        {"OptionsInputDevice=keyboard\n", 1},
        {"OptionsInputDevice=Joystick\n", 2},
        {"OptionsInputDevice=pad\n", 1},  // any other name is the keyboard
        {"", 2},                            // without the key the device stays as it was
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        g_iOptionsInputDevice = 2;
        write_ini(c.line);
        InputLoadConfig();
        EXPECT_EQ(g_iOptionsInputDevice, c.device);
    }
    g_iOptionsInputDevice = 0;
}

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
    {
        test::FileSizeLimit no_growth(0);  // the temporary file cannot be written
        EXPECT_EQ(InputSaveConfigChecked(), 0);
    }
    EXPECT_EQ(test::read_file(ini_), "Keep=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.dir() + "home"), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadGivesDefaultsAndIsNeverSavedOver) {
    enum Kind { kFolder, kFifo, kLinkToDevZero, kOversized, kReadError };
    const struct {
        const char* name;
        Kind kind;
        const char* reason;
    } kCases[] = {
        {"folder", kFolder, "not a regular file"},
        {"FIFO", kFifo, "not a regular file"},
        {"link to /dev/zero", kLinkToDevZero, "not a regular file"},
        {"over the size limit", kOversized, "larger than 4194304 bytes"},
        // Opens, but every read fails: stands for a file this user may not read.
        {"read error", kReadError, "Input/output error"},
    };
    const std::uintmax_t oversized = platform::kMaxSettingsFileBytes + 1;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(ini_);
        switch (c.kind) {
            case kFolder: fs::create_directories(ini_ + "/x"); break;
            case kFifo: ASSERT_EQ(::mkfifo(ini_.c_str(), 0600), 0); break;
            case kLinkToDevZero: fs::create_symlink("/dev/zero", ini_); break;
            case kOversized:
                write_ini("Keep=1\n");
                fs::resize_file(ini_, oversized);
                break;
            case kReadError: fs::create_symlink("/proc/self/mem", ini_); break;
        }
        g_iLogLevel = 2;
        test::LogCapture log;
        int found = -1;
        EXPECT_TRUE(test::finishes_without_fifo_partner(ini_, [&] { found = InputLoadConfig(); }));
        EXPECT_EQ(found, 0);
        EXPECT_EQ(g_iLogLevel, 2);  // nothing was applied
        EXPECT_TRUE(log.contains("WARNING [input       ] settings file " + ini_ + " not read (" + c.reason +
                                 "); using the defaults"));

        InputSetPreservedSetting("New", "1");
        EXPECT_EQ(InputSaveConfigChecked(), 0);
        EXPECT_TRUE(log.contains("WARNING [input       ] settings file " + ini_ + " not saved: it could not be read (" +
                                 c.reason + ")"));
        switch (c.kind) {
            case kFolder: EXPECT_TRUE(fs::is_directory(ini_ + "/x")); break;
            case kFifo: EXPECT_TRUE(fs::is_fifo(ini_)); break;
            case kLinkToDevZero:
            case kReadError: EXPECT_TRUE(fs::is_symlink(ini_)); break;
            case kOversized:
                EXPECT_EQ(fs::file_size(ini_), oversized);
                EXPECT_EQ(test::read_file(ini_).substr(0, 7), "Keep=1\n");
                break;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_.dir() + "home"), fs::directory_iterator()), 1);
    }

    // Once nothing is there any more, the settings in memory may be saved.
    fs::remove(ini_);
    EXPECT_EQ(InputSaveConfigChecked(), 1);
    EXPECT_EQ(test::read_file(ini_), "New=1\nLogLevel=TRACE\n");
}

TEST_F(SettingsFileTest, NulBytesNeitherHideSettingsNorAreLost) {
    static constexpr char kText[] = "# x\n\0binary\0\nLogLevel=DEBUG\nKeep=1\n";
    const std::string original(kText, sizeof kText - 1);
    write_ini(original);
    EXPECT_EQ(InputLoadConfig(), 1);
    EXPECT_EQ(g_iLogLevel, 1);
    EXPECT_EQ(InputSaveConfigChecked(), 1);
    EXPECT_EQ(test::read_file(ini_), original);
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
    {
        test::FileSizeLimit no_growth(0);
        EXPECT_FALSE(platform::write_home_override(""));
    }
    EXPECT_EQ(test::read_file(live), "LogLevel=TRACE\nOther=x\nHomeOverride=/chosen\n");
}

}  // namespace
}  // namespace voidhaul

namespace voidhaul {
namespace {

TEST_F(SettingsFileTest, GraphicsSettingsAreReadAndWrittenInPlace) {
    write_ini("experience=Modern\nCRTFilter=hyllian\nKeep=1\nPixelScaler=xBRZ3x\ncrtdosboxmaskstrength=0.5\n");
    ASSERT_EQ(InputLoadConfig(), 1);
    EXPECT_EQ(g_iExperienceMode, 2);
    EXPECT_EQ(g_iCRTFilterMode, 2);
    EXPECT_EQ(g_iPixelScaler, 2);
    EXPECT_FLOAT_EQ(crt_filter_param_get(1, 1), 0.5f);
    EXPECT_EQ(crt_filter_mode_toggle(0), 2);  // the look read was noted
    g_iCRTFilterMode = 0;
    crt_filter_param_set(2, 0, 2);
    InputSaveConfig();
    EXPECT_EQ(test::read_file(ini_),
              "Experience=Modern\nCRTFilter=Off\nKeep=1\nPixelScaler=xBRZ3x\nCRTDosboxMaskStrength=0.50\n"
              "CRTHyllianPhosphorLayout=2\n");
    g_iExperienceMode = 0;
    g_iCRTFilterMode = 1;
    g_iPixelScaler = 0;
    crt_filter_params_reset_all();
}

}  // namespace
}  // namespace voidhaul
