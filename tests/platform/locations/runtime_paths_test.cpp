#include "platform/locations/runtime_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/locations/game_files.h"
#include "platform/locations/settings_hooks.h"
#include "support/env_guard.h"
#include "support/fifo_guard.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

// Each test runs in a process of its own, so the location record starts fresh every time.
namespace voidhaul::platform {
namespace {

namespace fs = std::filesystem;

class LocationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.unset("VOIDHAUL_HOME");
        env_.unset("VOIDHAUL_DATA");
        env_.unset("VOIDHAUL_LANG_DATA");
        fs::create_directories(program_);
    }
    void TearDown() override { set_settings_hooks({}); }

    std::string user_dir() const { return home_.data_home() + "Voidhauler/"; }
    // A program folder in which no file can be created, whatever the process may do:
    // the write test's own name is taken by a folder.
    void make_program_unwritable() const { fs::create_directories(fs::path(program_) / ".voidhauler_write_test" / "x"); }
    void init(const StartupLocations& options = {}) const {
        detail::init_locations_with_program_dir(options, program_);
    }

    test::TempHome home_;
    test::EnvGuard env_;
    test::TempDir dir_;
    const std::string program_ = dir_.dir() + "prog";
};

TEST_F(LocationsTest, FreshRecordIsEmpty) {
    EXPECT_EQ(program_dir(), "");
    EXPECT_EQ(per_user_dir(), "");
    EXPECT_EQ(home_dir(), "");
    EXPECT_EQ(data_language(), "");
    EXPECT_EQ(home_resolution().source, HomeSource::kUserFolder);
    EXPECT_FALSE(home_resolution().user_settings_ignored);
    EXPECT_TRUE(startup_locations().data_dirs.empty());
    EXPECT_STREQ(VOIDHAULHomePath(), "");
    EXPECT_EQ(per_user_ini_path(), "");
    EXPECT_EQ(home_ini_path(), "voidhauler.ini");
}

TEST_F(LocationsTest, DefaultHomeIsTheCreatedUserFolder) {
    StartupLocations options;
    options.data_dirs = {"/d1", "/d2"};
    options.archive_path = "/x/TESS.TRE";
    init_locations(options);
    const std::string exe = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(program_dir(), exe);
    EXPECT_EQ(per_user_dir(), user_dir());
    EXPECT_EQ(home_dir(), user_dir());
    EXPECT_EQ(home_resolution().source, HomeSource::kUserFolder);
    EXPECT_TRUE(home_resolution().notes.empty());
    EXPECT_TRUE(fs::is_directory(user_dir()));
    EXPECT_STREQ(VOIDHAULHomePath(), user_dir().c_str());
    EXPECT_EQ(per_user_ini_path(), user_dir() + "voidhauler.ini");
    EXPECT_EQ(home_ini_path(), user_dir() + "voidhauler.ini");
    EXPECT_EQ(startup_locations().data_dirs, options.data_dirs);
    EXPECT_EQ(startup_locations().archive_path, "/x/TESS.TRE");
}

TEST_F(LocationsTest, UserFolderFromHomeWithoutXdg) {
    env_.unset("XDG_DATA_HOME");
    init();
    EXPECT_EQ(per_user_dir(), home_.home() + ".local/share/Voidhauler/");
    EXPECT_EQ(home_dir(), per_user_dir());
    EXPECT_EQ(program_dir(), program_ + "/");
}

TEST_F(LocationsTest, NoUserFolderFallsBackToTheProgramFolder) {
    env_.unset("XDG_DATA_HOME");
    env_.unset("HOME");
    init();
    EXPECT_EQ(per_user_dir(), "");
    EXPECT_EQ(home_dir(), program_ + "/");
    EXPECT_EQ(home_resolution().source, HomeSource::kProgramFallback);
    EXPECT_EQ(ensure_per_user_dir(), "");
}

TEST_F(LocationsTest, PortableOnAReadOnlyFolderOnlyLooksUpTheUserFolder) {
    make_program_unwritable();
    env_.set("XDG_DATA_HOME", dir_.dir() + "xdg");
    StartupLocations options;
    options.portable = true;
    init(options);
    EXPECT_EQ(per_user_dir(), dir_.dir() + "xdg/Voidhauler/");
    EXPECT_FALSE(fs::exists(per_user_dir()));  // looked up, not created
    EXPECT_EQ(home_dir(), program_ + "/");
    EXPECT_EQ(home_resolution().source, HomeSource::kPortableArg);
    EXPECT_EQ(home_resolution().notes,
              std::vector<std::string>{"the program folder is not writable; settings will not be saved"});
}

