#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Hostile stock files of a given size, written straight into one buffer so that making them
// costs little next to what the readers do with them.
namespace voidhaul::hostile {

using Bytes = std::vector<std::uint8_t>;

// A buffer with IFF chunk headers (big-endian sizes); FORMs are closed in reverse order.
class IffBuilder {
public:
    explicit IffBuilder(std::size_t reserve);
    void open_form(const std::string& type);
    void close_form();
    void chunk(const std::string& tag, std::size_t payload, std::uint8_t fill);
    void raw(std::size_t n, std::uint8_t fill);
    std::size_t size() const { return bytes_.size(); }
    // Closes every open FORM and hands the bytes over.
    Bytes take();

private:
    Bytes bytes_;
    std::vector<std::size_t> open_;
};

// One generated input: its label and its bytes.
struct Input {
    std::string label;
    Bytes bytes;
};

// The shapes tried on every IFF reader, with `root` its top FORM type and `tags` the tags and
// form types it knows:
//   zeros        the whole size as zero bytes (millions of empty chunks);
//   flat         FORM root, then empty chunks of every tag in turn;
//   flat/24      the same with 24-byte payloads (0x01 bytes);
//   forms        FORM root, then FORMs of every tag in turn, each holding one chunk per tag;
//   forms2       one level deeper: FORMs of FORMs of one chunk per tag;
//   big          FORM root, then one chunk per tag sharing the whole size (zero bytes);
//   deep         FORM root nested as deep as the size allows, each declaring all that follows;
//   overlap      pairs of FORMs whose inner one declares the rest of the file, so a walk that
//                descends a clamped child walks the bytes after its parent once more per level.
std::vector<std::string> iff_shape_names();
Bytes iff_shape(const std::string& shape, const std::string& root, const std::vector<std::string>& tags,
                std::size_t size);

// A PAK container of `size` bytes whose entries (a) alternate between two offsets, so half of
// them are stored copies of most of the file; (b) all point at one LZW stream that decodes to
// the 16 MiB entry limit; (c) hold copies of `payload` stored one after another.
Bytes pak_alternating(std::size_t size, std::uint8_t fill);
Bytes pak_lzw_bomb(std::size_t size);
Bytes pak_of_copies(std::size_t size, const Bytes& payload);

// The fixed-size reproducers' shape: `entries` table entries that alternate between one LZW
// stream (decoding to `plain_bytes` zero bytes, no clear code when the dictionary is full) and
// an empty entry just past it. With 999 entries and 7.37 MB (the dictionary filled once) it is
// 9.4 KB; with 40 entries and the 16 MiB entry limit, 9.3 KB.
Bytes pak_of_aliases(std::size_t entries, std::size_t plain_bytes);

// An LZW stream (9-bit codes growing to 12, 256 clears the table) of one repeated byte: each
// code extends the last string by one byte, so a few kilobytes decode to many megabytes.
Bytes lzw_bomb_stream(std::size_t codes);

// A TRE archive holding one entry per (path, bytes) pair.
Bytes tre_archive(const std::vector<std::pair<std::string, Bytes>>& files);

// Stock save files: `slots` carried missions all pointing at one FORM MSSN that runs to the end
// of the file (with `far_names`, every name chunk sits near the 64 KiB limit of the table, so
// the chunk after each mission starts far behind it); and a save of the stock layout whose
// ship record is `real`.
Bytes save_with_shared_missions(std::size_t size, std::size_t slots, bool far_names);
Bytes save_with_ship_record(const Bytes& real);

}  // namespace voidhaul::hostile
