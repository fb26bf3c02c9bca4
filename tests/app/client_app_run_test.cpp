// Every road of ClientApp::run, headless: the launcher decision, the launcher's answers, the
// mode-select splash and the exit status, on a synthetic data folder in a temporary home.
#include "app/client_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/synthetic_run.h"
#include "fixtures/game_data_writer.h"
#include "launcher/launcher_screen.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/window.h"
#include "platform/os/stand_in_journal.h"
#include "screens/front/screens.h"
#include "platform/sdl/clock.h"
#include "support/client_env.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

enum class Data { none, base, both };

struct RunCase {
    const char* name;
    Data data = Data::base;
    std::vector<std::string> args;
    std::string ini;  // settings file text
    std::optional<std::string> skip_launcher_env;
    std::optional<std::string> skip_mode_select_env;
    bool shift = false;
    std::optional<int> launcher_answer;
    bool splash_closes = false;
    // Expected.
    int status = 0;
    bool launcher_runs = false;
    bool splash_runs = false;
    bool frames_run = false;
    const char* log_line = nullptr;
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

const RunCase kCases[] = {
    {.name = "no_launcher_without_data", .data = Data::none, .args = {"--no-launcher"}, .status = 1,
     .log_line = "no TESS.TRE found in the game data search path (see the [paths] lines above); give the "
                 "folder that holds it with --data DIR"},
    {.name = "no_launcher_without_data_in_the_expansion", .data = Data::none, .args = {"--no-launcher"},
     .ini = "GameMode=1\n", .status = 1, .log_line = "no VF.TRE found in the game data search path"},
    {.name = "a_report_switch_refuses_the_launcher_too", .data = Data::none, .args = {"--mods-report"}, .status = 1},
    {.name = "no_launcher_with_data_ignores_shift_and_setting", .args = {"--no-launcher"}, .ini = "ShowLauncher=1\n",
     .shift = true, .frames_run = true},
    {.name = "shift_shows_the_launcher_over_the_skip_request", .ini = "ShowLauncher=0\n", .skip_launcher_env = "1",
     .shift = true, .launcher_runs = true, .log_line = "the launcher screen is not built yet"},
    {.name = "launcher_switch_shows_it", .args = {"--launcher"}, .ini = "ShowLauncher=0\n", .launcher_runs = true},
    {.name = "no_data_shows_the_launcher", .data = Data::none, .launcher_runs = true},
    {.name = "empty_skip_variable_counts_as_unset", .skip_launcher_env = "", .launcher_runs = true},
    {.name = "skip_variable_skips_the_launcher", .skip_launcher_env = "1", .frames_run = true},
    {.name = "show_launcher_off_goes_to_the_game", .ini = "ShowLauncher=0\n", .frames_run = true},
    {.name = "one_positional_archive_skips_launcher_and_splash", .data = Data::both, .args = {"@data/TESS.TRE"},
     .frames_run = true},
    {.name = "one_positional_that_does_not_exist_shows_the_launcher", .args = {"@data/MISSING.TRE"},
     .launcher_runs = true},
    {.name = "two_positional_arguments_print_the_usage", .args = {"--no-launcher", "one", "two"}, .status = 1},
    {.name = "splash_only_with_both_archives", .data = Data::both, .ini = "ShowLauncher=0\n", .splash_runs = true,
     .frames_run = true},
    {.name = "no_splash_with_the_base_game_alone", .data = Data::base, .ini = "ShowLauncher=0\n", .frames_run = true},
    {.name = "no_splash_after_the_launcher_played", .data = Data::both, .launcher_answer = 0, .launcher_runs = true,
     .frames_run = true},
    {.name = "skip_mode_select_variable", .data = Data::both, .ini = "ShowLauncher=0\n", .skip_mode_select_env = "1",
     .frames_run = true},
    {.name = "closing_the_splash_ends_with_0", .data = Data::both, .ini = "ShowLauncher=0\n", .splash_closes = true,
     .splash_runs = true},
    {.name = "launcher_answer_2_relaunches_and_ends_with_0", .launcher_answer = 2, .launcher_runs = true},
    {.name = "missing_connect_value_stops_start_up", .args = {"--no-launcher", "--connect"}, .status = 1,
     .log_line = "--connect needs a value"},
    {.name = "a_refused_harness_value_stops_start_up", .args = {"--no-launcher", "--seed=70000"}, .status = 1,
     .log_line = "--seed: needs a whole number, 0 to 65535 (got \"70000\")"},
    {.name = "a_seeded_fixed_step_run_plays_its_frames", .args = {"--no-launcher", "--seed=7", "--fixed-step-ns=5000"},
     .frames_run = true, .log_line = "random sequence seeded with 7"},
};

class RunRoad : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunRoad, ExitStatusAndScreens) {
    const RunCase& c = GetParam();
    test::TempDir dir;
    test::EnvGuard env;
    test::isolate_client_environment(env, dir.dir());
    if (c.skip_launcher_env) env.set("VOIDHAUL_SKIP_LAUNCHER", *c.skip_launcher_env);
    if (c.skip_mode_select_env) env.set("VOIDHAUL_SKIP_MODE_SELECT", *c.skip_mode_select_env);

