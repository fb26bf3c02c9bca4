// The programs' command lines as a user meets them: refusals, their messages and exit statuses,
// run on the built programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

test::ProgramRun run(const char* program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    return test::run_program(args);
}

TEST(ClientCommandLine, RefusesWhatItDoesNotKnowBeforeAnyFolder) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } kCases[] = {
        {{"--bogus"}, "voidhauler: unknown option '--bogus'; see --help\n"},
        {{"--max-frame=5"}, "voidhauler: unknown option '--max-frame=5'; see --help\n"},
        {{"--no-launch", "TESS.TRE"}, "voidhauler: unknown option '--no-launch'; see --help\n"},
        {{"--no-launcher", "-x"}, "voidhauler: unknown option '-x'; see --help\n"},
        {{"--data"}, "voidhauler: --data needs a folder; see --help\n"},
        {{"--no-launcher", "--home"}, "voidhauler: --home needs a folder; see --help\n"},
        {{"--lang-data"}, "voidhauler: --lang-data needs CODE=DIR; see --help\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        test::TempDir dir;
        std::vector<std::string> args{"--home", dir.dir() + "home"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ProgramRun r = run(VOIDHAUL_CLIENT_PROGRAM, args);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
        // Refused before the home folder (or anything after it) is made.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "home"));
    }
}

TEST(ClientCommandLine, HelpListsWhatWorksAndTheVersionItsCommit) {
    const test::ProgramRun help = run(VOIDHAUL_CLIENT_PROGRAM, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("usage: voidhauler [options]"), std::string::npos);
    EXPECT_NE(help.out.find("--encounters-report"), std::string::npos);
    EXPECT_NE(help.out.find("when a voidhauler.ini or portable.txt"), std::string::npos);
    for (const char* unbuilt : {"--export-assets", "--weapons-report", "--ships-preview", "--connect", "--perf-log"})
        EXPECT_EQ(help.out.find(unbuilt), std::string::npos) << unbuilt;
    // An option after "--help" is not looked at.
    EXPECT_EQ(run(VOIDHAUL_CLIENT_PROGRAM, {"--help", "--bogus"}).exit_code, 0);
    const test::ProgramRun version = run(VOIDHAUL_CLIENT_PROGRAM, {"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out.rfind("voidhauler ", 0), 0u);
}

TEST(ServerCommandLine, RefusesLikeTheClientAndNamesItsCommit) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } kCases[] = {
        {{"--bogus"}, 2, "voidhauler_server: unknown option '--bogus'; see --help\n"},
        {{"--port=5"}, 2, "voidhauler_server: unknown option '--port=5'; see --help\n"},
        {{"game"}, 2, "voidhauler_server: unexpected argument 'game'; see --help\n"},
        {{}, 1, "voidhauler_server: serving is not built yet; try --help\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        const test::ProgramRun r = run(VOIDHAUL_SERVER_PROGRAM, c.args);
        EXPECT_EQ(r.exit_code, c.status);
        EXPECT_EQ(r.err, c.message);
    }
    const test::ProgramRun version = run(VOIDHAUL_SERVER_PROGRAM, {"--version"});
    EXPECT_EQ(version.exit_code, 0);
    const test::ProgramRun client = run(VOIDHAUL_CLIENT_PROGRAM, {"--version"});
    // The same build label and commit as the client's.
    EXPECT_EQ(version.out, "voidhauler_server " + client.out.substr(std::string("voidhauler ").size()));
}

TEST(SyntheticDataWriter, AnswersHelpAndReportsAFolderItCannotWrite) {
    const test::ProgramRun help = run(VOIDHAUL_SYNTHETIC_DATA_PROGRAM, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("usage: "), std::string::npos);
    EXPECT_EQ(run(VOIDHAUL_SYNTHETIC_DATA_PROGRAM, {}).exit_code, 2);
    EXPECT_EQ(run(VOIDHAUL_SYNTHETIC_DATA_PROGRAM, {"--bogus"}).exit_code, 2);

    test::TempDir dir;
    const std::string file = dir.write("plain_file", "x").string();
    // A folder below a plain file cannot be made, not even by root.
    const test::ProgramRun blocked = run(VOIDHAUL_SYNTHETIC_DATA_PROGRAM, {file + "/data"});
    EXPECT_EQ(blocked.exit_code, 1);
    EXPECT_EQ(blocked.err.rfind("voidhaul_synthetic_data: ", 0), 0u) << blocked.err;
    EXPECT_NE(blocked.err.find(file), std::string::npos) << blocked.err;

    const test::ProgramRun written = run(VOIDHAUL_SYNTHETIC_DATA_PROGRAM, {dir.dir() + "data"});
    EXPECT_EQ(written.exit_code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "TESS.TRE"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "INITCFG.PAK"));
}

}  // namespace
}  // namespace voidhaul
