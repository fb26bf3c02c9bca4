#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/logging/log_output.h"

namespace voidhaul::test {

// Captures every finished log line while alive (the previous output is not called).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // True when some line contains the text.
    bool contains(const std::string& text) const;
    void clear();

private:
    static void output(void* self, const char* line);
    platform::LogOutput previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace voidhaul::test
