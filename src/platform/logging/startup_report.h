#pragma once

#include <string>
#include <vector>

struct SDL_Window;

// The two abnormal ends of the client, reported to the log, standard error and the user:
// a start-up that cannot go on, and a fatal error (an exception escaping into main, or the
// terminate handler). Their ERROR lines bypass the log call's pause and level gates.

namespace voidhaul::client_log {

struct StartupFailure {
    std::string what;                        // short reason, lower case, no final period
    std::string sdl_error;                   // SDL's last error, "" when none
    std::string detail;                      // the caller's advice, "" when none
    std::string video_driver;                // current video driver, "" when none
    std::vector<std::string> video_drivers;  // drivers SDL was built with, in SDL's order
    std::string log_path;                    // session log path, "" when no file was opened
    std::string logs_folder;                 // kLogsDir
    std::string log_open_error;              // why the home logs folder failed, else ""
    // The video drivers tell about failures of the window and the graphics device only; a
    // failure of the game data leaves them out.
    bool video = true;
};

// The SDL calls the reports make, filled in by the client once SDL is there. A null hook
// answers "nothing": no error text, no video, no drivers, no message box.
struct ReportHooks {
    const char* (*last_error)() = nullptr;                // SDL_GetError
    bool (*video_running)() = nullptr;                    // SDL_WasInit(SDL_INIT_VIDEO)
    const char* (*current_video_driver)() = nullptr;      // SDL_GetCurrentVideoDriver
    int (*video_driver_count)() = nullptr;                // SDL_GetNumVideoDrivers
    const char* (*video_driver)(int index) = nullptr;     // SDL_GetVideoDriver
    // SDL_ShowSimpleMessageBox with the error flag; false when the box could not be shown.
    bool (*show_error_box)(const char* title, const char* text, SDL_Window* window) = nullptr;
};
void set_report_hooks(const ReportHooks& hooks);
const ReportHooks& report_hooks();

// "startup failed: <what>[: <sdl_error>] (video driver <name or (none)>, available <names or none>)";
// without the part in parentheses for a failure that is not about video.
std::string startup_failure_log_line(const StartupFailure& failure);
// "The log of this session is:\n<path>", or "No log file could be written[ to <folder>][ (<error>)].".
std::string startup_failure_log_location(const StartupFailure& failure);
// The message box text: "Voidhauler could not start: <what>." and the paragraphs that follow.
std::string startup_failure_box_text(const StartupFailure& failure);

// Gathers the facts (SDL's error first), logs the ERROR line, writes the stderr line (and the
// detail, when given, on a line of its own) and shows the box. The caller ends the start-up.
// `what` must not be null; `video` false for failures of the game data.
void report_startup_failure(const char* what, const char* detail, SDL_Window* window, bool video = true);

// Only the first call in a process does anything: ERROR line, flushes, and a box when SDL
// video is running. The caller ends the process.
void report_fatal_error(const char* message);

// The terminate handler reports the exception in flight as a fatal error, then aborts.
void install_terminate_handler();

}  // namespace voidhaul::client_log
