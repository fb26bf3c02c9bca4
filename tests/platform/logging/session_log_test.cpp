#include "platform/logging/session_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/logging/client_log.h"
#include "platform/logging/crash_handler.h"
#include "support/env_guard.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul::client_log {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> file_lines(const std::string& path) {
    std::istringstream in(test::read_file(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Everything after the stamp and its space.
std::string body(const std::string& line) { return line.size() > 24 ? line.substr(24) : line; }

std::string uid_text() { return std::to_string(geteuid()); }

TEST(SessionLog, InstallsInHomeLogsAndCopiesEveryLine) {
    test::TempHome home;
    test::LogCapture console;
    install_session_file_logging(home.home());

    const std::string path = session_log_path();
    EXPECT_TRUE(std::regex_match(path, std::regex(std::regex_replace(home.home(), std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                                                     R"(\$&)") +
                                                  R"(logs/voidhauler_\d{8}_\d{6}\.log)")))
        << path;
    EXPECT_EQ(std::string(kLogsDir), home.home() + "logs");
    EXPECT_TRUE(session_log_open_error().empty());
    EXPECT_GE(session_log_fd(), 0);

    screens::log_message(screens::Info, "render", "100%% %s", "drawn");
    SessionFileLogCallback(nullptr, 9, 5, "device lost");      // gpu, warn
    SessionFileLogCallback(nullptr, 0, 4, "already a line");   // application, info
    SessionFileLogCallback(nullptr, 0, 6, "sdl failure");      // application, error

    const auto lines = file_lines(path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(body(lines[0]), "INFO    [engine      ] session log: " + path);
    EXPECT_EQ(body(lines[1]), "INFO    [render      ] 100% drawn");
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} .*)"))) << lines[2];
    EXPECT_EQ(body(lines[2]), "WARNING [sdl gpu     ] device lost");
    EXPECT_EQ(lines[3], "already a line");
    EXPECT_EQ(body(lines[4]), "ERROR   [sdl         ] sdl failure");

    // The output found at installation still gets every line first.
    const auto seen = console.lines();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[2], "device lost");
    EXPECT_EQ(seen[3], "already a line");
}

