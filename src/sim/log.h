#pragma once

#include <atomic>

// The shared game library logs through a sink the host program installs, so the library
// needs neither the client's log nor the server's.

namespace voidhaul::sim {

enum class LogSeverity : int {
    kError = 0,
    kWarning = 1,
    kInfo = 2,
    kDebug = 3,
    kTrace = 4,
};

using LogSink = void (*)(int severity, const char* category, const char* message);

// Process-wide slots, each a function-local static. A program writes them once at start-up,
// before other threads log; they are atomic so a line logged from a worker sees either the
// old value or the new one.
// The sink: null until the program installs one; without it nothing is formatted.
std::atomic<LogSink>& log_sink_slot();
// Points at the program's own log level; null until the program sets it.
std::atomic<const int*>& log_level_source_slot();
// The level used while no source is set; 0 at start.
std::atomic<int>& log_level_slot();

// The int the source points at when set, else log_level_slot(). Trace lines are composed
// only at 1 and above.
int log_level();

// Formats into a 1024-byte stack buffer (longer output keeps its first 1023 bytes) and hands
// the text to the sink. Allocates nothing. Text from outside (keys, names, paths, mod
// errors) goes in as a "%s" argument, never as the format.
void log_message(LogSeverity severity, const char* category, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace voidhaul::sim
