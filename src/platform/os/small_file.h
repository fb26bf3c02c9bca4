#pragma once

#include <cstddef>
#include <string>

// Reading a small file of the user's (a settings file) whole, with work bounded by a size
// limit: only a regular file is read, so a FIFO cannot block the reader and a device such as
// /dev/zero cannot make it grow without end.
namespace voidhaul::platform {

enum class SmallFileStatus {
    kRead,            // `text` holds the whole file
    kMissing,         // nothing at the path (a dangling link included)
    kNotRegularFile,  // a folder, FIFO, device or socket
    kTooLarge,        // more than the limit
    kReadError,       // could not be opened or read (no permission, an I/O error)
};

struct SmallFile {
    SmallFileStatus status = SmallFileStatus::kMissing;
    std::string text;   // only with kRead
    std::string error;  // why it was not read, for a log line; empty with kRead and kMissing
};

// Settings files are a few KiB; this leaves room for any real one.
inline constexpr std::size_t kMaxSettingsFileBytes = 4u << 20;

SmallFile read_small_file(const std::string& path, std::size_t max_bytes);

}  // namespace voidhaul::platform
