#pragma once

#include <cstddef>

// The client's one log call. A line is "<stamp> <SEVERITY padded to 7> [<category padded
// to 12>] <message>", the message cut to 1023 bytes. Outside text always goes in as a "%s"
// argument, never as the format; its control characters are escaped, so a line is one line.

namespace voidhaul::screens {

enum LogSeverity : int {
    Info = 0,
    Warning = 1,
    Debug = 2,
    Trace = 3,
    Error = 4,
};

// "INFO", "WARNING", "DEBUG", "TRACE", "ERROR"; "INFO" for an unknown value.
const char* log_severity_name(LogSeverity severity);

// Local real-time stamp "%Y-%m-%d %H:%M:%S.mmm" into out (at least 32 bytes advised).
void log_time_stamp(char* out, std::size_t size);

// The finished line "%s %-7s [%-12s] %s" for the given parts; a null category is written
// empty. Control characters of the message are escaped (util/control_escape.h), the escaped
// message cut to kLogMessageBytes - 1 bytes.
void format_log_line(char* out, std::size_t size, const char* stamp, LogSeverity severity,
                     const char* category, const char* message);

// Size of the message buffer; at most kLogMessageBytes - 1 bytes of a message are kept.
inline constexpr std::size_t kLogMessageBytes = 1024;

// Gates in order: paused (only "mods" and "hud" pass), then the log level (DEBUG needs 1,
// TRACE needs 2); then formats, stamps and hands the line to the log output. Any thread.
void log_message(LogSeverity severity, const char* category, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace voidhaul::screens

// The settings and input module's entry point: same line and level gates, no pause gate.
// Severity takes the values of voidhaul::screens::LogSeverity.
void voidhaul_log_message(int severity, const char* category, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