TEST_F(LocationsTest, PortableIgnoresUserSettingsWithoutReadingHomeOverride) {
    const std::string chosen = dir_.dir() + "chosen";
    fs::create_directories(chosen);
    dir_.write("xdg/Voidhauler/voidhauler.ini", "HomeOverride=" + chosen + "\n");
    env_.set("XDG_DATA_HOME", dir_.dir() + "xdg");
    dir_.write("prog/portable.txt", "");
    init();
    EXPECT_EQ(home_resolution().source, HomeSource::kPortableMarker);
    EXPECT_EQ(home_dir(), program_ + "/");
    EXPECT_TRUE(home_resolution().user_settings_ignored);
    EXPECT_FALSE(fs::exists(program_ + "/.voidhauler_write_test"));
}

TEST_F(LocationsTest, MarkerInAReadOnlyFolderReadsHomeOverride) {
    const struct {
        const char* name;
        const char* marker;
    } kCases[] = {{"portable.txt", "prog/portable.txt"}, {"voidhauler.ini", "prog/voidhauler.ini"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::TempDir root;
        fs::create_directories(root.path() / "chosen");
        root.write(c.marker, "");
        fs::create_directories(root.path() / "prog" / ".voidhauler_write_test" / "x");
        test::EnvGuard env;
        env.set("XDG_DATA_HOME", root.dir() + "xdg");
        root.write("xdg/Voidhauler/voidhauler.ini", "# mine\nHomeOverride = " + root.dir() + "chosen \n");
        detail::init_locations_with_program_dir({}, root.dir() + "prog");
        EXPECT_EQ(home_resolution().source, HomeSource::kChosenFolder);
        EXPECT_EQ(home_dir(), root.dir() + "chosen/");
        EXPECT_EQ(home_resolution().notes,
                  std::vector<std::string>{"portable install skipped: the program folder is not writable"});
        EXPECT_EQ(per_user_dir(), root.dir() + "xdg/Voidhauler/");
    }
}

TEST_F(LocationsTest, HomeOverrideValues) {
    // A folder whose path is exactly 1023 bytes: a longer value is cut there.
    std::string deep = dir_.dir() + "o";
    while (deep.size() + 101 < 1023) deep += "/" + std::string(100, 'd');
    deep += "/" + std::string(1023 - deep.size() - 1, 'e');
    ASSERT_EQ(deep.size(), 1023u);
    fs::create_directories(deep);

    const struct {
        const char* name;
        std::string ini;
        HomeSource source;
        std::string home;
        std::size_t notes;
    } kCases[] = {
        {"empty value is absent", "HomeOverride=\n", HomeSource::kUserFolder, user_dir(), 0},
        {"missing folder", "homeoverride=" + dir_.dir() + "gone\n", HomeSource::kUserFolder, user_dir(), 1},
        {"long value cut to 1023 bytes", "HomeOverride=" + deep + "/more\n", HomeSource::kChosenFolder, deep + "/", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(user_dir());
        std::ofstream(user_dir() + "voidhauler.ini", std::ios::binary | std::ios::trunc) << c.ini;
        init();
        EXPECT_EQ(home_resolution().source, c.source);
        EXPECT_EQ(home_dir(), c.home);
        EXPECT_EQ(home_resolution().notes.size(), c.notes);
    }
    EXPECT_EQ(home_resolution().notes.size(), 0u);
}

TEST_F(LocationsTest, RelativeHomeVariableIsMadeAbsolute) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_.path());
    env_.set("VOIDHAUL_HOME", "rel/h");
    init();
    fs::current_path(before);
    EXPECT_EQ(home_dir(), dir_.dir() + "rel/h/");
    EXPECT_EQ(home_resolution().source, HomeSource::kHomeEnv);
    EXPECT_TRUE(fs::is_directory(dir_.dir() + "rel/h"));
    EXPECT_FALSE(fs::exists(user_dir()));  // only looked up
}

TEST_F(LocationsTest, RelativeXdgDataHomeIsIgnored) {
    env_.set("XDG_DATA_HOME", "rel/xdg");
    init();
    EXPECT_EQ(per_user_dir(), home_.home() + ".local/share/Voidhauler/");
    EXPECT_EQ(home_dir(), per_user_dir());
    EXPECT_TRUE(home_resolution().notes.empty());
}

