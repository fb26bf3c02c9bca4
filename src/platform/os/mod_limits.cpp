#include "platform/os/mod_limits.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace voidhaul::mod_limits {

namespace {

constexpr std::uint64_t kMiB = 1048576;

std::string size_text(std::uint64_t bytes) {
    char buf[32];
    if (bytes < kMiB) {
        std::snprintf(buf, sizeof buf, "%llu KiB", static_cast<unsigned long long>((bytes + 1023) / 1024));
    } else if (bytes % kMiB != 0) {
        std::snprintf(buf, sizeof buf, "%.1f MiB", static_cast<double>(bytes) / static_cast<double>(kMiB));
    } else {
        std::snprintf(buf, sizeof buf, "%llu MiB", static_cast<unsigned long long>(bytes / kMiB));
    }
    return buf;
}

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

std::string too_large_text(std::uint64_t size, std::uint64_t limit, const char* subject) {
    return "is " + size_text(size) + ", larger than the " + size_text(limit) + " limit for " + subject;
}

namespace {

template <typename Buffer>
bool read_whole(const std::string& path, std::uint64_t limit, const char* subject, Buffer& out, std::string* error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail(error, "cannot be read");
    if (size > limit) return fail(error, too_large_text(size, limit, subject));
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot be read");
    out.resize(static_cast<std::size_t>(size));
    if (size == 0) return true;
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return fail(error, "cannot be read");
    return true;
}

}  // namespace

bool read_limited(const std::string& path, std::uint64_t limit, const char* subject, std::vector<std::uint8_t>& out,
                  std::string* error) {
    return read_whole(path, limit, subject, out, error);
}

bool read_limited(const std::string& path, std::uint64_t limit, const char* subject, std::string& out,
                  std::string* error) {
    return read_whole(path, limit, subject, out, error);
}

}  // namespace voidhaul::mod_limits
