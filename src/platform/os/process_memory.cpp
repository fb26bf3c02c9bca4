#include "platform/os/process_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace voidhaul::platform {
namespace {

// Status lines read "VmRSS:\t   12345 kB". The first line that starts with the key and a
// colon decides; the first run of digits after the colon is the value in KiB.
std::optional<std::uint64_t> status_kb(std::string_view text, std::string_view key) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() < 6) continue;
        if (line.substr(0, key.size()) != key || line[key.size()] != ':') continue;
        std::size_t i = key.size() + 1;
        while (i < line.size() && (line[i] < '0' || line[i] > '9')) ++i;
        if (i == line.size()) return std::nullopt;
        std::uint64_t value = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
            const std::uint64_t digit = static_cast<std::uint64_t>(line[i] - '0');
            if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
            value = value * 10 + digit;
        }
        return value;
    }
    return std::nullopt;
}

std::uint64_t kib_to_bytes(std::uint64_t kib) {
    return kib > UINT64_MAX / 1024 ? UINT64_MAX : kib * 1024;
}

}  // namespace

ProcessMemory parse_proc_status_memory(std::string_view status) {
    ProcessMemory memory;
    const auto rss = status_kb(status, "VmRSS");
    if (!rss) return memory;
    memory.known = true;
    memory.rss_bytes = kib_to_bytes(*rss);
    if (const auto peak = status_kb(status, "VmHWM")) memory.peak_bytes = kib_to_bytes(*peak);
    return memory;
}

ProcessMemory query_process_memory() {
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    close(fd);
    if (n <= 0) return {};
    return parse_proc_status_memory(std::string_view(buffer, static_cast<std::size_t>(n)));
}

std::string describe_process_memory(const ProcessMemory& memory) {
    if (!memory.known) return "rss unknown";
    char text[96];
    const double mib = 1048576.0;
    if (memory.peak_bytes == 0) {
        std::snprintf(text, sizeof text, "rss %.1f MiB", static_cast<double>(memory.rss_bytes) / mib);
    } else {
        std::snprintf(text, sizeof text, "rss %.1f MiB, peak %.1f MiB",
                      static_cast<double>(memory.rss_bytes) / mib, static_cast<double>(memory.peak_bytes) / mib);
    }
    return text;
}

}  // namespace voidhaul::platform
