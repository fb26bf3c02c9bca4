#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace voidhaul::platform {

// The one way a file is rewritten: the new bytes go to a temporary file beside the target,
// which takes the target's name by a rename only once it is complete and on the disk. The
// target therefore always holds either its old bytes or all of the new ones, whoever else
// writes it at the same time.
class FileReplacement {
public:
    FileReplacement() = default;
    // Removes a temporary file that was not committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file "<target><suffix>", or "<target><suffix>.XXXXXX" when that
    // name is held by a regular file or folder (a stale temporary file, or another writer's).
    // Always created exclusively and never through a symbolic link; a link, FIFO or other
    // special file planted at "<target><suffix>" is removed first.
    bool open(const std::string& target, std::string_view suffix);
    // Writes all the bytes (short writes and interruptions are resumed).
    bool write(const void* data, std::size_t size);
    // Flushes the file to the disk, gives it the permission bits of the file it replaces and
    // closes it.
    bool finish();
    // Renames the finished file over the target, then flushes the folder.
    bool commit();
    // Removes the temporary file unless it was committed.
    void discard();

    // The temporary file's path; after a failed open, the last name tried.
    const std::string& temp_path() const { return temp_; }

private:
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool created_ = false;
    bool keep_mode_ = false;
    mode_t mode_ = 0;
};

// Replaces the file at `path` with `text` by way of "<path>.tmp" (see FileReplacement).
// False when nothing was replaced; no temporary file is left behind then.
bool replace_file_text(const std::string& path, std::string_view text);

}  // namespace voidhaul::platform
