#include "app/startup/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace voidhaul::app {
namespace {

std::vector<const char*> argv_of(std::vector<const char*> args) {
    args.insert(args.begin(), "voidhauler");
    return args;
}

LocationPass locations(std::vector<const char*> args) {
    const auto argv = argv_of(std::move(args));
    return location_pass(static_cast<int>(argv.size()), argv.data());
}

struct Options {
    StartupOptions options;
    OptionPass pass;
};

Options options(std::vector<const char*> args) {
    static std::vector<std::vector<const char*>> keep;  // kept arguments point into these
    keep.push_back(argv_of(std::move(args)));
    Options out;
    out.pass = option_pass(static_cast<int>(keep.back().size()), keep.back().data(), out.options);
    return out;
}

std::vector<std::string> kept(const StartupOptions& o) { return {o.kept_arguments.begin(), o.kept_arguments.end()}; }

std::string cwd() { return std::filesystem::current_path().string(); }

TEST(ExitFirstScan, TheFirstOfVersionAndExportWins) {
    const struct {
        const char* name;
        std::vector<const char*> args;
        ExitFirstMode mode;
    } kCases[] = {
        {"version before export", {"--version", "--export-assets"}, ExitFirstMode::kVersion},
        {"export first", {"--home", "h", "--export-assets", "out", "--version"}, ExitFirstMode::kExportAssets},
        {"neither", {"--help", "-V"}, ExitFirstMode::kNone},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto argv = argv_of(c.args);
        EXPECT_EQ(exit_first_scan(static_cast<int>(argv.size()), argv.data()), c.mode);
    }
    EXPECT_EQ(version_text("1.2.3", ""), "voidhauler 1.2.3\n");
    EXPECT_EQ(version_text("1.2.3", "abc1234"), "voidhauler 1.2.3 commit abc1234\n");
}

TEST(LocationPass, EdgeCases) {
    // "--home" takes "--help" as its folder; "--help" elsewhere ends the pass.
    LocationPass home_help = locations({"--home", "--help"});
    EXPECT_FALSE(home_help.help);
    EXPECT_EQ(home_help.locations.home, cwd() + "/--help");
    EXPECT_TRUE(locations({"--data", "d", "--help", "--home", "h"}).help);
    EXPECT_TRUE(locations({"-h"}).help);
    EXPECT_FALSE(locations({"-H"}).help);

    const LocationPass two = locations({"--home", "one", "--home", "/two", "--data", "d1", "--data", "/d2"});
    EXPECT_EQ(two.locations.home, "/two");
    EXPECT_EQ(two.locations.data_dirs, (std::vector<std::string>{cwd() + "/d1", "/d2"}));
    EXPECT_EQ(two.original_arguments,
              (std::vector<std::string>{"--home", "one", "--home", "/two", "--data", "d1", "--data", "/d2"}));

    const LocationPass lang = locations({"--lang-data", "ES=spanish", "--lang-data", "fr", "--lang-data", "de="});
    ASSERT_EQ(lang.locations.language_dirs.size(), 1u);
    EXPECT_EQ(lang.locations.language_dirs[0].code, "es");
    EXPECT_EQ(lang.locations.language_dirs[0].dir, cwd() + "/spanish");
    EXPECT_EQ(lang.rejected_lang_data, (std::vector<std::string>{"fr", "de="}));

    const LocationPass archive = locations({"--portable", "game/TESS.TRE", "second", "--commodity-base", "Port"});
    EXPECT_TRUE(archive.locations.portable);
    EXPECT_EQ(archive.locations.archive_path, cwd() + "/game/TESS.TRE");  // the first positional only

    // The commodity base's name is a value, not the archive.
    EXPECT_TRUE(locations({"--commodity-base", "Port"}).locations.archive_path.empty());
    // A missing value of a location option is ignored.
    EXPECT_TRUE(locations({"--home"}).locations.home.empty());
}

TEST(LocationPass, RefusesUnknownOptionsAndMissingFolders) {
    const struct {
        std::vector<const char*> args;
        const char* refusal;
    } kCases[] = {
        {{"--bogus"}, "voidhauler: unknown option '--bogus'; see --help"},
        {{"--max-frame=5"}, "voidhauler: unknown option '--max-frame=5'; see --help"},
        {{"--no-launcher", "--no-launch", "TESS.TRE"}, "voidhauler: unknown option '--no-launch'; see --help"},
        {{"-"}, "voidhauler: unknown option '-'; see --help"},
        {{"--out", "x"}, "voidhauler: unknown option '--out'; see --help"},
        {{"--data"}, "voidhauler: --data needs a folder; see --help"},
        {{"--data", "d", "--home"}, "voidhauler: --home needs a folder; see --help"},
        {{"--lang-data"}, "voidhauler: --lang-data needs CODE=DIR; see --help"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.refusal);
        const LocationPass pass = locations(c.args);
        ASSERT_TRUE(pass.refusal);
        EXPECT_EQ(*pass.refusal, c.refusal);
        EXPECT_FALSE(pass.help);
        // An unknown option is never the archive, and the pass stops at it.
        EXPECT_TRUE(pass.locations.archive_path.empty());
    }
    // "--help" before the unknown option wins; a value is no option.
    EXPECT_TRUE(locations({"--help", "--bogus"}).help);
    EXPECT_FALSE(locations({"--help", "--bogus"}).refusal);
    EXPECT_FALSE(locations({"--callsign", "-Ace", "--connect", "--x"}).refusal);
    EXPECT_FALSE(locations({"--portrait-animation-sheet", "face.png", "--out", "sheets"}).refusal);
}

TEST(LocationPass, EveryOptionOfTheOptionPassIsKnown) {
    for (const char* option :
         {"--launcher", "--no-launcher", "--weapons-report", "--mods-report", "--dealer-report", "--dealer-base=Port",
          "--commodity-report", "--commodity-base=Dock", "--ships-report", "--interiors-report", "--npcs-report",
          "--encounters-report", "--encounters-report=Cinder 1", "--missions-report", "--net-trace", "--flight-trace",
          "--gpu-debug", "--no-update-check", "--input-diagnostics", "--perf-log", "--portable", "-K", "-k", "-B12",
          "-d500", "--fixed-step-ns=5", "--seed=7", "--max-frames=3", "--frame-digest=f", "--input-script=s",
          "--frame-digest-verbose=v", "--digest-selftest-perturb=2", "--ships-preview", "--connect", "--callsign",
          "--net-delay", "--commodity-base"}) {
        SCOPED_TRACE(option);
        EXPECT_TRUE(known_option(option));
        EXPECT_FALSE(locations({option, "value"}).refusal);
    }
    for (const char* option : {"--bogus", "--max-frame=5", "--seed", "--home=x", "-H", "--encounters", "-x"}) {
        SCOPED_TRACE(option);
        EXPECT_FALSE(known_option(option));
    }
}

TEST(LocationPass, PortraitToolSkipsItsOwnArguments) {
    const LocationPass pass = locations({"--portrait-animation-sheet", "face.png", "--out", "sheets"});
    EXPECT_TRUE(pass.portrait.requested);
    EXPECT_EQ(pass.portrait.picture, "face.png");
    EXPECT_EQ(pass.portrait.out_dir, "sheets");
    EXPECT_TRUE(pass.portrait.error.empty());
    EXPECT_TRUE(pass.locations.archive_path.empty());
    EXPECT_EQ(locations({"--portrait-animation-sheet", "--out", "x"}).portrait.error,
              "--portrait-animation-sheet needs a picture");
}

TEST(OptionPass, OptionTable) {
    const struct {
        const char* name;
        std::vector<const char*> args;
        bool (*check)(const StartupOptions&);
    } kCases[] = {
        {"-K", {"-K"}, [](const StartupOptions& o) { return o.developer_switches.skip_intro; }},
        {"-k", {"-k"}, [](const StartupOptions& o) { return o.developer_switches.skip_intro; }},
        {"-Kxyz", {"-Kxyz"}, [](const StartupOptions& o) { return o.developer_switches.skip_intro; }},
        {"-B without digits", {"-B"}, [](const StartupOptions& o) { return o.developer_switches.start_base == 0; }},
        {"-D7500", {"-D7500"}, [](const StartupOptions& o) { return o.developer_switches.start_credits == 7500; }},
        {"launcher", {"--launcher"}, [](const StartupOptions& o) { return o.launcher_requested && !o.no_launcher; }},
        {"report refuses the launcher", {"--weapons-report"},
         [](const StartupOptions& o) { return o.weapons_report && o.no_launcher; }},
        {"dealer base alone", {"--dealer-base=Port"},
         [](const StartupOptions& o) { return o.dealer_base == "Port" && !o.no_launcher; }},
        {"dealer report", {"--dealer-report"}, [](const StartupOptions& o) { return o.dealer_report && o.no_launcher; }},
        {"commodity base next", {"--commodity-base", "Port"},
         [](const StartupOptions& o) { return o.commodity_base == "Port" && o.no_launcher && o.kept_argc == 1; }},
        {"commodity base =", {"--commodity-base=Dock"},
         [](const StartupOptions& o) { return o.commodity_base == "Dock" && o.no_launcher; }},
        {"commodity base last is kept", {"--commodity-base"},
         [](const StartupOptions& o) { return o.commodity_base.empty() && o.kept_argc == 2; }},
        {"encounters =", {"--encounters-report="},
         [](const StartupOptions& o) { return o.encounters_report && o.encounters_system.empty() && o.no_launcher; }},
        {"encounters = system", {"--encounters-report=Cressmere/Dunmere"},
         [](const StartupOptions& o) { return o.encounters_system == "Cressmere/Dunmere"; }},
        {"net trace", {"--net-trace"}, [](const StartupOptions& o) { return o.flight_trace_requested; }},
        {"flight trace", {"--flight-trace"}, [](const StartupOptions& o) { return o.flight_trace_requested; }},
        {"net delay", {"--net-delay", "250ms"}, [](const StartupOptions& o) { return o.net_delay_ms == 250; }},
        {"net delay low bits", {"--net-delay", "4294967297"}, [](const StartupOptions& o) { return o.net_delay_ms == 1; }},
        {"net delay no digits", {"--net-delay", "x"}, [](const StartupOptions& o) { return o.net_delay_ms == 0; }},
        {"connect and callsign", {"--connect", "host:7", "--callsign", "Ace"},
         [](const StartupOptions& o) { return o.connect_address == "host:7" && o.callsign == "Ace" && o.callsign_given; }},
        {"callsign default", {}, [](const StartupOptions& o) { return o.callsign == "Pilot" && !o.callsign_given; }},
        {"no update check", {"--no-update-check"}, [](const StartupOptions& o) { return o.no_update_check; }},
        {"ships preview", {"--ships-preview", "out"},
         [](const StartupOptions& o) { return o.ships_preview_dir == "out" && o.no_launcher; }},
        {"location values skipped", {"--home", "h", "--data", "d", "--lang-data", "es=x", "--portable"},
         [](const StartupOptions& o) { return o.kept_argc == 1; }},
        {"harness switches left alone", {"--seed=4", "--max-frames=9", "--frame-digest=f"},
         [](const StartupOptions& o) { return o.kept_argc == 1; }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Options o = options(c.args);
        EXPECT_FALSE(o.pass.warning);
        EXPECT_TRUE(c.check(o.options));
    }
}

TEST(OptionPass, MissingValuesStopStartUp) {
    const struct {
        std::vector<const char*> args;
        const char* warning;
    } kCases[] = {
        {{"--connect"}, "--connect needs a value"},
        {{"--callsign"}, "--callsign needs a value"},
        {{"--net-delay"}, "--net-delay needs a value in milliseconds (round trip)"},
        {{"--ships-preview"}, "--ships-preview needs a folder"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.warning);
        const Options o = options(c.args);
        ASSERT_TRUE(o.pass.warning);
        EXPECT_EQ(*o.pass.warning, c.warning);
    }
}

TEST(OptionPass, KeptArgumentsAndRequests) {
    const Options o = options({"--unknown", "TESS.TRE", "-H", "--gpu-debug", "--perf-log", "--input-diagnostics"});
    EXPECT_EQ(kept(o.options), (std::vector<std::string>{"voidhauler", "--unknown", "TESS.TRE", "-H"}));
    EXPECT_EQ(o.options.kept_argc, 4);
    EXPECT_EQ(o.options.kept_argv, o.options.kept_arguments.data());
    EXPECT_TRUE(o.pass.requests.gpu_debug);
    EXPECT_TRUE(o.pass.requests.perf_log);
    EXPECT_TRUE(o.pass.requests.input_diagnostics);
}

TEST(OptionPass, MaxFrames) {
    const auto frames = [](std::vector<const char*> args) {
        const auto argv = argv_of(std::move(args));
        return max_frames_switch(static_cast<int>(argv.size()), argv.data());
    };
    EXPECT_EQ(frames({"--max-frames=12"}), 12u);
    EXPECT_EQ(frames({"--max-frames=3", "--max-frames=5"}), 5u);
    EXPECT_EQ(frames({"--max-frames="}), std::nullopt);
    EXPECT_EQ(frames({"--max-frames=x"}), std::nullopt);
    EXPECT_EQ(frames({}), std::nullopt);
}

TEST(Usage, TextMatchesTheGoldenCopy) {
    const char* source = std::getenv("VOIDHAUL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/tests/app/golden/client_usage.txt");
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(client_usage_text("TEST"), golden.str());
}

}  // namespace
}  // namespace voidhaul::app
