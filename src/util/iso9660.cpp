#include "util/iso9660.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unordered_set>
#include <utility>

#include "util/ascii.h"
#include "util/byte_cursor.h"

namespace voidhaul::iso9660 {
namespace {

constexpr std::uint64_t kBlockBytes = 2048;
constexpr std::uint64_t kRawSectorBytes = 2352;
// Sector 16 of a raw image, where its first volume descriptor would sit.
constexpr std::uint64_t kRawDescriptorOffset = 16 * kRawSectorBytes;
constexpr std::uint32_t kFirstDescriptorBlock = 16;
constexpr int kDescriptorSectors = 32;
constexpr std::uint64_t kMaxRecords = 4096;
constexpr std::uint32_t kMaxDirectoryBytes = 1048576;
constexpr std::int32_t kMaxParentDepth = 7;
constexpr std::uint8_t kMinRecordBytes = 34;

constexpr std::uint8_t kFlagDirectory = 0x02;
constexpr std::uint8_t kFlagAssociated = 0x04;
constexpr std::uint8_t kFlagMultiExtent = 0x80;

constexpr const char* kNoVolume =
    "This is not a disc image Voidhauler can read (no ISO 9660 volume was found in it).";
constexpr const char* kRawImage =
    "This is a raw CD image (2352-byte sectors). Voidhauler reads plain ISO images with 2048-byte "
    "sectors; convert it with a disc image tool first.";
constexpr const char* kIncomplete =
    "The disc image is incomplete: it ends before the files it lists. Copy or download it again.";

// The image file on disk, sized once when opened.
class FileSource final : public Source {
public:
    FileSource(const std::filesystem::path& path, std::uint64_t size)
        : stream_(path, std::ios::in | std::ios::binary), size_(size) {}

    bool is_open() const { return stream_.is_open(); }

    std::uint64_t size() const override { return size_; }

    bool read(std::uint64_t offset, std::uint8_t* out, std::uint64_t length) override {
        if (!range_fits(size_, offset, length)) return false;
        if (length == 0) return true;
        constexpr auto kMaxStream = static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max());
        if (offset > kMaxStream || length > kMaxStream) return false;
        stream_.clear();
        if (!stream_.seekg(static_cast<std::streamoff>(offset), std::ios::beg)) return false;
        stream_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(length));
        return static_cast<std::uint64_t>(stream_.gcount()) == length;
    }

private:
    std::ifstream stream_;
    std::uint64_t size_;
};

struct Pending {
    std::uint32_t extent = 0;
    std::uint32_t size = 0;
    std::int32_t depth = 0;
    std::string path;
};

// CD sync pattern: 00, ten times FF, 00.
bool sync_pattern_at(Source& source, std::uint64_t offset) {
    std::array<std::uint8_t, 12> bytes{};
    if (!source.read(offset, bytes.data(), bytes.size())) return false;
    if (bytes[0] != 0x00 || bytes[11] != 0x00) return false;
    return std::all_of(bytes.begin() + 1, bytes.begin() + 11, [](std::uint8_t b) { return b == 0xFF; });
}

std::string damaged(const std::string& detail) {
    return "The disc image is damaged: " + detail + ".";
}

Listing fail(Listing listing, ImageError error, std::string message) {
    listing.error = error;
    listing.message = std::move(message);
    listing.files.clear();
    listing.unsupported.clear();
    return listing;
}

Listing past_the_end(Listing listing, bool incomplete, const std::string& subject) {
    if (incomplete) return fail(std::move(listing), ImageError::incomplete, kIncomplete);
    return fail(std::move(listing), ImageError::damaged, damaged(subject + " points past the end of the file"));
}

std::string clean_label(std::span<const std::uint8_t> bytes) {
    std::size_t length = bytes.size();
    while (length > 0 && (bytes[length - 1] == 0x20 || bytes[length - 1] == 0x00)) --length;
    std::string label(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    for (char& c : label) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E) c = '?';
    }
    return label;
}

}  // namespace

Source::~Source() = default;

MemorySource::MemorySource(const std::uint8_t* data, std::uint64_t size) : data_(data), size_(size) {}

MemorySource::MemorySource(std::span<const std::uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}

MemorySource::~MemorySource() = default;

std::uint64_t MemorySource::size() const { return size_; }

bool MemorySource::read(std::uint64_t offset, std::uint8_t* out, std::uint64_t length) {
    if (!range_fits(size_, offset, length)) return false;
    if (length > 0) std::memcpy(out, data_ + offset, static_cast<std::size_t>(length));
    return true;
}

std::unique_ptr<Source> open_file(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || ec) return nullptr;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return nullptr;
    auto source = std::make_unique<FileSource>(file, static_cast<std::uint64_t>(size));
    if (!source->is_open()) return nullptr;
    return source;
}

