#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace voidhaul::test {

// While alive, no file of this process can grow beyond `bytes` (RLIMIT_FSIZE; SIGXFSZ is
// ignored, so a write past it fails with EFBIG instead of ending the process): a write
// failure that does not depend on the file system or on who runs the tests.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*saved_handler_)(int) = nullptr;
};

}  // namespace voidhaul::test
