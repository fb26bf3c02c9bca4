#pragma once

#include <atomic>

// The simulation library logs through a sink the host program installs, so the library
// needs neither the client's log nor the server's.

namespace voidhaul::sim {

// The simulation itself logs only warnings and traces.
enum class LogSeverity : int {
    kError = 0,
    kWarning = 1,
    kInfo = 2,
    kDebug = 3,
    kTrace = 4,
};

using LogSink = void (*)(int severity, const char* category, const char* message);

// Empty until the host installs its sink; any thread may log.
extern std::atomic<LogSink> log_sink_slot;
// Points at the host's log level (0 info, 1 debug, 2 trace); empty until the host sets it.
extern std::atomic<const int*> log_level_source_slot;

// The host's level when it pointed the slot at one, else the library's own (0).
int log_level();

// Formats into 1024 bytes (at most 1023 kept) and hands the text to the sink; nothing
// without a sink.
void log_message(LogSeverity severity, const char* category, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace voidhaul::sim
