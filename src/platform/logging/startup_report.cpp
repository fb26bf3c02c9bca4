#include "platform/logging/startup_report.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/logging/client_log.h"
#include "platform/logging/log_output.h"
#include "platform/logging/session_log.h"

namespace voidhaul::client_log {
namespace {

ReportHooks g_hooks;

std::string hook_text(const char* (*hook)()) {
    const char* text = hook ? hook() : nullptr;
    return text ? text : "";
}

// An ERROR line of category "engine" straight to the log output, past the log call's gates.
void log_error_line(const char* message) {
    char stamp[64];
    screens::log_time_stamp(stamp, sizeof stamp);
    char line[screens::kLogMessageBytes + 128];
    screens::format_log_line(line, sizeof line, stamp, screens::Error, "engine", message);
    platform::write_log_line(line);
}

void flush_outputs() {
    flush_session_log();
    std::fflush(stdout);
    std::fflush(stderr);
}

[[noreturn]] void terminate_handler() {
    const char* message = "std::terminate without an active exception";
    std::string text;
    if (const std::exception_ptr in_flight = std::current_exception()) {
        try {
            std::rethrow_exception(in_flight);
        } catch (const std::exception& e) {
            text = std::string("uncaught exception: ") + e.what();
            message = text.c_str();
        } catch (...) {
            message = "uncaught exception that is not a std::exception";
        }
    }
    report_fatal_error(message);
    std::abort();
}

}  // namespace

void set_report_hooks(const ReportHooks& hooks) { g_hooks = hooks; }
const ReportHooks& report_hooks() { return g_hooks; }

std::string startup_failure_log_line(const StartupFailure& f) {
    std::string line = "startup failed: " + f.what;
    if (!f.sdl_error.empty()) line += ": " + f.sdl_error;
    if (!f.video) return line;
    std::string available;
    for (const std::string& name : f.video_drivers) {
        if (name.empty()) continue;
        if (!available.empty()) available += ", ";
        available += name;
    }
    line += " (video driver " + (f.video_driver.empty() ? std::string("(none)") : f.video_driver) +
            ", available " + (available.empty() ? std::string("none") : available) + ")";
    return line;
}

std::string startup_failure_log_location(const StartupFailure& f) {
    if (!f.log_path.empty()) return "The log of this session is:\n" + f.log_path;
    std::string text = "No log file could be written";
    if (!f.logs_folder.empty()) text += " to " + f.logs_folder;
    if (!f.log_open_error.empty()) text += " (" + f.log_open_error + ")";
    return text + ".";
}

std::string startup_failure_box_text(const StartupFailure& f) {
    std::string text = "Voidhauler could not start: " + f.what + ".";
    if (!f.sdl_error.empty()) text += "\n\n" + f.sdl_error;
    if (!f.detail.empty()) text += "\n\n" + f.detail;
    return text + "\n\n" + startup_failure_log_location(f);
}

void report_startup_failure(const char* what, const char* detail, SDL_Window* window, bool video) {
    StartupFailure f;
    f.video = video;
    f.sdl_error = hook_text(g_hooks.last_error);  // before anything can change SDL's error
    f.what = what ? what : "";
    f.detail = detail ? detail : "";
    f.video_driver = hook_text(g_hooks.current_video_driver);
    const int count = g_hooks.video_driver_count && g_hooks.video_driver ? g_hooks.video_driver_count() : 0;
    for (int i = 0; i < count; ++i) {
        if (const char* name = g_hooks.video_driver(i)) f.video_drivers.emplace_back(name);
    }
    f.log_path = session_log_path();
    f.logs_folder = kLogsDir ? kLogsDir : "";
    f.log_open_error = session_log_open_error();

    const std::string summary = startup_failure_log_line(f);
    log_error_line(summary.c_str());
    flush_session_log();

    std::string location = startup_failure_log_location(f);
    for (char& c : location) {
        if (c == '\n') c = ' ';
    }
    const std::string stderr_line = "voidhauler: " + summary + ". " + location;
    std::fprintf(stderr, "%s\n", stderr_line.c_str());
    // Where no box can be shown (no display) the advice still reaches the terminal.
    if (!f.detail.empty()) std::fprintf(stderr, "voidhauler: %s\n", f.detail.c_str());
    std::fflush(stdout);
    std::fflush(stderr);

    if (!g_hooks.show_error_box) return;
    const std::string box = startup_failure_box_text(f);
    if (!g_hooks.show_error_box("Voidhauler", box.c_str(), window)) {
        std::fprintf(stderr, "voidhauler: no message box could be shown: %s\n", hook_text(g_hooks.last_error).c_str());
    }
}

void report_fatal_error(const char* message) {
    static bool reported = false;
    if (reported) return;
    reported = true;

    char text[screens::kLogMessageBytes];
    std::snprintf(text, sizeof text, "fatal error, the game stops: %s", message ? message : "");
    log_error_line(text);
    flush_outputs();

    if (!g_hooks.video_running || !g_hooks.video_running() || !g_hooks.show_error_box) return;
    const char* path = session_log_path();
    const std::string box = std::string("Voidhauler stopped because of an error:\n\n") + (message ? message : "") +
                            "\n\nThe log of this session is:\n" + (path[0] ? path : (kLogsDir ? kLogsDir : ""));
    g_hooks.show_error_box("Voidhauler", box.c_str(), nullptr);
}

void install_terminate_handler() { std::set_terminate(&terminate_handler); }

}  // namespace voidhaul::client_log
