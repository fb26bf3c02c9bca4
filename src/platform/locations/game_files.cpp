#include "platform/locations/game_files.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

#include "util/ascii.h"

namespace voidhaul::platform {

namespace fs = std::filesystem;

namespace {

bool entry_is_regular_file(const fs::directory_entry& entry) {
    std::error_code ec;
    const fs::file_type listed = entry.symlink_status(ec).type();
    if (!ec && listed != fs::file_type::none && listed != fs::file_type::unknown &&
        listed != fs::file_type::symlink)
        return listed == fs::file_type::regular;
    ec.clear();
    return fs::is_regular_file(entry.path(), ec);
}

}  // namespace

fs::path fs_path(const std::string& utf8) { return fs::path(utf8); }

std::string utf8_of(const fs::path& path) { return path.string(); }

bool dir_exists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_directory(fs_path(path), ec);
}

bool file_exists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fs_path(path), ec);
}

std::vector<std::string> fixed_drive_roots() { return {}; }

ProbedFile probe_file(const std::string& folder, const std::string& name) {
    ProbedFile result;
    const fs::path dir = fs_path(folder);
    const fs::path full = dir / fs_path(name);
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) {
        result.exists = true;
        const std::uintmax_t size = fs::file_size(full, ec);
        if (!ec) result.size = size;
        ec.clear();
        const fs::file_time_type time = fs::last_write_time(full, ec);
        if (!ec)
            result.modified = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
        return result;
    }
    ec.clear();
    if (!fs::is_directory(dir, ec)) return result;
    fs::directory_iterator it(dir, ec);
    const fs::directory_iterator end;
    while (!ec && it != end) {
        const std::string stored = utf8_of(it->path().filename());
        if (ascii::iequals(stored, name) && entry_is_regular_file(*it)) {
            result.case_variant = stored;
            break;
        }
        it.increment(ec);
    }
    return result;
}

const char* file_check_label(FileCheck check) {
    switch (check) {
        case FileCheck::kOk: return "ok";
        case FileCheck::kMissing: return "missing";
        case FileCheck::kUnreadable: return "cannot be read";
        case FileCheck::kEmpty: return "empty";
        case FileCheck::kNotArchive: return "not a game archive";
        case FileCheck::kIncomplete: return "incomplete archive";
        case FileCheck::kTooLarge: return "too large for this file";
    }
    return "";
}

const char* copy_status_label(CopyStatus status) {
    switch (status) {
        case CopyStatus::kCopied: return "copied and verified";
        case CopyStatus::kAlreadyThere: return "already there";
        case CopyStatus::kDifferentFile: return "a different file is already there";
        case CopyStatus::kNoSpace: return "not enough free disk space";
        case CopyStatus::kSourceUnreadable: return "could not read the source";
        case CopyStatus::kWriteFailed: return "could not write the copy";
        case CopyStatus::kMismatch: return "the copy did not match the source";
        case CopyStatus::kCancelled: return "cancelled";
        case CopyStatus::kInvalidGameFile: return "the copy is not a valid game file";
    }
    return "";
}

bool dir_is_writable(const std::string& folder) {
    if (!dir_exists(folder)) return false;
    const std::string probe = utf8_of(fs_path(folder) / ".voidhauler_write_test");
    // Created exclusively and never through a symbolic link, so the test cannot be turned
    // into a write elsewhere. A leftover file or link of that name is unlinked once first.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(probe.c_str(), flags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0) fd = ::open(probe.c_str(), flags, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, "x", 1) == 1;
    ::close(fd);
    ::unlink(probe.c_str());
    return written;
}

}  // namespace voidhaul::platform
