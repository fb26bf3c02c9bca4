#pragma once

#include <cstdint>
#include <string>

namespace voidhaul::platform {

// What a probe of one file name in one folder found (platform::probe_file).
struct ProbedFile {
    // The asked name is a regular file in the folder (symbolic links followed).
    bool exists = false;
    // When `exists` is false: the stored name of a regular file that differs from the asked
    // one only in ASCII letter case; empty otherwise.
    std::string case_variant;
    // Size and last-write time (whole seconds of the file-system clock) of the exactly named
    // file; 0 when it does not exist or the value cannot be read.
    std::uint64_t size = 0;
    std::int64_t modified = 0;
};

}  // namespace voidhaul::platform
