#include "sim/log.h"

#include <cstdarg>
#include <cstdio>

namespace voidhaul::sim {

std::atomic<LogSink> log_sink_slot{nullptr};
std::atomic<const int*> log_level_source_slot{nullptr};

namespace {
int g_own_log_level = 0;
}  // namespace

int log_level() {
    const int* source = log_level_source_slot.load(std::memory_order_relaxed);
    return source ? *source : g_own_log_level;
}

void log_message(LogSeverity severity, const char* category, const char* format, ...) {
    const LogSink sink = log_sink_slot.load(std::memory_order_acquire);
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
