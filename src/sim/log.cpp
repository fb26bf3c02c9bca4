#include "sim/log.h"

#include <cstdarg>
#include <cstdio>

namespace voidhaul::sim {

// Constant-initialised: the first call takes no guard and allocates nothing.
std::atomic<LogSink>& log_sink_slot() {
    static std::atomic<LogSink> slot{nullptr};
    return slot;
}

std::atomic<const int*>& log_level_source_slot() {
    static std::atomic<const int*> slot{nullptr};
    return slot;
}

std::atomic<int>& log_level_slot() {
    static std::atomic<int> slot{0};
    return slot;
}

int log_level() {
    const int* source = log_level_source_slot().load(std::memory_order_acquire);
    return source ? *source : log_level_slot().load(std::memory_order_relaxed);
}

void log_message(LogSeverity severity, const char* category, const char* format, ...) {
    const LogSink sink = log_sink_slot().load(std::memory_order_acquire);
    if (!sink) return;
    char message[1024] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
    }
    sink(static_cast<int>(severity), category, message);
}

}  // namespace voidhaul::sim
