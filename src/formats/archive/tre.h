#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The stock TRE archives (TESS.TRE, VF.TRE) and the content override folder whose loose
// files take the place of archive entries.
namespace voidhaul::tre {

// One directory record. Fields refer into the archive image by offset and length.
struct Entry {
    std::uint32_t record_offset = 0;  // record's byte offset in the archive (8, 82, 156, ...)
    std::uint8_t flag = 0;            // record's first byte, kept as read, never interpreted
    std::string path;                 // bytes before the first NUL of the 65-byte field
    bool path_unterminated = false;   // all 65 path bytes are non-NUL
    std::uint32_t offset = 0;         // data offset from the start of the archive file
    std::uint32_t length = 0;         // data length in bytes
};

// Parses the directory. `bytes` holds at least the header and directory (it may be just that
// prefix of the file); every entry's data range is checked against `archive_size`, the size
// of the whole file. Throws std::runtime_error for a malformed directory; no partial list.
std::vector<Entry> read_entries(const std::vector<unsigned char>& bytes, std::uint64_t archive_size);
// The same over a whole archive image, its length being the archive size.
std::vector<Entry> read_entries(const std::vector<unsigned char>& image);

// First entry in directory order whose path, ASCII upper-cased, ends with the upper-cased
// name; null when none. Separators are not converted ("DATA\\GAMEFLOW.IFF"). Pointer into
// `entries`, valid as long as the list is.
const Entry* find_entry(const std::vector<Entry>& entries, const std::string& name);

// Same answers as find_entry, from a sorted index built once over the list, for callers
// that look up many names. The list must outlive the index and stay unchanged.
class EntryIndex {
public:
    explicit EntryIndex(const std::vector<Entry>& entries);
    const Entry* find(const std::string& name) const;

private:
    const std::vector<Entry>* entries_;
    std::vector<std::string> keys_;                // upper-cased paths reversed, sorted
    std::vector<std::uint32_t> key_entry_;         // entry index of each key
    std::vector<std::vector<std::uint32_t>> min_;  // sparse table: min entry index over key runs
};

// Largest loose file read in place of an entry: the most an entry's u32 length can describe.
inline constexpr std::uint64_t kMaxLooseFileBytes = 0xFFFFFFFFu;

// The entry's bytes: the loose override file under the content root when there is a
// non-empty readable regular one of at most kMaxLooseFileBytes that does not lie outside the
// content root through a link, else the packed bytes. Looked at on every call, never cached.
std::vector<unsigned char> extract(const std::vector<unsigned char>& image, const Entry& entry);
// The packed bytes only. Throws std::out_of_range when the range does not fit the image.
std::vector<unsigned char> extract_packed(const std::vector<unsigned char>& image, const Entry& entry);

// The content root, empty when none is set (then there is no override folder).
const std::string& content_root();
// Sets the content root; a non-empty one is created with its parents, failures ignored.
void set_content_root(const std::string& folder);

// Safe relative parts of an entry path: split at '\' and '/', empty, "." and ".." parts
// dropped (".." is not resolved), so the result never leaves the folder it is joined to.
std::vector<std::string> mirrored_path_parts(const std::string& path);

// Creates, under `folder`, the parent folder of every entry's mirrored path; no files. An
// entry whose path is absolute or has a ".." part after a named part makes no folder (the
// stock leading "..\..\" is dropped). A path component that is a
// link leading out of `folder` stops that entry's folders. Failures are
// ignored; an empty list or an empty folder name creates nothing.
void create_content_skeleton(const std::string& folder, const std::vector<Entry>& entries);

}  // namespace voidhaul::tre
