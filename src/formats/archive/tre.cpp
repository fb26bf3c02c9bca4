#include "formats/archive/tre.h"

#include "util/byte_cursor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

namespace voidhaul::tre {

namespace {

constexpr std::size_t kRecordBytes = 74;
constexpr std::size_t kPathBytes = 65;

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_copy(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = ascii_upper(c);
    return out;
}

// `upper_name` is already upper-cased; the path is compared without a copy.
bool path_ends_with(const std::string& path, const std::string& upper_name) {
    if (path.size() < upper_name.size()) return false;
    const std::size_t start = path.size() - upper_name.size();
    for (std::size_t i = upper_name.size(); i-- > 0;) {
        if (ascii_upper(path[start + i]) != upper_name[i]) return false;
    }
    return true;
}

std::string& content_root_storage() {
    static std::string g_content_root;
    return g_content_root;
}

}  // namespace

namespace {

std::filesystem::path mirrored_relative_path(const std::string& path) {
    std::filesystem::path out;
    for (const std::string& part : mirrored_path_parts(path)) out /= std::filesystem::path(part);
    return out;
}

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

std::optional<std::string> real_path(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// Where an open descriptor really is, links resolved when it was opened; `path` is resolved
// instead where /proc is missing.
std::optional<std::string> real_path_of(int fd, const std::string& path) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    if (n > 0 && static_cast<std::size_t>(n) < target.size()) {
        target.resize(static_cast<std::size_t>(n));
        return target;
    }
    return real_path(path);
}

bool inside(const std::string& path, const std::string& root) {
    if (path.size() < root.size() || path.compare(0, root.size(), root) != 0) return false;
    return path.size() == root.size() || root.back() == '/' || path[root.size()] == '/';
}

// The whole file, or nothing when it is missing, not a regular file, empty, larger than an
// archive entry can be, unreadable, or reached through a link that leads out of the content
// root. The file is opened first and checked where it really is, so a link swapped in
// between cannot lead the read elsewhere; a FIFO does not block the open.
bool read_loose_file(const std::string& root, const std::filesystem::path& relative, std::vector<unsigned char>& out) {
    const std::optional<std::string> real_root = real_path(root);
    if (!real_root) return false;
    const std::string file = (std::filesystem::path(root) / relative).string();
    const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    if (size == 0 || size > kMaxLooseFileBytes) return false;
    const std::optional<std::string> real_file = real_path_of(fd.get(), file);
    if (!real_file || !inside(*real_file, *real_root)) return false;
    try {
        out.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // an error, or the file shrank
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Archive, integers little-endian:
//   u32 count, 4 bytes not read, then count records of 74 bytes from offset 8.
// Record: u8 flag, char path[65] (ended by the first NUL, unterminated when all 65 are
// non-NUL), u32 offset, u32 length of the entry's data from the start of the file.
std::vector<Entry> read_entries(const std::vector<unsigned char>& bytes, std::uint64_t archive_size) {
    ByteCursor cur(bytes);
    const std::optional<std::uint32_t> count = cur.u32_le();
    const bool header_whole = cur.skip(4);
    if (!count || !header_whole) throw std::runtime_error("TRE archive: shorter than its 8-byte header");
    if (!cur.can_hold(*count, kRecordBytes)) {
        throw std::runtime_error("TRE archive: entry table (" + std::to_string(*count) +
                                 " records) runs past the end of the data");
    }
    std::vector<Entry> entries;
    entries.reserve(*count);
    for (std::uint32_t j = 0; j < *count; ++j) {
        Entry entry;
        entry.record_offset = static_cast<std::uint32_t>(cur.position());
        // The count was checked against the bytes left: every record is whole.
        ByteCursor record = cur.sub(kRecordBytes);
        entry.flag = record.u8().value_or(0);
        entry.path = record.fixed_text(kPathBytes).value_or(std::string());
        entry.path_unterminated = entry.path.size() == kPathBytes;
        entry.offset = record.u32_le().value_or(0);
        entry.length = record.u32_le().value_or(0);
        if (!range_fits(archive_size, entry.offset, entry.length)) {
            throw std::runtime_error("TRE archive: entry " + std::to_string(j) + " (" + entry.path +
                                     ") points past the end of the archive");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<Entry> read_entries(const std::vector<unsigned char>& image) {
    return read_entries(image, static_cast<std::uint64_t>(image.size()));
}

// Suffix match, not component match: the stock game finds files that way, so "FLOW.IFF"
// also finds "..\\DATA\\GAMEFLOW.IFF". The first match in directory order wins.
const Entry* find_entry(const std::vector<Entry>& entries, const std::string& name) {
    const std::string upper_name = upper_copy(name);
    for (const Entry& entry : entries) {
        if (path_ends_with(entry.path, upper_name)) return &entry;
    }
    return nullptr;
}

// The keys are the reversed upper-cased paths, sorted: the paths ending with a name are then
// one run of keys starting with the reversed name, and a sparse table gives the earliest
// entry of any run in constant time.
EntryIndex::EntryIndex(const std::vector<Entry>& entries) : entries_(&entries) {
    const std::size_t n = entries.size();
    std::vector<std::string> reversed(n);
    for (std::size_t i = 0; i < n; ++i) {
        reversed[i] = upper_copy(entries[i].path);
        std::reverse(reversed[i].begin(), reversed[i].end());
    }
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return reversed[a] < reversed[b]; });
    keys_.reserve(n);
    key_entry_.reserve(n);
    for (std::uint32_t i : order) {
        keys_.push_back(std::move(reversed[i]));
        key_entry_.push_back(i);
    }
    if (n == 0) return;
    min_.push_back(key_entry_);
    for (std::size_t width = 2; width <= n; width *= 2) {
        const std::vector<std::uint32_t>& prev = min_.back();
        std::vector<std::uint32_t> level(n - width + 1);
        for (std::size_t i = 0; i < level.size(); ++i) level[i] = std::min(prev[i], prev[i + width / 2]);
        min_.push_back(std::move(level));
    }
}

const Entry* EntryIndex::find(const std::string& name) const {
    std::string key = upper_copy(name);
    std::reverse(key.begin(), key.end());
    const auto first = std::lower_bound(keys_.begin(), keys_.end(), key);
    const auto last = std::partition_point(first, keys_.end(), [&](const std::string& k) {
        return k.size() >= key.size() && k.compare(0, key.size(), key) == 0;
    });
    if (first == last) return nullptr;
    const std::size_t lo = static_cast<std::size_t>(first - keys_.begin());
    const std::size_t span = static_cast<std::size_t>(last - first);
    std::size_t level = 0;
    while ((std::size_t{2} << level) <= span) ++level;
    const std::size_t width = std::size_t{1} << level;
    const std::uint32_t best = std::min(min_[level][lo], min_[level][lo + span - width]);
    return &(*entries_)[best];
}

std::vector<unsigned char> extract(const std::vector<unsigned char>& image, const Entry& entry) {
    const std::string& root = content_root_storage();
    if (root.empty()) return extract_packed(image, entry);
    const std::filesystem::path relative = mirrored_relative_path(entry.path);
    // A path with no safe parts would name the root folder itself.
    if (relative.empty()) return extract_packed(image, entry);
    std::vector<unsigned char> loose;
    if (read_loose_file(root, relative, loose)) return loose;
    return extract_packed(image, entry);
}

std::vector<unsigned char> extract_packed(const std::vector<unsigned char>& image, const Entry& entry) {
    const ByteCursor data = ByteCursor(image).range(entry.offset, entry.length);
    if (data.failed()) {
        throw std::out_of_range("TRE archive: entry " + entry.path + " lies past the end of the archive data");
    }
    return std::vector<unsigned char>(data.bytes().begin(), data.bytes().end());
}

const std::string& content_root() { return content_root_storage(); }

void set_content_root(const std::string& folder) {
    content_root_storage() = folder;
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder), ec);
}

std::vector<std::string> mirrored_path_parts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

namespace {

// An absolute path ("\\X", "/X", "C:...") or a ".." part after a named part names no place
// inside the content root: such an entry makes no folder at all. The leading "..\..\" the
// stock archives put before every path is only dropped.
bool path_escapes(const std::string& path) {
    if (path.empty()) return false;
    if (path[0] == '\\' || path[0] == '/' || (path.size() >= 2 && path[1] == ':')) return true;
    bool named_part_seen = false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part == "..") {
            if (named_part_seen) return true;
        } else if (!part.empty() && part != ".") {
            named_part_seen = true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

// Each folder is made and entered one component at a time below the content root's real
// place; a component that is a link leading out of the root ends that entry's folders, so a
// planted link cannot make the skeleton create folders elsewhere.
void create_content_skeleton(const std::string& folder, const std::vector<Entry>& entries) {
    // No folder means no override folder; joining would land in the working folder.
    if (folder.empty() || entries.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder), ec);
    const std::optional<std::string> real_root = real_path(folder);
    if (!real_root) return;
    std::set<std::vector<std::string>> done;
    for (const Entry& entry : entries) {
        if (path_escapes(entry.path)) continue;
        std::vector<std::string> parts = mirrored_path_parts(entry.path);
        if (!parts.empty()) parts.pop_back();  // the file's own name
        if (!done.insert(parts).second) continue;
        Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        std::string path = folder;
        for (const std::string& part : parts) {
            if (dir.get() < 0) break;
            ::mkdirat(dir.get(), part.c_str(), 0777);  // an existing name, link or not, is left as it is
            path += "/" + part;
            dir.reset(::openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (dir.get() < 0) break;
            const std::optional<std::string> real = real_path_of(dir.get(), path);
            if (!real || !inside(*real, *real_root)) break;
        }
    }
}

}  // namespace voidhaul::tre