std::string clean_name(std::string_view identifier) {
    if (identifier.empty()) return {};
    std::string_view name = identifier;
    const std::size_t semicolon = identifier.find(';');
    if (semicolon != std::string_view::npos) {
        if (semicolon == 0) return {};
        const std::string_view version = identifier.substr(semicolon + 1);
        if (!std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
        name = identifier.substr(0, semicolon);
    }
    if (name == ".") return {};
    if (name.back() == '.') name.remove_suffix(1);
    if (name.empty() || name == "." || name == "..") return {};
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || c == '/' || c == '\\') return {};
    }
    return std::string(name);
}

// Volume descriptor (2048 bytes, from logical block 16 on): u8 type (1 primary, 255 terminator),
// "CD001" at 1, volume identifier char[32] at 40, volume space size in blocks u32 at 80,
// logical block size u16 at 128, root directory record (34 bytes) at 156.
// Directory record: u8 length, u8 extended attribute record length, u32 extent at 2,
// u32 data length at 10, u8 flags at 25, u8 file unit size at 26, u8 interleave gap at 27,
// u8 identifier length at 32, identifier at 33. Numbers are read from the little-endian half
// of the both-byte-order fields; records never cross a block and a zero length ends a block.
Listing list_files(Source& source) {
    Listing listing;
    const std::uint64_t image_size = source.size();
    if (image_size == 0) return fail(std::move(listing), ImageError::not_iso9660, "The file is empty.");
    if (sync_pattern_at(source, 0) || sync_pattern_at(source, kRawDescriptorOffset)) {
        return fail(std::move(listing), ImageError::raw_cd_image, kRawImage);
    }

    std::array<std::uint8_t, kBlockBytes> sector{};
    bool have_primary = false;
    std::uint8_t root_length = 0;
    std::uint32_t root_extent = 0;
    std::uint32_t root_size = 0;
    std::uint8_t root_flags = 0;
    std::uint8_t root_identifier_length = 0;
    for (int i = 0; i < kDescriptorSectors; ++i) {
        const std::uint64_t offset = (kFirstDescriptorBlock + static_cast<std::uint64_t>(i)) * kBlockBytes;
        if (!source.read(offset, sector.data(), sector.size())) {
            if (!have_primary) {
                const ImageError error = image_size < offset ? ImageError::not_iso9660 : ImageError::read_failed;
                return fail(std::move(listing), error, kNoVolume);
            }
            break;
        }
        // Every field lies inside the 2048 bytes just read.
        const ByteCursor descriptor(sector);
        const std::uint8_t type = descriptor.from(0).u8().value_or(0);
        if (!descriptor.from(1).starts_with("CD001") || type == 255) break;
        if (type != 1 || have_primary) continue;
        const std::uint16_t block_size = descriptor.from(128).u16_le().value_or(0);
        if (block_size != kBlockBytes) {
            return fail(std::move(listing), ImageError::block_size,
                        "The disc image uses " + std::to_string(block_size) +
                            "-byte blocks; Voidhauler reads images with 2048-byte blocks.");
        }
        have_primary = true;
        listing.volume_bytes = static_cast<std::uint64_t>(descriptor.from(80).u32_le().value_or(0)) * kBlockBytes;
        listing.volume_label = clean_label(descriptor.range(40, 32).bytes());
        const ByteCursor root = descriptor.from(156);
        root_length = root.from(0).u8().value_or(0);
        root_extent = root.from(2).u32_le().value_or(0);
        root_size = root.from(10).u32_le().value_or(0);
        root_flags = root.from(25).u8().value_or(0);
        root_identifier_length = root.from(32).u8().value_or(0);
    }
    if (!have_primary) return fail(std::move(listing), ImageError::not_iso9660, kNoVolume);

    const bool incomplete = image_size < listing.volume_bytes;
    if (root_length != 34 || root_identifier_length != 1 || (root_flags & kFlagDirectory) == 0) {
        return fail(std::move(listing), ImageError::damaged, damaged("the root directory record is not valid"));
    }

    std::vector<Pending> stack;
    stack.push_back(Pending{root_extent, root_size, 0, std::string()});
    std::unordered_set<std::uint32_t> extents_read;
    std::uint64_t records = 0;
    std::array<std::uint8_t, kBlockBytes> block{};
    while (!stack.empty()) {
        const Pending dir = std::move(stack.back());
        stack.pop_back();
        if (!extents_read.insert(dir.extent).second) {
            return fail(std::move(listing), ImageError::damaged, damaged("a directory contains itself"));
        }
        if (dir.size == 0 || dir.size > kMaxDirectoryBytes) {
            return fail(std::move(listing), ImageError::damaged, damaged("a directory has an impossible size"));
        }
        const std::uint64_t dir_offset = static_cast<std::uint64_t>(dir.extent) * kBlockBytes;
        if (!range_fits(image_size, dir_offset, dir.size)) return past_the_end(std::move(listing), incomplete, "a directory");

        bool has_entries = false;
        // The identifier of a multi-extent file whose later records may follow: they carry the
        // same identifier, and the last of them, without the flag, must not list as a whole file.
        std::string continued;
        const std::uint64_t block_count = (dir.size + kBlockBytes - 1) / kBlockBytes;
        for (std::uint64_t b = 0; b < block_count; ++b) {
            const std::uint64_t length = std::min<std::uint64_t>(dir.size - b * kBlockBytes, kBlockBytes);
            if (!source.read(dir_offset + b * kBlockBytes, block.data(), length)) {
                return past_the_end(std::move(listing), incomplete, "a directory");
            }
            ByteCursor records_left(std::span<const std::uint8_t>(block).first(static_cast<std::size_t>(length)));
            while (!records_left.at_end()) {
                const std::uint8_t record_length = records_left.from(records_left.position()).u8().value_or(0);
                if (record_length == 0) break;
                // Fails when the record runs past the block; its fields are read once it is whole.
                const ByteCursor record = records_left.sub(record_length);
                const std::uint8_t identifier_length = record.from(32).u8().value_or(0);
                if (record.failed() || record_length < kMinRecordBytes || identifier_length < 1 ||
                    record_length < 33u + identifier_length) {
                    return fail(std::move(listing), ImageError::damaged, damaged("a directory record is malformed"));
                }
                if (++records > kMaxRecords) {
                    return fail(std::move(listing), ImageError::damaged, damaged("it lists too many files"));
                }

                const std::uint8_t flags = record.from(25).u8().value_or(0);
                const std::uint8_t first_identifier_byte = record.from(33).u8().value_or(0);
                if (identifier_length == 1 && (first_identifier_byte == 0x00 || first_identifier_byte == 0x01)) {
                    has_entries = true;
                    continue;
                }
                if ((flags & kFlagAssociated) != 0) continue;
                const std::span<const std::uint8_t> identifier_bytes = record.range(33, identifier_length).bytes();
                const std::string_view identifier(reinterpret_cast<const char*>(identifier_bytes.data()),
                                                  identifier_bytes.size());
                const std::string name = clean_name(identifier);
                if (name.empty()) {
                    ++listing.skipped_names;
                    continue;
                }
                std::string path = dir.path.empty() ? name : dir.path + "/" + name;
                const std::uint32_t extent = record.from(2).u32_le().value_or(0);
                const std::uint32_t data_length = record.from(10).u32_le().value_or(0);

                if ((flags & kFlagDirectory) != 0) {
                    continued.clear();
                    if (dir.depth > kMaxParentDepth) {
                        return fail(std::move(listing), ImageError::damaged,
                                    damaged("its folders are nested too deeply"));
                    }
                    stack.push_back(Pending{extent, data_length, dir.depth + 1, std::move(path)});
                    continue;
                }
                if (!continued.empty() && identifier == continued) {
                    if ((flags & kFlagMultiExtent) == 0) continued.clear();
                    continue;
                }
                continued.clear();
                if ((flags & kFlagMultiExtent) != 0) {
                    continued = std::string(identifier);
                    listing.unsupported.push_back({std::move(path), "it is split into several parts (multi-extent)"});
                } else if (record.from(26).u8() != 0 || record.from(27).u8() != 0) {
                    listing.unsupported.push_back({std::move(path), "it is stored interleaved"});
                } else if (record.from(1).u8() != 0) {
                    listing.unsupported.push_back({std::move(path), "it has an extended attribute record"});
                } else {
                    const std::uint64_t offset = static_cast<std::uint64_t>(extent) * kBlockBytes;
                    if (!range_fits(image_size, offset, data_length)) {
                        return past_the_end(std::move(listing), incomplete, "the file " + path);
                    }
                    listing.files.push_back({std::move(path), offset, data_length});
                }
            }
        }
        if (!has_entries) return fail(std::move(listing), ImageError::damaged, damaged("a directory has no entries"));
    }
    return listing;
}

const File* find_file(const Listing& listing, std::string_view path) {
    for (const File& file : listing.files) {
        if (ascii::iequals(file.path, path)) return &file;
    }
    return nullptr;
}

const Unsupported* find_unsupported(const Listing& listing, std::string_view path) {
    for (const Unsupported& entry : listing.unsupported) {
        if (ascii::iequals(entry.path, path)) return &entry;
    }
    return nullptr;
}

}  // namespace voidhaul::iso9660