    const std::string data = dir.dir() + "data/";
    if (c.data != Data::none) fixtures::write_synthetic_game_data(data, {true, c.data == Data::both});
    std::filesystem::create_directories(dir.dir() + "home");
    if (!c.ini.empty()) std::ofstream(dir.dir() + "home/voidhauler.ini") << c.ini;
    if (c.launcher_answer) launcher::set_stand_in_answer(*c.launcher_answer);
    screens::set_mode_select_splash_stand_in_answer(c.splash_closes);

    std::vector<std::string> args = {"voidhauler", "--home", dir.dir() + "home", "--data", data};
    for (const std::string& a : c.args) args.push_back(a.rfind("@", 0) == 0 ? dir.dir() + a.substr(1) : a);
    test::Arguments arguments(args);

    test::LogCapture log;
    int frames = 0;
    int status = -1;
    {
        ClientApp app;
        app.platform.headless = true;
        app.platform.pump_events = [] {};
        app.platform.mod_state = [&c] { return c.shift ? platform::sdl::keymod::kLeftShift : std::uint16_t{0}; };
        app.platform.key_down = [](std::int32_t) { return false; };
        app.platform.mouse_buttons = [] { return 0u; };
        app.platform.poll_events = [&frames](std::vector<platform::sdl::Event>& out) {
            if (++frames == 3) out.push_back({.type = platform::sdl::EventType::Quit});
        };
        status = app.run(arguments.argc(), arguments.argv());
        if (c.frames_run) {
            EXPECT_EQ(app.window, nullptr);
        }
    }
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(stand_ins::count("launcher::run_launcher"), c.launcher_runs ? 1u : 0u);
    EXPECT_EQ(stand_ins::count("screens::run_mode_select_splash"), c.splash_runs ? 1u : 0u);
    EXPECT_EQ(frames, c.frames_run ? 3 : 0);
    if (c.log_line) {
        EXPECT_TRUE(log.contains(c.log_line)) << c.log_line;
    }
    // Both variables are gone whatever they held: a process started later decides again.
    EXPECT_EQ(std::getenv("VOIDHAUL_SKIP_LAUNCHER"), nullptr);
    EXPECT_EQ(std::getenv("VOIDHAUL_SKIP_MODE_SELECT"), nullptr);
    EXPECT_FALSE(platform::sdl::sdl_was_init());
    EXPECT_FALSE(platform::fixed_frame_clock().has_value());  // a fixed step ends with its run
    if (c.launcher_answer == 2) {
        ASSERT_EQ(app::relaunch_requests().size(), 1u);
        EXPECT_FALSE(app::relaunch_requests()[0].skip_front_screens);
        EXPECT_FALSE(app::relaunch_requests()[0].open_mod_manager);
    } else {
        EXPECT_TRUE(app::relaunch_requests().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RunRoad, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Start-up to the frame loop with the launcher shown and answering play.
std::vector<std::string> launcher_plays(std::vector<std::string> extra) {
    launcher::set_stand_in_answer(launcher::kLauncherPlay);
    extra.insert(extra.begin(), "--launcher");
    return extra;
}

struct PlayRun : test::SyntheticRun {
    PlayRun(std::vector<std::string> extra, const std::string& ini) : SyntheticRun(launcher_plays(std::move(extra)), ini) {}
};

TEST(RunLauncherPlay, TheServerSettingsJoinAndPassOnToARelaunch) {
    PlayRun run({}, "MultiplayerAddress=Example.ORG:7777\nMultiplayerCallsign=  Ace \n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.app.connect_address, "example.org:7777");
    EXPECT_EQ(run.app.callsign, "Ace");
    const std::vector<std::string>& kept = app::original_arguments();
    ASSERT_GE(kept.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(kept.end() - 4, kept.end()),
              (std::vector<std::string>{"--connect", "example.org:7777", "--callsign", "Ace"}));
}

TEST(RunLauncherPlay, AnInvalidAddressAddsNothing) {
    PlayRun run({}, "MultiplayerAddress=not an address\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.app.connect_address.empty());
    for (const std::string& a : app::original_arguments()) EXPECT_NE(a, "--connect");
}

TEST(RunLauncherPlay, TheCommandLinesConnectWinsAndKeepsItsCallsign) {
    PlayRun run({"--connect", "host.one"}, "MultiplayerAddress=example.org\nMultiplayerCallsign=Ace\n");
    EXPECT_EQ(run.app.connect_address, "host.one");
    EXPECT_EQ(run.app.callsign, "Pilot");
}

TEST(RunDeveloperSwitches, TheCommandLineWinsOverTheLaunchSettings) {
    PlayRun run({"-B7"}, "LaunchStartBaseEnabled=1\nLaunchStartBase=12\nLaunchCreditsEnabled=1\nLaunchCredits=5000\n"
                         "LaunchSkipIntro=1\n");
    EXPECT_EQ(run.app.developer_switches.start_base, 7);
    EXPECT_EQ(run.app.developer_switches.start_credits, 5000);
    EXPECT_TRUE(run.app.developer_switches.skip_intro);
}

}  // namespace
}  // namespace voidhaul
