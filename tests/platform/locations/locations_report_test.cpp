#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/locations/runtime_paths.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace voidhaul::platform {
namespace {

namespace fs = std::filesystem;

class LocationsReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.unset("VOIDHAUL_HOME");
        env_.unset("VOIDHAUL_DATA");
        env_.unset("VOIDHAUL_LANG_DATA");
        fs::create_directories(dir_.path() / "prog");
    }
    std::string d(const std::string& rel) const { return dir_.dir() + rel; }

    test::TempHome home_;
    test::EnvGuard env_;
    test::TempDir dir_;
};

TEST_F(LocationsReportTest, PlainStateGoesStraightToTheSearch) {
    StartupLocations options;
    options.home = d("home");
    detail::init_locations_with_program_dir(options, d("prog"));
    const std::vector<std::string> want = {
        "program folder: " + d("prog/"),
        "home: " + d("home/") + " (set by --home)",
        "data search 1: " + d("home/data/") + " (copies)",
        "data search 2: " + d("home/") + " (home)",
        "data search 3: " + d("prog/") + " (program)",
        "TESS.TRE: not found",
        "INITCFG.PAK: not found",
        "VF.TRE: not found",
        "INITVF.PAK: not found",
    };
    EXPECT_EQ(describe_locations(0), want);
}

TEST_F(LocationsReportTest, EveryKindOfLine) {
    // Language data for es, a command-line archive, two --data folders and a copy with the
    // wrong letter case.
    dir_.write("es/INITCFG.PAK", "es init");
    dir_.write("cmd/TESS.TRE", "archive");
    dir_.write("a/VF.TRE", "vf");
    dir_.write("b/VF.TRE", "another vf");
    dir_.write("c/vf.tre", "lower");
    dir_.write("c/initvf.pak", "lower");
    env_.set("VOIDHAUL_LANG_DATA", "es=" + d("es") + ":nonsense");
    env_.set("XDG_DATA_HOME", d("xdg"));
    dir_.write("xdg/Voidhauler/voidhauler.ini", "Volume=1\n");
    dir_.write("prog/portable.txt", "");

    StartupLocations options;
    options.archive_path = d("cmd/TESS.TRE");
    options.data_dirs = {d("a"), d("b"), d("c")};
    detail::init_locations_with_program_dir(options, d("prog"));
    set_data_language("ES");

    const std::vector<std::string> want = {
        "program folder: " + d("prog/"),
        "home: " + d("prog/") + " (portable: next to the program)",
        "language for the game data: es",
        "VOIDHAUL_LANG_DATA: \"nonsense\" is not CODE=FOLDER (a two- or three-letter code); not used",
        "home: settings in " + d("xdg/Voidhauler/") + " are not used",
        "data search 1: " + d("es/") + " (VOIDHAUL_LANG_DATA, es)",
        "data search 2: " + d("cmd/TESS.TRE") + " (command line)",
        "data search 3: " + d("a/") + " (--data)",
        "data search 4: " + d("b/") + " (--data)",
        "data search 5: " + d("c/") + " (--data)",
        "data search 6: " + d("prog/data/") + " (copies)",
        "data search 7: " + d("prog/") + " (home)",
        "TESS.TRE: " + d("cmd/TESS.TRE") + " (search entry 2)",
        "INITCFG.PAK: " + d("es/INITCFG.PAK") + " (search entry 1)",
        "VF.TRE: " + d("a/VF.TRE") + " (search entry 3); a different copy in entry 4 is not used; found as " +
            d("c/vf.tre") + " (wrong letter case, not used)",
        "INITVF.PAK: not found; found as " + d("c/initvf.pak") + " (wrong letter case, not used)",
    };
    EXPECT_EQ(describe_locations(0), want);
}

TEST_F(LocationsReportTest, HomeNotesAndIdenticalCopies) {
    env_.unset("XDG_DATA_HOME");
    env_.unset("HOME");
    dir_.write("a/TESS.TRE", "same");
    dir_.write("b/TESS.TRE", "same");
    fs::last_write_time(dir_.path() / "b/TESS.TRE", fs::last_write_time(dir_.path() / "a/TESS.TRE"));
    StartupLocations options;
    options.data_dirs = {d("a"), d("b")};
    detail::init_locations_with_program_dir(options, d("prog"));
    const auto lines = describe_locations(1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "home: no per-user folder is available; using the program folder");
    EXPECT_EQ(lines[lines.size() - 4], "TESS.TRE: " + d("a/TESS.TRE") + " (search entry 1)");
}

}  // namespace
}  // namespace voidhaul::platform
