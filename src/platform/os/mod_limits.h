#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Size limits of user and mod files: a file is read whole only when it is within its limit.
namespace voidhaul::mod_limits {

// "is <size>, larger than the <limit> limit for <subject>"; sizes below 1 MiB in KiB rounded
// up, whole MiB as "%llu MiB", others as "%.1f MiB". Callers put the file's name in front.
std::string too_large_text(std::uint64_t size, std::uint64_t limit, const char* subject);

// The whole file into `out` when its size is at most `limit` (a file of exactly the limit is
// read). Fails with "cannot be read" (no size, cannot open, short read) or the too-large
// text; the error text is written only when `error` is given. Once the file is open, `out` is
// resized to its size, even when the read then comes up short.
bool read_limited(const std::string& path, std::uint64_t limit, const char* subject, std::vector<std::uint8_t>& out,
                  std::string* error);
bool read_limited(const std::string& path, std::uint64_t limit, const char* subject, std::string& out,
                  std::string* error);

}  // namespace voidhaul::mod_limits
