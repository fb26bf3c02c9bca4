#pragma once

#include <cstdint>
#include <string>

// Raising the soft limit on open descriptors at start-up: the archive readers, the mod
// loader and the audio streams can hold many files at once.

namespace voidhaul::platform {

enum class OpenFileLimitOutcome : std::int32_t {
    kNotTried = 0,
    kQueryFailed = 1,
    kAlreadyEnough = 2,
    kRaised = 3,
    kRaiseFailed = 4,
};

// "query failed", "already enough", "raised", "raise failed".
const char* open_file_limit_outcome_label(OpenFileLimitOutcome outcome);

struct OpenFileLimitResult {
    OpenFileLimitOutcome outcome = OpenFileLimitOutcome::kNotTried;
    std::uint64_t soft = 0;    // an unlimited limit is the largest value
    std::uint64_t hard = 0;
    std::uint64_t target = 0;
    std::string error;         // strerror text for kQueryFailed and kRaiseFailed
};

// The soft limit never goes above this, whatever the hard limit allows.
inline constexpr std::uint64_t kOpenFileLimitCap = 1048576;

// The limit aimed at: the larger of the soft limit and min(hard, kOpenFileLimitCap).
std::uint64_t open_file_limit_target(std::uint64_t soft, std::uint64_t hard);

// Raises RLIMIT_NOFILE's soft limit towards the target, keeping the hard limit.
OpenFileLimitResult raise_open_file_limit();

// One line for the start-up log, e.g. "open file limit: soft 1024 hard 4096 -> raised to 4096"; empty
// when nothing was tried.
std::string describe_open_file_limit(const OpenFileLimitResult& result);

// Open descriptors of the process (from /proc/self/fd), -1 when they cannot be counted.
std::int32_t open_file_descriptor_count();

}  // namespace voidhaul::platform
