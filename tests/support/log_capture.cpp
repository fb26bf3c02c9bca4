#include "support/log_capture.h"

namespace voidhaul::test {

LogCapture::LogCapture() : previous_(platform::get_log_output()) {
    platform::set_log_output({&LogCapture::output, this});
}

LogCapture::~LogCapture() { platform::set_log_output(previous_); }

void LogCapture::output(void* self, const char* line) {
    auto* capture = static_cast<LogCapture*>(self);
    std::lock_guard lock(capture->mutex_);
    capture->lines_.emplace_back(line ? line : "");
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace voidhaul::test
