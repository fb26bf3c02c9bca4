#include "platform/logging/client_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/logging/log_gates.h"
#include "platform/logging/log_output.h"
#include "util/control_escape.h"

namespace voidhaul::screens {
namespace {

// Stamp, severity, category and the message at most: 1023 + about 60 bytes.
constexpr std::size_t kLineBytes = kLogMessageBytes + 128;

bool passes_level(LogSeverity severity) {
    const int level = g_iLogLevel;
    if (severity == Debug) return level >= 1;
    if (severity == Trace) return level >= 2;
    return true;
}

bool passes_pause(const char* category) {
    if (!g_bPaused) return true;
    return category && (std::strcmp(category, "mods") == 0 || std::strcmp(category, "hud") == 0);
}

void emit(LogSeverity severity, const char* category, const char* format, va_list args) {
    char message[kLogMessageBytes];
    std::vsnprintf(message, sizeof message, format ? format : "", args);
    char stamp[64];
    log_time_stamp(stamp, sizeof stamp);
    char line[kLineBytes];
    format_log_line(line, sizeof line, stamp, severity, category, message);
    platform::write_log_line(line);
}

}  // namespace

const char* log_severity_name(LogSeverity severity) {
    switch (severity) {
        case Info: return "INFO";
        case Warning: return "WARNING";
        case Debug: return "DEBUG";
        case Trace: return "TRACE";
        case Error: return "ERROR";
    }
    return "INFO";
}

void log_time_stamp(char* out, std::size_t size) {
    if (!out || size == 0) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(out, size, "%s.%03d", date, static_cast<int>(now.tv_nsec / 1000000));
}

void format_log_line(char* out, std::size_t size, const char* stamp, LogSeverity severity,
                     const char* category, const char* message) {
    if (!out || size == 0) return;
    // Outside text in the message (a path given with --home, say) cannot start a line of its own.
    char escaped[kLogMessageBytes];
    text::escape_controls(message, escaped, sizeof escaped);
    std::snprintf(out, size, "%s %-7s [%-12s] %s", stamp ? stamp : "", log_severity_name(severity),
                  category ? category : "", escaped);
}

void log_message(LogSeverity severity, const char* category, const char* format, ...) {
    if (!passes_pause(category)) return;
    if (!passes_level(severity)) return;
    va_list args;
    va_start(args, format);
    emit(severity, category, format, args);
    va_end(args);
}

}  // namespace voidhaul::screens

void voidhaul_log_message(int severity, const char* category, const char* format, ...) {
    using namespace voidhaul::screens;
    const auto sev = static_cast<LogSeverity>(severity);
    if (!passes_level(sev)) return;
    va_list args;
    va_start(args, format);
    emit(sev, category, format, args);
    va_end(args);
}
