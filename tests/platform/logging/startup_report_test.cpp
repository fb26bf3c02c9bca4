#include "platform/logging/startup_report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/logging/log_gates.h"
#include "platform/logging/session_log.h"
#include "support/env_guard.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul::client_log {
namespace {

std::string body(const std::string& line) { return line.size() > 24 ? line.substr(24) : line; }

// A stand-in SDL for the report hooks.
struct FakeSdl {
    static inline const char* error = nullptr;
    static inline const char* driver = nullptr;
    static inline std::vector<const char*> drivers;
    static inline bool video = false;
    static inline bool box_works = true;
    static inline std::vector<std::string> boxes;
    static inline std::vector<SDL_Window*> box_windows;

    static void install() {
        ReportHooks hooks;
        hooks.last_error = [] { return error; };
        hooks.video_running = [] { return video; };
        hooks.current_video_driver = [] { return driver; };
        hooks.video_driver_count = [] { return static_cast<int>(drivers.size()); };
        hooks.video_driver = [](int i) { return drivers[static_cast<std::size_t>(i)]; };
        hooks.show_error_box = [](const char* title, const char* text, SDL_Window* window) {
            EXPECT_STREQ(title, "Voidhauler");
            boxes.emplace_back(text);
            box_windows.push_back(window);
            return box_works;
        };
        set_report_hooks(hooks);
    }
};

TEST(StartupReport, SummaryAndLocationTexts) {
    StartupFailure open;
    open.what = "the window could not be created";
    open.sdl_error = "No available video device";
    open.video_driver = "x11";
    open.video_drivers = {"x11", "wayland", "offscreen", "dummy"};
    open.log_path = "/h/logs/voidhauler_20260307_210405.log";
    open.logs_folder = "/h/logs";

    StartupFailure bare;
    bare.what = "the graphics device could not be created";
    bare.video_drivers = {"", ""};
    bare.logs_folder = "logs";

    StartupFailure unwritable = bare;
    unwritable.logs_folder = "/h/logs";
    unwritable.log_open_error = "the logs folder /h/logs cannot be written (Not a directory)";

    StartupFailure nothing = bare;
    nothing.logs_folder.clear();

    StartupFailure data = open;
    data.what = "the game archive lacks the interface files";
    data.sdl_error = "OPTSHPS.PAK not found";
    data.video = false;

    const struct {
        const char* name;
        const StartupFailure& failure;
        const char* line;
        const char* location;
    } kCases[] = {
        {"open log", open,
         "startup failed: the window could not be created: No available video device (video driver x11, "
         "available x11, wayland, offscreen, dummy)",
         "The log of this session is:\n/h/logs/voidhauler_20260307_210405.log"},
        {"no sdl error, no driver", bare,
         "startup failed: the graphics device could not be created (video driver (none), available none)",
         "No log file could be written to logs."},
        {"both folders unwritable", unwritable,
         "startup failed: the graphics device could not be created (video driver (none), available none)",
         "No log file could be written to /h/logs (the logs folder /h/logs cannot be written (Not a directory))."},
        {"game data, no drivers", data, "startup failed: the game archive lacks the interface files: OPTSHPS.PAK not found",
         "The log of this session is:\n/h/logs/voidhauler_20260307_210405.log"},
        {"no folder known", nothing,
         "startup failed: the graphics device could not be created (video driver (none), available none)",
         "No log file could be written."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(startup_failure_log_line(c.failure), c.line);
        EXPECT_EQ(startup_failure_log_location(c.failure), c.location);
    }

    EXPECT_EQ(startup_failure_box_text(bare),
              "Voidhauler could not start: the graphics device could not be created.\n\n"
              "No log file could be written to logs.");
    StartupFailure advised = bare;
    advised.detail = "Update the graphics driver.";
    EXPECT_EQ(startup_failure_box_text(advised),
              "Voidhauler could not start: the graphics device could not be created.\n\n"
              "Update the graphics driver.\n\nNo log file could be written to logs.");
}

TEST(StartupReport, WindowFailureWithOpenLog) {
    test::TempHome home;
    test::LogCapture console;
    install_session_file_logging(home.home());
    const std::string path = session_log_path();
    FakeSdl::error = "No available video device";
    FakeSdl::driver = "x11";
    FakeSdl::drivers = {"x11", nullptr, "dummy"};
    FakeSdl::install();

    testing::internal::CaptureStderr();
    report_startup_failure("the window could not be created", nullptr, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();

    const std::string summary =
        "startup failed: the window could not be created: No available video device (video driver x11, "
        "available x11, dummy)";
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(body(console.lines()[1]), "ERROR   [engine      ] " + summary);
    EXPECT_EQ(err, "voidhauler: " + summary + ". The log of this session is: " + path + "\n");
    ASSERT_EQ(FakeSdl::boxes.size(), 1u);
    EXPECT_EQ(FakeSdl::boxes[0],
              "Voidhauler could not start: the window could not be created.\n\nNo available video device\n\n"
              "The log of this session is:\n" + path);
    // The line is already in the file.
    EXPECT_NE(test::read_file(path).find("ERROR   [engine      ] " + summary + "\n"), std::string::npos);
}

TEST(StartupReport, BeforeTheSessionLogAndWithoutABox) {
    test::TempHome home;
    FakeSdl::error = nullptr;
    FakeSdl::driver = nullptr;
    FakeSdl::drivers = {};
    FakeSdl::box_works = false;
    FakeSdl::install();
    test::LogCapture console;
    testing::internal::CaptureStderr();
    report_startup_failure("the render target could not be created", "Try the software renderer.", nullptr);
    const std::string err = testing::internal::GetCapturedStderr();

    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(body(console.lines()[0]),
              "ERROR   [engine      ] startup failed: the render target could not be created (video driver (none), "
              "available none)");
    EXPECT_EQ(err,
              "voidhauler: startup failed: the render target could not be created (video driver (none), available "
              "none). No log file could be written to logs.\n"
              "voidhauler: Try the software renderer.\n"
              "voidhauler: no message box could be shown: \n");
    ASSERT_EQ(FakeSdl::boxes.size(), 1u);
    EXPECT_EQ(FakeSdl::boxes[0],
              "Voidhauler could not start: the render target could not be created.\n\nTry the software renderer.\n\n"
              "No log file could be written to logs.");
}

TEST(StartupReport, NoBoxHookStillLogsAndWritesStderr) {
    test::TempHome home;
    set_report_hooks({});
    test::LogCapture console;
    testing::internal::CaptureStderr();
    report_startup_failure("the window could not be created", nullptr, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(err.find("voidhauler: startup failed: the window could not be created"), 0u);
    EXPECT_EQ(err.find("no message box"), std::string::npos);
}

TEST(FatalReport, OnlyTheFirstCallReports) {
    test::TempHome home;
    FakeSdl::video = true;
    FakeSdl::box_works = true;
    FakeSdl::install();
    test::LogCapture console;
    report_fatal_error("first");
    report_fatal_error("second");
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(body(console.lines()[0]), "ERROR   [engine      ] fatal error, the game stops: first");
    ASSERT_EQ(FakeSdl::boxes.size(), 1u);
    EXPECT_EQ(FakeSdl::boxes[0], "Voidhauler stopped because of an error:\n\nfirst\n\nThe log of this session is:\nlogs");
    EXPECT_EQ(FakeSdl::box_windows[0], nullptr);
}

TEST(FatalReport, WithoutVideoNoBox) {
    test::TempHome home;
    FakeSdl::video = false;
    FakeSdl::install();
    test::LogCapture console;
    const std::string long_message(5000, 'x');
    report_fatal_error(long_message.c_str());
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(body(console.lines()[0]).size(), std::string("ERROR   [engine      ] ").size() + 1023);
    EXPECT_TRUE(FakeSdl::boxes.empty());
}

TEST(FatalReport, BothReportsPassThePauseGate) {
    test::TempHome home;
    set_report_hooks({});
    struct PauseReset {
        ~PauseReset() { g_bPaused = false; }
    } reset;
    g_bPaused = true;
    test::LogCapture console;
    testing::internal::CaptureStderr();
    report_startup_failure("the window could not be created", nullptr, nullptr);
    report_fatal_error("device lost");
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(body(console.lines()[0]).rfind("ERROR   [engine      ] startup failed: ", 0), 0u);
    EXPECT_EQ(body(console.lines()[1]), "ERROR   [engine      ] fatal error, the game stops: device lost");
}

struct NotAStdException {};

TEST(TerminateHandlerDeathTest, ReportsTheExceptionInFlightAndAborts) {
    test::TempHome home;
    EXPECT_EXIT(
        {
            install_terminate_handler();
            try {
                throw NotAStdException{};
            } catch (...) {
                std::terminate();
            }
        },
        testing::KilledBySignal(SIGABRT),
        R"(ERROR   \[engine      \] fatal error, the game stops: uncaught exception that is not a std::exception)");
    EXPECT_EXIT(
        {
            install_terminate_handler();
            try {
                throw std::runtime_error("archive gone");
            } catch (...) {
                std::terminate();
            }
        },
        testing::KilledBySignal(SIGABRT), R"(fatal error, the game stops: uncaught exception: archive gone)");
    EXPECT_EXIT(
        {
            install_terminate_handler();
            std::terminate();
        },
        testing::KilledBySignal(SIGABRT), R"(fatal error, the game stops: std::terminate without an active exception)");
}

}  // namespace
}  // namespace voidhaul::client_log
