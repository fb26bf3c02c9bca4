// The start-up phases after the window, headless, on the synthetic data set in a temporary
// home: the archive choice, the archive and table phase's failures, the canvas and letterbox
// of the uploads, and the flight trace file of the network phase.
#include "app/client_app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/synthetic_run.h"
#include "fixtures/game_data_writer.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "launcher/launcher_screen.h"
#include "net/client/flight_trace.h"
#include "platform/logging/session_log.h"
#include "support/client_env.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

namespace fs = std::filesystem;

enum class Data { none, base, both, no_interface_files };

struct PhaseCase {
    const char* name;
    Data data = Data::base;
    std::vector<std::string> args;  // "@" stands for the temporary folder
    std::string ini;
    bool launcher_plays = false;    // the launcher is shown and answers play
    bool lower_case_vf_copy = false;  // other/vf.tre, a copy of the expansion's archive
    bool folder_as_archive = false;   // other/TESS.TRE is a folder
    // Expected.
    int status = 0;
    bool frames_run = false;
    const char* log_line = nullptr;
    const char* absent_line = nullptr;
    bool usage = false;
    int game_mode = 0;
    const char* ini_line = nullptr;  // a line the settings file holds afterwards
    const char* archive = nullptr;   // the archive start-up settled on, below the folder
};

std::ostream& operator<<(std::ostream& out, const PhaseCase& c) { return out << c.name; }

const PhaseCase kCases[] = {
    {.name = "the_searched_archive_is_loaded_and_nothing_said", .args = {"--no-launcher"}, .frames_run = true,
     .absent_line = "has its own game files", .archive = "data/TESS.TRE"},
    {.name = "lower_case_vf_tre_switches_to_the_expansion_and_saves", .data = Data::both,
     .args = {"--no-launcher", "@other/vf.tre"}, .lower_case_vf_copy = true, .frames_run = true, .game_mode = 1,
     .ini_line = "GameMode=1", .archive = "other/vf.tre"},
    {.name = "tess_tre_in_the_expansion_switches_back", .data = Data::both, .args = {"@data/TESS.TRE"},
     .ini = "GameMode=1\n", .frames_run = true, .game_mode = 0, .ini_line = "GameMode=0", .archive = "data/TESS.TRE"},
    {.name = "a_missing_positional_path_falls_back_to_the_search", .args = {"@data/GONE.TRE"}, .launcher_plays = true,
     .frames_run = true, .archive = "data/TESS.TRE"},
    {.name = "two_kept_arguments_print_the_usage", .args = {"--no-launcher", "@data/TESS.TRE", "second"},
     .status = 1, .usage = true},
    {.name = "no_archive_gives_the_warning", .data = Data::none, .launcher_plays = true, .status = 1,
     .log_line = "no TESS.TRE found in the game data search path (see --help)"},
    {.name = "no_archive_of_the_expansion_names_vf_tre", .data = Data::base, .ini = "GameMode=1\n",
     .launcher_plays = true, .status = 1, .log_line = "no VF.TRE found in the game data search path (see --help)",
     .game_mode = 1},
    {.name = "an_archive_without_the_interface_files", .data = Data::no_interface_files, .args = {"--no-launcher"},
     .status = 1, .log_line = "the game archive lacks the interface files"},
    {.name = "an_unreadable_archive", .args = {"--no-launcher", "@other/TESS.TRE"}, .folder_as_archive = true,
     .status = 1, .log_line = "the game's screens could not be loaded"},
};

class StartupPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(StartupPhases, ArchiveChoiceAndTables) {
    const PhaseCase& c = GetParam();
    test::TempDir dir;
    test::EnvGuard env;
    test::isolate_client_environment(env, dir.dir());
    const std::string data = dir.dir() + "data/";
    if (c.data != Data::none) {
        fixtures::SyntheticGameData what;
        what.expansion = c.data == Data::both;
        what.interface_files = c.data != Data::no_interface_files;
        fixtures::write_synthetic_game_data(data, what);
    }
    fs::create_directories(dir.path() / "other");
    if (c.lower_case_vf_copy) fs::copy_file(data + "VF.TRE", dir.path() / "other" / "vf.tre");
    if (c.folder_as_archive) fs::create_directories(dir.path() / "other" / "TESS.TRE");
    fs::create_directories(dir.path() / "home");
    std::ofstream(dir.dir() + "home/voidhauler.ini") << c.ini;
    if (c.launcher_plays) launcher::set_stand_in_answer(launcher::kLauncherPlay);

