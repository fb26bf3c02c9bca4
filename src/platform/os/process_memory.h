#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Resident and peak memory of the process, for the log lines of start-up, base visits and
// performance checkpoints.

namespace voidhaul::platform {

struct ProcessMemory {
    bool known = false;             // the resident size could be read
    std::uint64_t rss_bytes = 0;
    std::uint64_t peak_bytes = 0;   // 0 when unknown
};

// Reads the first 4096 bytes of /proc/self/status.
ProcessMemory query_process_memory();

// "VmRSS" and "VmHWM" (kB) of a process status text; unknown without VmRSS.
ProcessMemory parse_proc_status_memory(std::string_view status);

// "rss unknown", "rss %.1f MiB" or "rss %.1f MiB, peak %.1f MiB".
std::string describe_process_memory(const ProcessMemory& memory);

}  // namespace voidhaul::platform
