#include "platform/os/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace voidhaul::platform {
namespace {

SmallFile failed(SmallFileStatus status, std::string error) {
    SmallFile out;
    out.status = status;
    out.error = std::move(error);
    return out;
}

std::string too_large(std::size_t max_bytes) { return "larger than " + std::to_string(max_bytes) + " bytes"; }

}  // namespace

SmallFile read_small_file(const std::string& path, std::size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return failed(SmallFileStatus::kMissing, {});
        return failed(SmallFileStatus::kReadError, std::strerror(err));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(SmallFileStatus::kReadError, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return failed(SmallFileStatus::kNotRegularFile, "not a regular file");
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > max_bytes)
        return failed(SmallFileStatus::kTooLarge, too_large(max_bytes));

    SmallFile out;
    out.status = SmallFileStatus::kRead;
    out.text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(SmallFileStatus::kReadError, std::strerror(errno));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (static_cast<std::size_t>(n) > max_bytes - out.text.size())
            return failed(SmallFileStatus::kTooLarge, too_large(max_bytes));
        out.text.append(chunk, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace voidhaul::platform
