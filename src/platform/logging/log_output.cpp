#include "platform/logging/log_output.h"

#include <cstdio>
#include <mutex>

namespace voidhaul::platform {
namespace {

// Recursive: an output function may itself log (it then reaches the output it chained).
std::recursive_mutex& output_mutex() {
    static std::recursive_mutex m;
    return m;
}

LogOutput& current_output() {
    static LogOutput output{&console_log_output, nullptr};
    return output;
}

}  // namespace

void console_log_output(void*, const char* line) {
    std::fprintf(stderr, "%s\n", line ? line : "");
}

LogOutput get_log_output() {
    std::lock_guard lock(output_mutex());
    return current_output();
}

void set_log_output(LogOutput output) {
    std::lock_guard lock(output_mutex());
    if (!output.function) output = {&console_log_output, nullptr};
    current_output() = output;
}

void write_log_line(const char* line) {
    // Held while the function runs, so an output being uninstalled is never called after.
    std::lock_guard lock(output_mutex());
    const LogOutput output = current_output();
    output.function(output.userdata, line);
}

}  // namespace voidhaul::platform
