#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/locations/paths.h"
#include "platform/locations/probed_file.h"

// File-system operations on the user's game files: path conversion, existence tests, the
// letter-case tolerant probe, rating a stock data file, the write test and copies that take
// their final name only after they were read back and compared with the source.
// No operation throws on a file-system error.
namespace voidhaul::platform {

// The one conversion between UTF-8 path strings and file-system paths.
std::filesystem::path fs_path(const std::string& utf8);
std::string utf8_of(const std::filesystem::path& path);

// False for an empty path or any error; symbolic links followed.
bool dir_exists(const std::string& path);
bool file_exists(const std::string& path);

// Fixed-drive roots searched for game data; none on this platform.
std::vector<std::string> fixed_drive_roots();

// Looks for `name` in `folder`; when the exact name is not a regular file, scans the folder
// for one that differs only in ASCII letter case.
ProbedFile probe_file(const std::string& folder, const std::string& name);

enum class FileCheck : std::int32_t {
    kOk = 0,           // "ok"
    kMissing = 1,      // "missing"
    kUnreadable = 2,   // "cannot be read"
    kEmpty = 3,        // "empty"
    kNotArchive = 4,   // "not a game archive"
    kIncomplete = 5,   // "incomplete archive"
    kTooLarge = 6,     // "too large for this file"
};
const char* file_check_label(FileCheck check);

// Rates a stock data file on disk: .PAK kinds by size, .TRE kinds by their directory.
// Defined with the archive reader it needs (formats/data_file_check.cpp), so the platform
// library itself does not reach up into the formats layer.
FileCheck check_data_file(const std::string& path, DataFile kind);

// Whether a file can be created in the folder (".voidhauler_write_test", created
// exclusively and removed again).
bool dir_is_writable(const std::string& folder);

// Same size and same SHA-256.
bool files_identical(const std::string& a, const std::string& b);

enum class CopyStatus : std::int32_t {
    kCopied = 0,            // "copied and verified"; detail: destination
    kAlreadyThere = 1,      // "already there"; detail: destination
    kDifferentFile = 2,     // "a different file is already there"; detail: destination
    kNoSpace = 3,           // "not enough free disk space"; detail: destination's parent
    kSourceUnreadable = 4,  // "could not read the source"; detail: source
    kWriteFailed = 5,       // "could not write the copy"; detail: .part, or destination on rename
    kMismatch = 6,          // "the copy did not match the source"; detail: destination
    kCancelled = 7,         // "cancelled"; detail empty
    kInvalidGameFile = 8,   // "the copy is not a valid game file"; detail: the check's answer
};
const char* copy_status_label(CopyStatus status);

struct CopyResult {
    CopyStatus status = CopyStatus::kCopied;
    std::string detail;
};

// Shared with the thread that shows progress. The owner resets it before a batch.
struct CopyProgress {
    std::atomic<std::uint64_t> done{0};   // each byte counts once copied, once read back
    std::atomic<std::uint64_t> total{0};  // each ranged copy adds twice its length
    std::atomic<bool> cancel{false};      // a copy stops before its next chunk
};

struct TreeCopyResult {
    bool ok = false;
    std::vector<std::string> differing;  // only without replace; then nothing was copied
    std::string error;                   // "<relative path>: <status label>" of the first failure
    std::int32_t copied = 0;             // files actually written
};

// Answers an empty string when the finished temporary file (its path given) is acceptable.
using ContentCheck = std::function<std::string(const std::string& temp_path)>;

// Copies `length` bytes from `offset` of the source to `destination` by way of the
// temporary file "<destination>.part" (a unique name beside it when that one is taken; see
// FileReplacement), verified by SHA-256 before the rename. A failure or a cancel leaves no
// temporary file and the destination as it was.
CopyResult copy_range_verified(const std::string& source, std::uint64_t offset, std::uint64_t length,
                               const std::string& destination, bool replace, CopyProgress* progress,
                               const ContentCheck& check);
CopyResult copy_file_verified(const std::string& source, const std::string& destination, bool replace,
                              CopyProgress* progress);
// Copies the named files and folders (relative to the source root) file by file.
TreeCopyResult copy_tree_verified(const std::string& source_root, const std::string& destination_root,
                                  const std::vector<std::string>& names, bool replace,
                                  CopyProgress* progress);

}  // namespace voidhaul::platform