    std::vector<std::string> args = {"voidhauler", "--home", dir.dir() + "home", "--data", data};
    if (c.launcher_plays) args.push_back("--launcher");
    for (const std::string& a : c.args) args.push_back(a.rfind("@", 0) == 0 ? dir.dir() + a.substr(1) : a);
    test::Arguments arguments(args);

    test::LogCapture log;
    int frames = 0;
    int status = -1;
    std::string archive;
    testing::internal::CaptureStdout();
    {
        ClientApp app;
        app.platform.headless = true;
        app.platform.pump_events = [] {};
        app.platform.poll_events = [&frames](std::vector<platform::sdl::Event>& out) {
            if (++frames == 2) out.push_back({.type = platform::sdl::EventType::Quit});
        };
        status = app.run(arguments.argc(), arguments.argv());
        archive = app.archive_file;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(frames, c.frames_run ? 2 : 0);
    EXPECT_EQ(g_iGameMode, c.game_mode);
    if (c.log_line) {
        EXPECT_TRUE(log.contains(c.log_line)) << c.log_line;
    }
    if (c.absent_line) {
        EXPECT_FALSE(log.contains(c.absent_line)) << c.absent_line;
    }
    EXPECT_EQ(out.find("usage: voidhauler [options]") != std::string::npos, c.usage) << out;
    if (c.ini_line) {
        const std::string ini = test::read_file(dir.path() / "home" / "voidhauler.ini");
        EXPECT_NE(ini.find(c.ini_line), std::string::npos) << ini;
    }
    if (c.archive) {
        EXPECT_EQ(archive, dir.dir() + c.archive);
    }
    g_iGameMode = 0;
}

INSTANTIATE_TEST_SUITE_P(Roads, StartupPhases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

struct StartedApp : test::SyntheticRun {
    explicit StartedApp(std::vector<std::string> extra, const std::string& ini = "")
        : SyntheticRun(no_launcher(std::move(extra)), ini) {}
    static std::vector<std::string> no_launcher(std::vector<std::string> extra) {
        extra.insert(extra.begin(), "--no-launcher");
        return extra;
    }
};

TEST(StartupUploads, AWideWindowGivesAWideCanvasAndTheLetterboxOfTheStockColumns) {
    StartedApp run({}, "Experience=Enhanced\nWindowWidth=854\nWindowHeight=480\nPixelScaler=xBRZ2x\n");
    g_iExperienceMode = 0;
    g_iPixelScaler = 0;
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.app.window_width, 854);
    EXPECT_EQ(run.app.window_height, 480);
    const app::CanvasRecord& canvas = run.app.canvas;
    EXPECT_EQ(canvas.wanted_canvas_width, 426);
    EXPECT_EQ(canvas.canvas_width, 426);
    EXPECT_EQ(canvas.canvas_offset, 53);
    EXPECT_TRUE(canvas.xbrz_on);
    EXPECT_EQ(canvas.scene_width, 426);
    EXPECT_EQ(canvas.scene_height, 200);
    EXPECT_EQ(canvas.output_width, 852);
    EXPECT_EQ(canvas.output_height, 400);
    const screens::LetterboxRect box = screens::compute_letterbox(854, 480, 852, 400);
    const double ratio = box.width / 426.0;
    EXPECT_EQ(run.app.startup_letterbox.x, box.x + std::lround(53 * ratio));
    EXPECT_EQ(run.app.startup_letterbox.width, std::lround(320 * ratio));
    EXPECT_EQ(run.app.startup_letterbox.y, box.y);
    EXPECT_EQ(run.app.startup_letterbox.height, box.height);
    EXPECT_EQ(run.app.calibration_reject_sound.data.size(), 77u);
}

TEST(StartupWindow, WithoutASavedSizeTheWindowIs640By480AndTheSizeIsKept) {
    StartedApp run({});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.app.window_width, 640);
    EXPECT_EQ(run.app.window_height, 480);
    EXPECT_EQ(g_iSavedWindowWidth, 640);
    EXPECT_EQ(g_iSavedWindowHeight, 480);
    EXPECT_EQ(run.app.canvas.canvas_width, 320);  // Classic
}

