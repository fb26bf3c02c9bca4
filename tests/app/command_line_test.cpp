#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace voidhaul::app {
namespace {

CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "voidhauler");
    return parse_command_line(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, LocationOptionsComeOutAbsolute) {
    const std::string cwd = std::filesystem::current_path().string();
    const CommandLine cl = parse({"--home", "h", "--data=/d1", "--data", "d2", "--lang-data", "DE=/de",
                                  "--portable", "game/TESS.TRE", "second"});
    EXPECT_TRUE(cl.errors.empty());
    EXPECT_EQ(cl.locations.home, cwd + "/h");
    EXPECT_EQ(cl.locations.data_dirs, (std::vector<std::string>{"/d1", cwd + "/d2"}));
    ASSERT_EQ(cl.locations.language_dirs.size(), 1u);
    EXPECT_EQ(cl.locations.language_dirs[0].code, "de");
    EXPECT_EQ(cl.locations.language_dirs[0].dir, "/de");
    EXPECT_TRUE(cl.locations.portable);
    EXPECT_EQ(cl.locations.data_path, cwd + "/game/TESS.TRE");  // only the first positional
    EXPECT_FALSE(cl.version);
}

TEST(CommandLine, MissingValuesAreReportedNotTaken) {
    const struct { const char* name; std::vector<const char*> args; } kCases[] = {
        {"home at end", {"--home"}},
        {"empty data", {"--data="}},
        {"lang without code", {"--lang-data", "/de"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const CommandLine cl = parse(c.args);
        EXPECT_EQ(cl.errors.size(), 1u);
        EXPECT_TRUE(cl.locations.home.empty());
        EXPECT_TRUE(cl.locations.data_dirs.empty());
        EXPECT_TRUE(cl.locations.language_dirs.empty());
    }
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_TRUE(parse({"-h"}).help);
}

TEST(CommandLine, StartUpOptionsAndKeptArguments) {
    const CommandLine cl = parse({"--launcher", "-B7", "--connect", "host:1", "--callsign", "Ace", "--weapons-report",
                                  "--seed=4", "--dealer-base=Perry", "--gpu-debug", "--perf-log", "--unknown",
                                  "TESS.TRE"});
    EXPECT_TRUE(cl.fatal_error.empty());
    EXPECT_TRUE(cl.launcher_requested);
    EXPECT_TRUE(cl.no_launcher);  // the report switch
    EXPECT_EQ(cl.developer_switches.start_base, 7);
    EXPECT_EQ(cl.connect_address, "host:1");
    EXPECT_EQ(cl.callsign, "Ace");
    EXPECT_TRUE(cl.gpu_debug);
    EXPECT_TRUE(cl.perf_log);
    EXPECT_EQ(cl.kept, (std::vector<std::string>{"voidhauler", "--unknown", "TESS.TRE"}));
    EXPECT_EQ(cl.arguments.size(), 13u);
    EXPECT_FALSE(parse({"--dealer-base=Perry"}).no_launcher);
    EXPECT_TRUE(parse({"--commodity-base", "Perry"}).no_launcher);
    EXPECT_EQ(parse({"--commodity-base", "Perry"}).kept.size(), 1u);
}

TEST(CommandLine, MissingStartUpValuesStopStartUp) {
    const struct { const char* name; std::vector<const char*> args; const char* error; } kCases[] = {
        {"connect at end", {"--connect"}, "--connect needs a value"},
        {"callsign at end", {"--no-launcher", "--callsign"}, "--callsign needs a value"},
        {"net delay at end", {"--net-delay"}, "--net-delay needs a value in milliseconds (round trip)"},
        {"ships preview at end", {"--ships-preview"}, "--ships-preview needs a folder"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse(c.args).fatal_error, c.error);
    }
}

}  // namespace
}  // namespace voidhaul::app
