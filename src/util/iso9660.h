#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reads the primary volume of an ISO 9660 disc image in place: lists its directory tree
// and tells where each file's bytes lie, without mounting or unpacking the image.
// Only 2048-byte logical blocks and single-extent, non-interleaved files without extended
// attribute records are read; Joliet, Rock Ridge and raw 2352-byte-sector images are not.
namespace voidhaul::iso9660 {

// The bytes of one image.
class Source {
public:
    virtual ~Source();
    virtual std::uint64_t size() const = 0;
    // Fills out with exactly length bytes from offset. False, without reading, when the range
    // does not lie inside the image; false when the bytes cannot be read. A zero-length read
    // at any offset up to and including size() succeeds.
    virtual bool read(std::uint64_t offset, std::uint8_t* out, std::uint64_t length) = 0;
};

// An image held in memory by the caller, who keeps the bytes alive and unchanged meanwhile.
class MemorySource final : public Source {
public:
    MemorySource(const std::uint8_t* data, std::uint64_t size);
    explicit MemorySource(std::span<const std::uint8_t> bytes);
    ~MemorySource() override;

    std::uint64_t size() const override;
    bool read(std::uint64_t offset, std::uint8_t* out, std::uint64_t length) override;

private:
    const std::uint8_t* data_;
    std::uint64_t size_;
};

enum class ImageError : std::uint8_t {
    none = 0,
    read_failed = 1,   // a descriptor sector cannot be read although the image reaches it
    not_iso9660 = 2,   // empty, or no primary volume found
    raw_cd_image = 3,  // 2352-byte sectors
    block_size = 4,    // logical block size other than 2048
    incomplete = 5,    // the image is shorter than its volume and something lies past its end
    damaged = 6,       // the directory structure is inconsistent
};

struct File {
    std::string path;  // from the root, names joined by '/', letter case as stored
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

struct Unsupported {
    std::string path;
    std::string reason;
};

struct Listing {
    ImageError error = ImageError::none;
    std::string message;  // for the user; empty on success
    std::string volume_label;
    std::uint64_t volume_bytes = 0;
    std::vector<File> files;              // in walk order
    std::vector<Unsupported> unsupported;  // in walk order
    std::uint64_t skipped_names = 0;      // records whose names clean_name rejected
};

// Null when the path is not a regular file (links followed), its size is unknown or it
// cannot be opened. The source keeps one file position: one thread at a time.
std::unique_ptr<Source> open_file(const std::string& path);

// Reads the volume descriptors and directories only, never file data.
Listing list_files(Source& source);

// The usable name of a raw file identifier ("README.TXT;1" -> "README.TXT"), or empty.
std::string clean_name(std::string_view identifier);

// The first entry whose whole path equals the given one ignoring ASCII letter case, or null.
const File* find_file(const Listing& listing, std::string_view path);
const Unsupported* find_unsupported(const Listing& listing, std::string_view path);

}  // namespace voidhaul::iso9660