TEST_F(LocationsTest, RelativeHomeVariableIsRefused) {
    const struct {
        const char* name;
        bool look_up_only;
    } kCases[] = {{"user folder created", false}, {"user folder looked up", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::EnvGuard env;
        env.unset("XDG_DATA_HOME");
        env.set("HOME", "rel/home");
        StartupLocations options;
        if (c.look_up_only) options.home = dir_.dir() + "chosen";
        test::LogCapture log;
        const fs::path before = fs::current_path();
        fs::current_path(dir_.path());
        init(options);
        fs::current_path(before);
        EXPECT_EQ(per_user_dir(), "");
        EXPECT_FALSE(fs::exists(dir_.path() / "rel"));
        const std::string sentence = "HOME rel/home is not an absolute path; it is not used";
        ASSERT_FALSE(home_resolution().notes.empty());
        EXPECT_EQ(home_resolution().notes.front(), sentence);
        EXPECT_TRUE(log.contains("WARNING [paths       ] " + sentence));
        if (c.look_up_only) {
            EXPECT_EQ(home_resolution().source, HomeSource::kHomeArg);
        } else {
            EXPECT_EQ(home_resolution().source, HomeSource::kProgramFallback);
            EXPECT_EQ(home_dir(), program_ + "/");
            EXPECT_EQ(ensure_per_user_dir(), "");
        }
    }
}

TEST_F(LocationsTest, RelativeHomeOverrideIsRefused) {
    // A folder of that name below the working folder must not become the home.
    fs::create_directories(dir_.path() / "rel" / "chosen");
    dir_.write("xdg/Voidhauler/voidhauler.ini", "HomeOverride=rel/chosen\n");
    env_.set("XDG_DATA_HOME", dir_.dir() + "xdg");
    test::LogCapture log;
    const fs::path before = fs::current_path();
    fs::current_path(dir_.path());
    init();
    fs::current_path(before);
    EXPECT_EQ(home_resolution().source, HomeSource::kUserFolder);
    EXPECT_EQ(home_dir(), dir_.dir() + "xdg/Voidhauler/");
    const std::string sentence = "HomeOverride folder rel/chosen is not an absolute path; using the user folder";
    EXPECT_EQ(home_resolution().notes, std::vector<std::string>{sentence});
    EXPECT_TRUE(log.contains("WARNING [paths       ] " + sentence));
}

TEST_F(LocationsTest, PerUserSettingsThatCannotBeReadDoNotStopTheStart) {
    const struct {
        const char* name;
        bool fifo;
    } kCases[] = {{"FIFO", true}, {"link to /dev/zero", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(user_dir());
        const std::string ini = user_dir() + "voidhauler.ini";
        fs::remove(ini);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
        }
        else fs::create_symlink("/dev/zero", ini);
        EXPECT_TRUE(test::finishes_without_fifo_partner(ini, [&] { init(); }));
        EXPECT_EQ(home_resolution().source, HomeSource::kUserFolder);
        EXPECT_EQ(home_dir(), user_dir());
        // Nor is such a file replaced by a HomeOverride alone.
        EXPECT_FALSE(write_home_override("/a"));
        EXPECT_TRUE(c.fifo ? fs::is_fifo(ini) : fs::is_symlink(ini));
    }
}

TEST_F(LocationsTest, SetDataLanguageLowerCases) {
    set_data_language("ES");
    EXPECT_EQ(data_language(), "es");
}

TEST_F(LocationsTest, ReplaceFile) {
    dir_.write("new", "new");
    dir_.write("target", "old");
    EXPECT_EQ(VOIDHAULReplaceFile((dir_.dir() + "new").c_str(), (dir_.dir() + "target").c_str()), 1);
    EXPECT_EQ(test::read_file(dir_.path() / "target"), "new");
    EXPECT_FALSE(fs::exists(dir_.path() / "new"));

    dir_.write("new2", "x");
    dir_.write("folder/inside", "y");
    EXPECT_EQ(VOIDHAULReplaceFile((dir_.dir() + "new2").c_str(), (dir_.dir() + "folder").c_str()), 0);
    EXPECT_TRUE(fs::exists(dir_.path() / "new2"));
    EXPECT_EQ(VOIDHAULReplaceFile(nullptr, "x"), 0);
}

// HomeOverride

TEST_F(LocationsTest, WriteHomeOverrideEditsThePerUserFileKeepingOtherLines) {
    init();
    std::ofstream(per_user_ini_path(), std::ios::binary) << "# keep me\r\nVolume=3\n[Section]\nHomeOverride=/old\n";
    EXPECT_TRUE(write_home_override("/new/home"));
    EXPECT_EQ(test::read_file(per_user_ini_path()), "# keep me\nVolume=3\n[Section]\nHomeOverride=/new/home\n");
    EXPECT_TRUE(write_home_override(""));
    EXPECT_EQ(test::read_file(per_user_ini_path()), "# keep me\nVolume=3\n[Section]\n");
    EXPECT_FALSE(fs::exists(per_user_ini_path() + ".tmp"));
}

TEST_F(LocationsTest, WriteHomeOverrideKeepsTheTextAfterANulByte) {
    init();
    static constexpr char kText[] = "Volume=3\n\0binary\0\nLast=1\n";
    const std::string original(kText, sizeof kText - 1);
    std::ofstream(per_user_ini_path(), std::ios::binary) << original;
    EXPECT_TRUE(write_home_override("/new/home"));
    EXPECT_EQ(test::read_file(per_user_ini_path()), original + "HomeOverride=/new/home\n");
}

TEST_F(LocationsTest, WriteHomeOverrideCreatesThePerUserFolderForAnotherHome) {
    StartupLocations options;
    options.home = dir_.dir() + "elsewhere";
    init(options);
    EXPECT_FALSE(fs::exists(user_dir()));
    EXPECT_TRUE(write_home_override("/chosen"));
    EXPECT_EQ(per_user_dir(), user_dir());
    EXPECT_EQ(test::read_file(user_dir() + "voidhauler.ini"), "HomeOverride=/chosen\n");
}

TEST_F(LocationsTest, WriteHomeOverrideFailuresAreReported) {
    init();
    const std::string ini = per_user_ini_path();
    std::ofstream(ini, std::ios::binary) << "Volume=3\n";

    // The temporary file cannot be written.
    {
        test::FileSizeLimit no_growth(0);
        EXPECT_FALSE(write_home_override("/a"));
    }
    EXPECT_EQ(test::read_file(ini), "Volume=3\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(per_user_dir()), fs::directory_iterator()), 1);

    // The rename fails: the settings file's name is taken by a non-empty folder.
    fs::remove(ini);
    fs::create_directories(ini + "/x");
    EXPECT_FALSE(write_home_override("/a"));
    EXPECT_FALSE(fs::exists(ini + ".tmp"));
}

TEST_F(LocationsTest, WriteHomeOverrideLeavesAnUnreadableSettingsFileAlone) {
    init();
    const std::string ini = per_user_ini_path();
    // Opens fine, but reading from its start fails: rewriting it from what was read would
    // lose the user's other settings.
    fs::create_symlink("/proc/self/mem", ini);
    EXPECT_FALSE(write_home_override("/a"));
    EXPECT_TRUE(fs::is_symlink(ini));
    EXPECT_FALSE(fs::exists(ini + ".tmp"));
}

TEST_F(LocationsTest, WriteHomeOverrideWithoutAPerUserFolderFails) {
    StartupLocations options;
    options.home = dir_.dir() + "h";
    init(options);
    // A regular file where the data folder should be: no per-user folder can be made.
    const fs::path blocker = dir_.write("blocker", "x");
    env_.set("XDG_DATA_HOME", blocker.string());
    EXPECT_FALSE(write_home_override("/a"));
}

struct FakeStore {
    static inline std::vector<std::pair<std::string, std::string>> calls;
    static inline int save_answer = 1;
    static inline int saves = 0;
    static void set(const char* key, const char* value) { calls.emplace_back(key, value ? value : "<null>"); }
    static int save() {
        ++saves;
        return save_answer;
    }
};

TEST_F(LocationsTest, LiveSettingsGoThroughTheStoreAndItsSaveIsChecked) {
    init();
    SettingsHooks hooks;
    hooks.set_preserved_setting = FakeStore::set;
    hooks.save_settings = FakeStore::save;
    set_settings_hooks(hooks);

    EXPECT_TRUE(write_home_override("/chosen"));
    EXPECT_EQ(FakeStore::calls.back(), (std::pair<std::string, std::string>{"HomeOverride", "/chosen"}));
    EXPECT_TRUE(write_home_override(""));
    EXPECT_EQ(FakeStore::calls.back(), (std::pair<std::string, std::string>{"HomeOverride", "<null>"}));

    // Nothing saved is not a success.
    FakeStore::save_answer = 0;
    EXPECT_FALSE(write_home_override("/other"));
    EXPECT_EQ(FakeStore::saves, 3);
    EXPECT_FALSE(fs::exists(per_user_ini_path()));  // the store, not this code, writes the file
}

// Current search

struct FakeRows {
    static inline std::vector<std::pair<std::string, std::string>> rows;  // (folder, language)
    static inline std::string folder, language;
    static int count() { return static_cast<int>(rows.size()); }
    static const char* dir(int i) {
        folder = (i >= 0 && i < count()) ? rows[static_cast<std::size_t>(i)].first : "";
        return folder.c_str();
    }
    static const char* lang(int i) {
        language = (i >= 0 && i < count()) ? rows[static_cast<std::size_t>(i)].second : "";
        return language.c_str();
    }
};

TEST_F(LocationsTest, DataPathFileFollowsTheNameOrTheGameMode) {
    const struct {
        const char* path;
        int expansion;
        DataFile want;
    } kCases[] = {
        {"/x/vf.TrE", 0, DataFile::kExpansionArchive}, {"/x/Tess.tre", 1, DataFile::kMainArchive},
        {"/x/", 1, DataFile::kExpansionArchive},       {"/x/", 0, DataFile::kMainArchive},
        {"/x/other.tre", 1, DataFile::kExpansionArchive}, {"", 0, DataFile::kMainArchive},
        {"C:\\g\\VF.TRE", 0, DataFile::kExpansionArchive},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.expansion));
        StartupLocations options;
        options.archive_path = c.path;
        init(options);
        const DataSearchInputs in = current_data_search_inputs(c.expansion);
        EXPECT_EQ(in.data_path, c.path);
        EXPECT_EQ(in.data_path_file, c.want);
    }
}