TEST(StartupNetwork, ASinglePlayerTraceIsNamedSingleplayerAndStartsWithTheHeader) {
    StartedApp run({"--flight-trace"});
    ASSERT_EQ(run.status, 0);
    std::vector<fs::path> traces;
    for (const fs::directory_entry& e : fs::directory_iterator(run.dir.path() / "home" / "logs"))
        if (e.path().filename().string().rfind("flight_trace_", 0) == 0) traces.push_back(e.path());
    ASSERT_EQ(traces.size(), 1u);
    const std::string name = traces[0].filename().string();
    const std::string prefix = "flight_trace_singleplayer_";
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    ASSERT_GT(name.size(), prefix.size() + 4);
    EXPECT_EQ(name.substr(name.size() - 4), ".csv");
    const std::string stamp = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
    const std::string text = test::read_file(traces[0]);
    EXPECT_EQ(text.substr(0, 416), client::kFlightTraceHeader);
    EXPECT_TRUE(run.log.contains("recording the cockpit camera to " + traces[0].string()));
}

TEST(StartupNetwork, ATraceFileThatCannotBeOpenedIsAWarning) {
    test::TempDir dir;
    dir.write("blocker", "a file where the logs folder would be");
    const std::string logs = dir.dir() + "blocker/logs";
    const char* previous = client_log::kLogsDir;
    client_log::kLogsDir = logs.c_str();
    test::LogCapture log;
    {
        ClientApp app;
        app.flight_trace_requested = true;
        app.startup_network();
        EXPECT_TRUE(app.flight_trace.enabled);
        EXPECT_EQ(app.flight_trace.file, nullptr);
    }
    client_log::kLogsDir = previous;
    bool warned = false;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("recording the cockpit camera"), std::string::npos) << line;
        if (line.find("WARNING") != std::string::npos && line.find("could not be opened") != std::string::npos)
            warned = true;
    }
    EXPECT_TRUE(warned);
}

TEST(StartupNetwork, AConnectAddressWithoutAPortUsesTheDefaultPort) {
    ClientApp app;
    app.connect_address = "example.invalid";
    app.startup_network();
    EXPECT_EQ(app.server_host, "example.invalid");
    EXPECT_EQ(app.server_port, 24601);
}

// The content root, the universe and the session-scope members are set once: a phase that
// runs a second time in one process is a programming error.
TEST(StartupPhasesDeathTest, ASecondRunOfAPhaseAborts) {
    test::TempDir dir;
    EXPECT_DEATH(
        {
            ClientApp app;
            app.platform.headless = true;
            app.home_folder = dir.dir();
            app.archive_file = dir.dir() + "missing/TESS.TRE";
            (void)app.startup_archive_and_tables();
            (void)app.startup_archive_and_tables();
        },
        "late-bound member bound twice");
    EXPECT_DEATH(
        {
            ClientApp app;
            app.platform.headless = true;
            app.home_folder = dir.dir();
            app::StartupLocals locals;
            (void)app.startup_audio_and_session_prep(locals);
            (void)app.startup_audio_and_session_prep(locals);
        },
        "late-bound member bound twice");
}

TEST(StartupPhases, TheJoinPasswordReachesNoLogLine) {
    test::TempDir dir;
    test::EnvGuard env;
    test::isolate_client_environment(env, dir.dir());
    env.set("VOIDHAULER_JOIN_PASSWORD", "pw-3f9c1e");
    fixtures::write_synthetic_game_data(dir.dir() + "data/");
    test::Arguments arguments({"voidhauler", "--home", dir.dir() + "home", "--data", dir.dir() + "data/",
                               "--no-launcher", "--connect", "example.invalid:24602", "--callsign", "Ace",
                               "--flight-trace"});
    test::LogCapture log;
    int status = -1;
    {
        ClientApp app;
        app.platform.headless = true;
        app.platform.pump_events = [] {};
        app.platform.poll_events = [](std::vector<platform::sdl::Event>& out) {
            out.push_back({.type = platform::sdl::EventType::Quit});
        };
        status = app.run(arguments.argc(), arguments.argv());
        EXPECT_EQ(app.server_host, "example.invalid");
        EXPECT_EQ(app.server_port, 24602);
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(log.contains("flight_trace_Ace_"));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("pw-3f9c1e"), std::string::npos) << line;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir.path() / "home")) {
        if (!e.is_regular_file()) continue;
        EXPECT_EQ(test::read_file(e.path()).find("pw-3f9c1e"), std::string::npos) << e.path();
    }
}

}  // namespace
}  // namespace voidhaul
