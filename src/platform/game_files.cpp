#include "platform/game_files.h"

namespace voidhaul::platform {

namespace fs = std::filesystem;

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

ProbedFile probe_file(const std::string&, const std::string&) { return {}; }
const char* file_check_label(FileCheck) { return ""; }
FileCheck check_data_file(const std::string&, DataFile) { return FileCheck::kMissing; }
bool dir_is_writable(const std::string&) { return false; }
bool files_identical(const std::string&, const std::string&) { return false; }
const char* copy_status_label(CopyStatus) { return ""; }
CopyResult copy_range_verified(const std::string&, std::uint64_t, std::uint64_t, const std::string&, bool,
                               CopyProgress*, const ContentCheck&) {
    return {CopyStatus::kWriteFailed, {}};
}
CopyResult copy_file_verified(const std::string&, const std::string&, bool, CopyProgress*) {
    return {CopyStatus::kWriteFailed, {}};
}
TreeCopyResult copy_tree_verified(const std::string&, const std::string&, const std::vector<std::string>&, bool,
                                  CopyProgress*) {
    return {};
}

}  // namespace voidhaul::platform
