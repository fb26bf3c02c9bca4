#include "platform/os/open_file_limit.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace voidhaul::platform {
namespace {

std::uint64_t limit_value(rlim_t v) {
    return v == RLIM_INFINITY ? UINT64_MAX : static_cast<std::uint64_t>(v);
}

std::string text_of(unsigned long long v) {
    if (v == UINT64_MAX) return "unlimited";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu", v);
    return buf;
}

}  // namespace

const char* open_file_limit_outcome_label(OpenFileLimitOutcome outcome) {
    switch (outcome) {
        case OpenFileLimitOutcome::kNotTried: return "not tried";
        case OpenFileLimitOutcome::kQueryFailed: return "query failed";
        case OpenFileLimitOutcome::kAlreadyEnough: return "already enough";
        case OpenFileLimitOutcome::kRaised: return "raised";
        case OpenFileLimitOutcome::kRaiseFailed: return "raise failed";
    }
    return "unknown";
}

std::uint64_t open_file_limit_target(std::uint64_t soft, std::uint64_t hard) {
    return std::max(soft, std::min(hard, kOpenFileLimitCap));
}

OpenFileLimitResult raise_open_file_limit() {
    OpenFileLimitResult result;
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0) {
        result.outcome = OpenFileLimitOutcome::kQueryFailed;
        result.error = std::strerror(errno);
        return result;
    }
    result.soft = limit_value(lim.rlim_cur);
    result.hard = limit_value(lim.rlim_max);
    result.target = open_file_limit_target(result.soft, result.hard);
    const std::uint64_t cap = std::min(result.hard, kOpenFileLimitCap);
    if (result.soft >= cap) {
        result.outcome = OpenFileLimitOutcome::kAlreadyEnough;
        return result;
    }
    lim.rlim_cur = static_cast<rlim_t>(cap);
    if (setrlimit(RLIMIT_NOFILE, &lim) != 0) {
        result.outcome = OpenFileLimitOutcome::kRaiseFailed;
        result.error = std::strerror(errno);
        return result;
    }
    result.outcome = OpenFileLimitOutcome::kRaised;
    return result;
}

std::string describe_open_file_limit(const OpenFileLimitResult& r) {
    const std::string limits = "open file limit: soft " + text_of(r.soft) + " hard " + text_of(r.hard);
    switch (r.outcome) {
        case OpenFileLimitOutcome::kNotTried: return {};
        case OpenFileLimitOutcome::kQueryFailed: return "open file limit: could not be read: " + r.error;
        case OpenFileLimitOutcome::kAlreadyEnough: return limits + " -> already at " + text_of(r.soft);
        case OpenFileLimitOutcome::kRaised: return limits + " -> raised to " + text_of(r.target);
        case OpenFileLimitOutcome::kRaiseFailed:
            return limits + " -> could not raise to " + text_of(r.target) + ": " + r.error;
    }
    return {};
}

std::int32_t open_file_descriptor_count() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    std::int32_t count = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(dir);
    // The listing's own descriptor is among the entries.
    return count - 1;
}

}  // namespace voidhaul::platform
