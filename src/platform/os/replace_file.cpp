#include "platform/os/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace voidhaul::platform {
namespace {

constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
// Names tried after "<target><suffix>" before giving up.
constexpr int kUniqueAttempts = 64;

// Six letters and digits, different on every call and in every process.
std::string unique_tail() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t x = static_cast<std::uint64_t>(::getpid()) << 32;
    x ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x += 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    // splitmix64 finaliser
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string tail(6, 'a');
    for (char& c : tail) {
        c = kDigits[x % 36];
        x /= 36;
    }
    return tail;
}

// Only special files are cleared away: a regular file or folder at the name may be another
// writer's temporary file, which must not be pulled from under it.
void remove_planted(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return;
    ::unlink(path.c_str());
}

std::string parent_folder(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems cannot; the rename itself is done either way
    ::close(fd);
}

}  // namespace

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::open(const std::string& target, std::string_view suffix) {
    discard();
    target_ = target;
    created_ = false;

    // A new file gets the usual mode less the umask; a replaced one gets its old bits at
    // finish(), and until then nobody else may read the new bytes.
    struct stat st {};
    keep_mode_ = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    mode_ = keep_mode_ ? (st.st_mode & 0777) : 0;
    const mode_t create_mode = keep_mode_ ? 0600 : 0666;

    const std::string base = target + std::string(suffix);
    temp_ = base;
    remove_planted(temp_);
    int fd = ::open(temp_.c_str(), kCreateFlags, create_mode);
    for (int attempt = 0; fd < 0 && errno == EEXIST && attempt < kUniqueAttempts; ++attempt) {
        temp_ = base + "." + unique_tail();
        fd = ::open(temp_.c_str(), kCreateFlags, create_mode);
    }
    if (fd < 0) return false;
    fd_ = fd;
    created_ = true;
    return true;
}

bool FileReplacement::write(const void* data, std::size_t size) {
    if (fd_ < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FileReplacement::finish() {
    if (fd_ < 0) return false;
    bool ok = ::fsync(fd_) == 0;
    if (ok && keep_mode_) ok = ::fchmod(fd_, mode_) == 0;
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    return ok;
}

bool FileReplacement::commit() {
    if (!created_ || fd_ >= 0) return false;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    created_ = false;
    sync_folder(parent_folder(target_));
    return true;
}

void FileReplacement::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (created_) {
        ::unlink(temp_.c_str());
        created_ = false;
    }
}

bool replace_file_text(const std::string& path, std::string_view text) {
    FileReplacement file;
    return file.open(path, ".tmp") && file.write(text.data(), text.size()) && file.finish() && file.commit();
}

}  // namespace voidhaul::platform