TEST_F(LocationsTest, CurrentInputsGatherEnvironmentRowsAndState) {
    StartupLocations options;
    options.data_dirs = {"/arg"};
    options.language_dirs = {{"de", "/de"}};
    init(options);
    set_data_language("DE");
    env_.set("VOIDHAUL_DATA", "/e1::/e2");
    env_.set("VOIDHAUL_LANG_DATA", "es=/es:bad:fr=/fr:x=");
    FakeRows::rows = {{"/row1", ""}, {"/row2", "IT"}, {"/row3", ""}};
    SettingsHooks hooks;
    hooks.data_path_count = FakeRows::count;
    hooks.data_path = FakeRows::dir;
    hooks.data_path_language = FakeRows::lang;
    set_settings_hooks(hooks);

    const DataSearchInputs in = current_data_search_inputs(0);
    EXPECT_EQ(in.data_dirs, std::vector<std::string>{"/arg"});
    EXPECT_EQ(in.data_env, (std::vector<std::string>{"/e1", "/e2"}));
    EXPECT_EQ(in.user_dirs, (std::vector<std::string>{"/row1", "/row3"}));
    ASSERT_EQ(in.lang_data_user.size(), 1u);
    EXPECT_EQ(in.lang_data_user[0].code, "IT");
    EXPECT_EQ(in.lang_data_user[0].dir, "/row2");
    ASSERT_EQ(in.lang_data_env.size(), 2u);
    EXPECT_EQ(in.lang_data_env[1].dir, "/fr");
    EXPECT_EQ(in.language_dirs.size(), 1u);
    EXPECT_EQ(in.home, user_dir());
    EXPECT_EQ(in.program_dir, program_ + "/");
    EXPECT_EQ(in.language, "de");

    EXPECT_EQ(rejected_language_data_env(), (std::vector<std::string>{"bad", "x="}));
    EXPECT_EQ(registered_data_languages(), (std::vector<std::string>{"de", "es", "fr", "it"}));
    const auto list = current_data_search_list(0);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].dir, "/de/");
    EXPECT_EQ(list[0].kind, DataEntryKind::kLangDataArg);

    env_.unset("VOIDHAUL_LANG_DATA");
    EXPECT_TRUE(rejected_language_data_env().empty());
}

TEST_F(LocationsTest, ResolveCurrentGameDataProbesTheDisk) {
    dir_.write("game/TESS.TRE", "t");
    dir_.write("game/INITCFG.PAK", "i");
    dir_.write("prog/vf.tre", "v");
    StartupLocations options;
    options.data_dirs = {dir_.dir() + "game"};
    init(options);
    std::vector<DataSearchEntry> list{DataSearchEntry{}};
    const DataResolution r = resolve_current_game_data(0, &list);
    ASSERT_EQ(list.size(), 4u);  // game, copies, home, program
    EXPECT_EQ(r[DataFile::kMainArchive].path, dir_.dir() + "game/TESS.TRE");
    EXPECT_EQ(r[DataFile::kMainInit].entry, 0);
    EXPECT_EQ(r[DataFile::kExpansionArchive].entry, -1);
    ASSERT_EQ(r[DataFile::kExpansionArchive].case_variants.size(), 1u);
    EXPECT_EQ(r[DataFile::kExpansionArchive].case_variants[0].second, program_ + "/vf.tre");
}

}  // namespace
}  // namespace voidhaul::platform