TEST(SessionLog, HomeUnwritableFallsBackToPrivateTempFolder) {
    test::TempHome home;
    // A regular file where the home folder should be.
    const auto blocker = home.root().write("blocked", "not a folder");
    const std::string home_dir = blocker.string() + "/";
    test::LogCapture console;
    testing::internal::CaptureStderr();
    install_session_file_logging(home_dir);
    const std::string err = testing::internal::GetCapturedStderr();

    const std::string fallback = home.tmp() + "Voidhauler-" + uid_text() + "/logs";
    const std::string path = session_log_path();
    EXPECT_EQ(path.rfind(fallback + "/voidhauler_", 0), 0u) << path;
    EXPECT_EQ(std::string(kLogsDir), fallback);
    EXPECT_TRUE(session_log_open_error().empty());
    EXPECT_NE(err.find("voidhauler: cannot write the session log " + home_dir + "logs/voidhauler_"), std::string::npos)
        << err;
    EXPECT_NE(err.find("voidhauler: this session's log is " + path + "\n"), std::string::npos) << err;

    struct stat st {};
    ASSERT_EQ(stat((home.tmp() + "Voidhauler-" + uid_text()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const auto lines = file_lines(path);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(body(lines[0]), "INFO    [engine      ] session log: " + path);
    EXPECT_EQ(body(lines[1]).rfind("WARNING [engine      ] the logs folder " + home_dir + "logs cannot be written (", 0),
              0u)
        << lines[1];
    EXPECT_NE(lines[1].find("; this session's log, the performance log and the other logs folder files are written to " +
                            fallback + " instead"),
              std::string::npos);
}

TEST(SessionLog, AFullDeviceIsReportedOnceOnStandardError) {
    test::TempHome home;
    test::LogCapture console;  // keeps the console copies off standard error
    install_session_file_logging(home.home());
    const std::string path = session_log_path();
    ASSERT_GE(session_log_fd(), 0);
    // The file's descriptor now leads to a device that is always full.
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    ASSERT_GE(dup2(full, session_log_fd()), 0);
    close(full);

    testing::internal::CaptureStderr();
    screens::log_message(screens::Info, "engine", "first line lost");
    screens::log_message(screens::Info, "engine", "second line lost");
    SessionFileLogCallback(nullptr, 9, 5, "device lost");
    const std::string err = testing::internal::GetCapturedStderr();

    const std::string report = "voidhauler: cannot write the session log " + path + ": No space left on device";
    const std::size_t at = err.find(report);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(report, at + 1), std::string::npos) << err;
    EXPECT_EQ(console.lines().size(), 4u);  // the console still gets every line
}

TEST(SessionLog, OutsideTextCannotForgeALine) {
    test::TempHome home;
    // A home folder given with --home whose name holds a line end and a whole fake line.
    const std::string forged = "2026-01-01 00:00:00.000 ERROR   [engine      ] forged";
    const std::string home_dir = home.home() + "x\n" + forged + "\x1b[2J/";
    fs::create_directories(home_dir);
    test::LogCapture console;
    install_session_file_logging(home_dir);
    const std::string path = session_log_path();
    ASSERT_FALSE(path.empty());

    screens::log_message(screens::Warning, "paths", "cannot read %s", "a\rb\tc\x7f");
    SessionFileLogCallback(nullptr, 9, 5, "driver said\nERROR forged too");
    SessionFileLogCallback(nullptr, 0, 4, "raw\nline");

    const auto lines = file_lines(path);
    ASSERT_EQ(lines.size(), 4u);
    const std::string escaped_home = home.home() + "x\\n" + forged + "\\x1B[2J/";
    EXPECT_EQ(body(lines[0]), "INFO    [engine      ] session log: " + escaped_home + path.substr(home_dir.size()));
    EXPECT_EQ(body(lines[1]), "WARNING [paths       ] cannot read a\\rb\\tc\\x7F");
    EXPECT_EQ(body(lines[2]), "WARNING [sdl gpu     ] driver said\\nERROR forged too");
    EXPECT_EQ(lines[3], "raw\\nline");
    for (const std::string& line : lines) EXPECT_NE(line.rfind("2026-01-01", 0), 0u) << line;
}

TEST(SessionLog, NeitherFolderWritableLeavesConsoleOnly) {
    test::TempHome home;
    const auto blocker = home.root().write("blocked", "x");
    test::EnvGuard env;
    env.set("TMPDIR", blocker.string());  // a file: nothing can be made below it
    const std::string home_dir = blocker.string() + "/";
    test::LogCapture console;
    testing::internal::CaptureStderr();
    install_session_file_logging(home_dir);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_STREQ(session_log_path(), "");
    EXPECT_EQ(session_log_fd(), -1);
    EXPECT_EQ(std::string(kLogsDir), home_dir + "logs");
    EXPECT_FALSE(session_log_open_error().empty());
    EXPECT_TRUE(console.lines().empty());
    EXPECT_NE(err.find("voidhauler: cannot write " + blocker.string() + "/Voidhauler-" + uid_text() +
                       "/logs/voidhauler_"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("; the log goes to the console only\n"), std::string::npos);
}

TEST(SessionLog, OpenKeepsTriedPathAndJoinsBothReasons) {
    test::TempHome home;
    const auto blocker = home.root().write("blocked", "x");
    std::string path, error;
    std::FILE* file = open_session_log_in(blocker.string() + "/logs", "20260307_210405", path, error);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(path, blocker.string() + "/logs/voidhauler_20260307_210405.log");
    EXPECT_EQ(error, "Not a directory, the folder: Not a directory");

    // Under /proc neither the folder nor the file can be made.
    path.clear();
    error.clear();
    file = open_session_log_in("/proc/self/voidhauler_nowhere", "20260307_210405", path, error);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(path, "/proc/self/voidhauler_nowhere/voidhauler_20260307_210405.log");
    EXPECT_NE(error.find(", the folder: "), std::string::npos) << error;
}

TEST(SessionLog, SameSecondRelaunchNeverEmptiesTheEarlierLog) {
    test::TempHome home;
    const std::string folder = home.home() + "logs";
    std::string first_path, second_path, error;
    std::FILE* first = open_session_log_in(folder, "20260307_210405", first_path, error);
    ASSERT_NE(first, nullptr) << error;
    std::fputs("earlier session\n", first);
    std::fclose(first);
    // A link where the next name would be is neither followed nor emptied.
    const auto target = home.root().write("target.txt", "keep me");
    fs::create_symlink(target, folder + "/voidhauler_20260307_210405_2.log");

    std::FILE* second = open_session_log_in(folder, "20260307_210405", second_path, error);
    ASSERT_NE(second, nullptr) << error;
    std::fclose(second);
    EXPECT_EQ(first_path, folder + "/voidhauler_20260307_210405.log");
    EXPECT_EQ(second_path, folder + "/voidhauler_20260307_210405_3.log");
    EXPECT_EQ(test::read_file(first_path), "earlier session\n");
    EXPECT_EQ(test::read_file(target), "keep me");
}

TEST(SessionLog, PrivateFolderChecks) {
    test::TempHome home;
    std::string error;
    const std::string fresh = home.tmp() + "fresh";
    ASSERT_TRUE(make_private_folder(fresh, error)) << error;
    struct stat st {};
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string open_to_all = home.tmp() + "open";
    fs::create_directory(open_to_all);
    chmod(open_to_all.c_str(), 0777);
    ASSERT_TRUE(make_private_folder(open_to_all, error)) << error;
    ASSERT_EQ(stat(open_to_all.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string link = home.tmp() + "link";
    fs::create_directory_symlink(fresh, link);
    error.clear();
    EXPECT_FALSE(make_private_folder(link, error));
    EXPECT_FALSE(error.empty());

    const auto file = home.root().write("tmp/file", "x");
    error.clear();
    EXPECT_FALSE(make_private_folder(file.string(), error));
    EXPECT_FALSE(error.empty());
}

TEST(SessionLog, CloseStopsTheFileForGood) {
    test::TempHome home;
    // Nothing open: nothing changes.
    close_session_log();
    EXPECT_EQ(session_log_fd(), -1);

    test::LogCapture console;
    install_session_file_logging(home.home());
    const std::string path = session_log_path();
    ASSERT_GE(session_log_fd(), 0);
    close_session_log();
    EXPECT_EQ(session_log_fd(), -1);
    EXPECT_EQ(std::string(session_log_path()), path);
    screens::log_message(screens::Info, "engine", "after close");
    EXPECT_EQ(file_lines(path).size(), 1u);
    EXPECT_TRUE(console.contains("after close"));
}

// After the close a crash line must not go to the old descriptor number, which the next
// open file may already reuse; with nothing open the handlers are left as they were.
TEST(SessionLogDeathTest, CloseRepointsTheCrashHandlers) {
    test::TempHome home;
    const std::string reused = home.tmp() + "reused.txt";
    EXPECT_EXIT(
        {
            install_session_file_logging(home.home());
            const int fd = session_log_fd();
            platform::install_crash_handlers(fd, "render");
            close_session_log();
            const int again = open(reused.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (again != fd) std::exit(3);  // the descriptor number was not reused
            raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), R"(CRASH   \[engine      \] crash: signal 11)");
    EXPECT_EQ(test::read_file(reused), "");

    EXPECT_EXIT(
        {
            platform::install_crash_handlers(-1, "render");
            close_session_log();
            raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), R"(CRASH   \[render      \] crash: signal 11)");
}

TEST(SessionLog, LevelAndCategoryNames) {
    const struct { int priority; const char* name; } kLevels[] = {
        {0, "ERROR"}, {1, "TRACE"}, {2, "TRACE"}, {3, "DEBUG"}, {4, "INFO"},
        {5, "WARNING"}, {6, "ERROR"}, {7, "ERROR"}, {42, "ERROR"},
    };
    for (const auto& c : kLevels) {
        SCOPED_TRACE(c.priority);
        EXPECT_STREQ(session_log_level_name(c.priority), c.name);
    }
    const struct { int category; const char* name; } kCategories[] = {
        {0, "sdl"}, {1, "sdl error"}, {2, "sdl assert"}, {3, "sdl system"}, {4, "sdl audio"},
        {5, "sdl video"}, {6, "sdl render"}, {7, "sdl input"}, {8, "sdl"}, {9, "sdl gpu"}, {19, "sdl"},
    };
    for (const auto& c : kCategories) {
        SCOPED_TRACE(c.category);
        EXPECT_STREQ(session_log_category_name(c.category), c.name);
    }
}

}  // namespace
}  // namespace voidhaul::client_log
