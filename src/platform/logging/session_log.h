#pragma once

#include <cstdio>
#include <string>

// The session log: logs/voidhauler_<YYYYmmdd_HHMMSS>.log in the home folder, opened once at
// start-up; every line that reaches the log output is copied into it and flushed at once.

namespace voidhaul::client_log {

// The logs folder other components put their log-like files in. "logs" until the session
// log is installed, then the home logs folder (or the fallback that took the log). Never freed.
extern const char* kLogsDir;

// SDL's log categories and priorities as the session file names them.
inline constexpr int kLogCategoryApplication = 0;
inline constexpr int kLogPriorityInfo = 4;

// "ERROR", "TRACE", "DEBUG", "INFO", "WARNING" by SDL3 priority.
const char* session_log_level_name(int priority);
// "sdl", "sdl error", ... by SDL3 category.
const char* session_log_category_name(int category);

// Opens the session log and chains its output in front of the current log output; uses the
// home folder of the location state.
void InstallSessionFileLogging();
// The same for a given home folder (ends in a separator, or empty for the working folder).
void install_session_file_logging(const std::string& home_dir);

// Creates the folder with its parents, then creates <folder>/voidhauler_<stamp>.log. An
// existing log is never emptied: a later file of the same second gets "_2", "_3", ... before
// ".log". Fills path (the last path tried) and, on failure, error; returns the open file.
std::FILE* open_session_log_in(const std::string& folder, const char* stamp, std::string& path,
                               std::string& error);

// Makes sure the folder is private to this user: created with mode 0700 when missing; an
// existing one is accepted only when it is a real folder (not a symbolic link) owned by this
// user, and is closed to others (mode 0700). False with error set otherwise.
bool make_private_folder(const std::string& folder, std::string& error);

// The fallback logs folder in the temporary folder: <temp>/Voidhauler-<uid>/logs (a per-user
// name, so no other user can prepare it); the temporary folder is TMPDIR, else /tmp.
std::string temp_logs_folder();

// SDL's log output shape: forwards to the output found at installation, then writes the line
// (application/INFO lines as they stand, others stamped afresh) and flushes.
void SessionFileLogCallback(void* userdata, int category, int priority, const char* message);

// Full path of the session log; "" when no file was opened. Valid for the rest of the run.
const char* session_log_path();
// Descriptor of the open session log, -1 when none.
int session_log_fd();
// Why the home logs folder could not take the log; "" when it could or the fallback took it.
const std::string& session_log_open_error();
// Flushes the file without the lock (for the fatal reports).
void flush_session_log();
// Closes the file for good (later lines go to the console only) and points the crash
// handlers back at standard error alone.
void close_session_log();

}  // namespace voidhaul::client_log
