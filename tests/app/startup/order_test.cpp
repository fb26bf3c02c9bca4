// The client's start-up order for the lowest layers, run in a temporary home: crash
// handlers, open-file limit, locations, session log, crash handlers on the log, simulation
// sink, READMEs and the locations report, then the later folders of the home skeleton.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/sim_log_sink.h"
#include "mods/home_mod_folders.h"
#include "platform/logging/client_log.h"
#include "platform/logging/crash_handler.h"
#include "platform/locations/home_folders.h"
#include "platform/os/open_file_limit.h"
#include "platform/locations/paths.h"
#include "platform/locations/runtime_paths.h"
#include "platform/logging/session_log.h"
#include "platform/logging/startup_report.h"
#include "sim/log.h"
#include "support/env_guard.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string body(const std::string& line) { return line.size() > 24 ? line.substr(24) : line; }

// The one session log in the folder.
std::string only_log_in(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) found.push_back(entry.path().string());
    return found.size() == 1 ? found[0] : std::string();
}

void run_startup(const std::string& program_dir) {
    client_log::install_terminate_handler();
    platform::install_crash_handlers(-1, "engine");

    // Arguments and paths.
    const platform::OpenFileLimitResult limit = platform::raise_open_file_limit();
    screens::log_message(screens::Info, "engine", "%s", platform::describe_open_file_limit(limit).c_str());
    platform::detail::init_locations_with_program_dir(platform::StartupLocations{}, program_dir);
    client_log::InstallSessionFileLogging();
    platform::install_crash_handlers(client_log::session_log_fd(), "engine");
    client_log::install_sim_log_sink();

    // Window and device.
    const std::string home = platform::home_dir();
    home_folders::ensure_root_readme(home);
    if (!platform::same_dir(home, platform::program_dir())) {
        home_folders::ensure_program_folder_note(platform::program_dir(), home);
    }
    for (const std::string& line : platform::describe_locations(0)) {
        screens::log_message(screens::Info, "paths", "%s", line.c_str());
    }

    // Audio and session, archive and tables, then the rest of the skeleton.
    home_folders::ensure_home_skeleton(home);

    sim::log_message(sim::LogSeverity::kWarning, "sim", "%s", "simulation ready");
}

TEST(StartupOrder, SessionLogHoldsTheStartupLines) {
    test::TempHome env;
    const std::string program = env.tmp() + "program/";
    fs::create_directories(program);
    test::LogCapture console;
    run_startup(program);

    // The per-user folder is the home: XDG_DATA_HOME/Voidhauler/.
    const std::string home = platform::home_dir();
    EXPECT_EQ(home, env.data_home() + "Voidhauler/");
    const std::string path = client_log::session_log_path();
    EXPECT_TRUE(std::regex_match(path.substr(home.size()), std::regex(R"(logs/voidhauler_\d{8}_\d{6}\.log)"))) << path;
    EXPECT_EQ(path, only_log_in(home + "logs"));
    EXPECT_EQ(std::string(client_log::kLogsDir), home + "logs");

    const auto lines = lines_of(test::read_file(path));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(body(lines[0]), "INFO    [engine      ] session log: " + path);
    // The open-file limit line came before the file existed: console only.
    EXPECT_TRUE(console.contains("open file limit: soft "));
    EXPECT_EQ(test::read_file(path).find("open file limit: soft "), std::string::npos);

    const std::vector<std::string> report = platform::describe_locations(0);
    ASSERT_FALSE(report.empty());
    std::vector<std::string> logged_paths;
    for (const std::string& line : lines) {
        if (body(line).rfind("INFO    [paths       ] ", 0) == 0) logged_paths.push_back(body(line).substr(23));
    }
    EXPECT_EQ(logged_paths, report);
    EXPECT_EQ(logged_paths[0], "program folder: " + program);
    EXPECT_EQ(body(lines.back()), "WARNING [sim         ] simulation ready");

    // The skeleton and the program folder note.
    EXPECT_EQ(test::read_file(home + "README.txt"), home_folders::home_readme_text());
    EXPECT_EQ(test::read_file(program + "README.txt"), home_folders::program_folder_note_text(home));
    for (const char* folder : {"savegame", "alpha", "content/tess", "content/vf", "content/i18n", "content/wingmen",
                               "content/mods/packs", "content/mods/universe", "content/mods/init"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::is_directory(home + folder));
    }
    EXPECT_TRUE(fs::is_regular_file(home + "content/wingmen/callsigns.json"));
}

TEST(StartupOrderDeathTest, CrashLineLandsAtTheEndOfTheSessionLog) {
    test::TempHome env;
    const std::string program = env.tmp() + "program/";
    fs::create_directories(program);
    const std::string logs = env.data_home() + "Voidhauler/logs";
    EXPECT_EXIT(
        {
            run_startup(program);
            raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), R"(CRASH   \[engine      \] crash: signal 11 \(SIGSEGV\))");
    const std::string path = only_log_in(logs);
    ASSERT_FALSE(path.empty());
    const auto lines = lines_of(test::read_file(path));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(body(lines[0]), "INFO    [engine      ] session log: " + path);
    EXPECT_EQ(body(lines[lines.size() - 2]), "WARNING [sim         ] simulation ready");
    EXPECT_EQ(lines.back().rfind("CRASH   [engine      ] crash: signal 11 (SIGSEGV)", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("; the game stops"), std::string::npos);
}

}  // namespace
}  // namespace voidhaul
