#include "hostile/hostile_inputs.h"

#include "fixtures/lzw_encoder.h"
#include "fixtures/tre_writer.h"

#include <algorithm>
#include <stdexcept>

namespace voidhaul::hostile {

namespace {

void put_u32_be(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void put_u32_le(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put_u16_le(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void append_tag(Bytes& b, const std::string& tag) {
    for (std::size_t i = 0; i < 4; ++i) b.push_back(i < tag.size() ? static_cast<std::uint8_t>(tag[i]) : ' ');
}

constexpr std::size_t kFormHeader = 12;
constexpr std::size_t kChunkHeader = 8;

}  // namespace

IffBuilder::IffBuilder(std::size_t reserve) { bytes_.reserve(reserve); }

void IffBuilder::open_form(const std::string& type) {
    append_tag(bytes_, "FORM");
    open_.push_back(bytes_.size());
    bytes_.insert(bytes_.end(), 4, 0);
    append_tag(bytes_, type);
}

void IffBuilder::close_form() {
    const std::size_t at = open_.back();
    open_.pop_back();
    put_u32_be(bytes_, at, static_cast<std::uint32_t>(std::min<std::size_t>(bytes_.size() - at - 4, 0xFFFFFFFFu)));
}

void IffBuilder::chunk(const std::string& tag, std::size_t payload, std::uint8_t fill) {
    append_tag(bytes_, tag);
    const std::size_t at = bytes_.size();
    bytes_.insert(bytes_.end(), 4, 0);
    put_u32_be(bytes_, at, static_cast<std::uint32_t>(payload));
    bytes_.insert(bytes_.end(), payload + (payload & 1), fill);
}

void IffBuilder::raw(std::size_t n, std::uint8_t fill) { bytes_.insert(bytes_.end(), n, fill); }

Bytes IffBuilder::take() {
    while (!open_.empty()) close_form();
    return std::move(bytes_);
}

std::vector<std::string> iff_shape_names() {
    return {"zeros", "flat", "flat/24", "forms", "forms2", "big", "deep", "overlap"};
}

Bytes iff_shape(const std::string& shape, const std::string& root, const std::vector<std::string>& tags,
                std::size_t size) {
    if (shape == "zeros") return Bytes(size, 0);
    IffBuilder b(size + 64);
    const std::size_t n = std::max<std::size_t>(tags.size(), 1);
    auto tag = [&](std::size_t i) { return tags.empty() ? std::string("DATA") : tags[i % n]; };
    if (shape == "deep" || shape == "overlap") {
        // deep: FORM root { FORM root { ... } }; overlap: FORM root { FORM root (declares the
        // rest of the file) } repeated, each pair a sibling of the one before.
        if (shape == "deep") {
            while (b.size() + kFormHeader <= size) b.open_form(root);
            return b.take();
        }
        Bytes out;
        out.reserve(size);
        while (out.size() + 2 * kFormHeader <= size) {
            append_tag(out, "FORM");
            out.insert(out.end(), {0, 0, 0, 16});  // its type and the inner header
            append_tag(out, root);
            append_tag(out, "FORM");
            out.insert(out.end(), {0xFF, 0xFF, 0xFF, 0xF0});
            append_tag(out, root);
        }
        out.resize(size, 0);
        return out;
    }
    b.open_form(root);
    if (shape == "flat" || shape == "flat/24") {
        const std::size_t payload = shape == "flat" ? 0 : 24;
        for (std::size_t i = 0; b.size() + kChunkHeader + payload <= size; ++i) b.chunk(tag(i), payload, 1);
    } else if (shape == "forms") {
        const std::size_t unit = kFormHeader + n * kChunkHeader;
        for (std::size_t i = 0; b.size() + unit <= size; ++i) {
            b.open_form(tag(i));
            for (std::size_t k = 0; k < n; ++k) b.chunk(tag(k), 0, 0);
            b.close_form();
        }
    } else if (shape == "forms2") {
        const std::size_t inner = kFormHeader + n * kChunkHeader;
        const std::size_t per_outer = 64;
        const std::size_t unit = kFormHeader + per_outer * inner;
        for (std::size_t i = 0; b.size() + unit <= size; ++i) {
            b.open_form(tag(i));
            for (std::size_t j = 0; j < per_outer; ++j) {
                b.open_form(tag(i + j));
                for (std::size_t k = 0; k < n; ++k) b.chunk(tag(k), 0, 0);
                b.close_form();
            }
            b.close_form();
        }
    } else if (shape == "big") {
        const std::size_t each = (size - b.size()) / n - kChunkHeader - 1;
        for (std::size_t k = 0; k < n; ++k) b.chunk(tag(k), each & ~std::size_t{1}, 0);
    } else {
        throw std::invalid_argument("unknown shape " + shape);
    }
    return b.take();
}

// Table: u32 total, then per entry u24 offset + u8 type (little-endian). Offsets are 24-bit,
// so the table and the copied range stay in the first 16 MiB; the last entry runs to the end.
Bytes pak_alternating(std::size_t size, std::uint8_t fill) {
    const std::size_t entries = 2 * 1024 * 1024;
    Bytes b(std::max<std::size_t>(size, 0x1000000), fill);
    const std::uint32_t low = static_cast<std::uint32_t>(4 + 4 * entries);
    const std::uint32_t high = 0xFFFFF0;
    put_u32_le(b, 0, static_cast<std::uint32_t>(b.size()));
    for (std::size_t j = 0; j < entries; ++j) put_u32_le(b, 4 + 4 * j, (j % 2 == 0) ? low : high);
    return b;
}

Bytes lzw_bomb_stream(std::size_t plain_bytes) {
    const Bytes plain(plain_bytes, 'A');
    return fixtures::lzw_encode(plain);
}

Bytes pak_lzw_bomb(std::size_t size) {
    // One stream that decodes to just under the entry limit; every table entry points at it.
    Bytes stream = lzw_bomb_stream(16 * 1024 * 1024 - 64);
    const std::size_t entries = std::min<std::size_t>((size - stream.size() - 8) / 4, 0xFFFFFF / 4 - 8);
    const std::size_t data_at = 4 + 4 * entries;
    Bytes b(data_at, 0);
    b.insert(b.end(), 4, 0);  // the skipped u32 field
    b.insert(b.end(), stream.begin(), stream.end());
    put_u32_le(b, 0, static_cast<std::uint32_t>(b.size()));
    for (std::size_t j = 0; j < entries; ++j) {
        put_u32_le(b, 4 + 4 * j, static_cast<std::uint32_t>(data_at) | (std::uint32_t{0x20} << 24));
    }
    // An entry runs to the next one's offset: every second entry points just past the stream,
    // so the ones before it hold the whole stream.
    for (std::size_t j = 0; j + 1 < entries; j += 2) {
        put_u32_le(b, 4 + 4 * (j + 1), static_cast<std::uint32_t>(b.size()));
    }
    return b;
}

Bytes pak_of_aliases(std::size_t entries, std::size_t plain_bytes) {
    const Bytes stream = fixtures::lzw_encode(Bytes(plain_bytes, 0), {.clear_when_full = false});
    const std::size_t data_at = 4 + 4 * entries;
    Bytes b(data_at + 4, 0);  // the table, then the skipped u32 field
    b.insert(b.end(), stream.begin(), stream.end());
    put_u32_le(b, 0, static_cast<std::uint32_t>(b.size()));
    for (std::size_t j = 0; j < entries; ++j) {
        const std::uint32_t word = j % 2 == 0 ? static_cast<std::uint32_t>(data_at) | (std::uint32_t{0x20} << 24)
                                              : static_cast<std::uint32_t>(b.size());
        put_u32_le(b, 4 + 4 * j, word);
    }
    return b;
}

Bytes pak_of_copies(std::size_t size, const Bytes& payload) {
    const std::size_t unit = 4 + payload.size();
    const std::size_t entries = std::min<std::size_t>(size / unit, 0xFFFFFF / unit);
    const std::size_t data_at = 4 + 4 * entries;
    Bytes b(data_at + entries * payload.size(), 0);
    put_u32_le(b, 0, static_cast<std::uint32_t>(b.size()));
    for (std::size_t j = 0; j < entries; ++j) {
        const std::size_t at = data_at + j * payload.size();
        put_u32_le(b, 4 + 4 * j, static_cast<std::uint32_t>(at));
        std::copy(payload.begin(), payload.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return b;
}

Bytes tre_archive(const std::vector<std::pair<std::string, Bytes>>& files) {
    fixtures::TreWriter tre;
    for (const auto& [path, bytes] : files) tre.add(path, bytes);
    return tre.build();
}

// Chunk table: u32 length, N x (u16 offset, 00 E0); N = 2n + 9.
Bytes save_with_shared_missions(std::size_t size, std::size_t slots, bool far_names) {
    const std::size_t n_entries = 2 * slots + 9;
    const std::size_t table_end = 4 + 4 * n_entries;
    if (table_end + 64 > 0xFFFF) throw std::invalid_argument("too many slots for a 16-bit chunk table");
    IffBuilder b(size + 64);
    b.raw(table_end, 0);
    const std::size_t status = b.size();
    b.raw(9 + 10 + 2, 0);
    const std::size_t name = b.size();
    b.raw(9, 'M');
    const std::size_t mission = b.size();
    b.open_form("MSSN");
    b.chunk("TEXT", 8, 'x');
    b.open_form("SCRP");
    const std::string tags[] = {"CAST", "FLAG", "PROG", "PART", "CARG", "PAYS", "TYPE", "JUMP"};
    for (std::size_t i = 0; b.size() + 64 <= size - 64; ++i) b.chunk(tags[i % 8], 45, 0);
    Bytes out = b.take();
    out.resize(size, 0);
    put_u32_le(out, 0, static_cast<std::uint32_t>(out.size()));
    auto entry = [&](std::size_t k, std::size_t offset) {
        put_u16_le(out, 4 + 4 * k, static_cast<std::uint16_t>(offset));
        out[6 + 4 * k] = 0x00;
        out[7 + 4 * k] = 0xE0;
    };
    for (std::size_t k = 0; k < n_entries; ++k) entry(k, mission);
    entry(0, status + 19);
    entry(1, status + 9);
    for (std::size_t i = 0; i < slots; ++i) entry(3 + 2 * i, far_names ? 0xFFF0 : name);
    return out;
}

Bytes save_with_ship_record(const Bytes& real) {
    const std::size_t n_entries = 9;
    const std::size_t sizes[] = {9, 10, 2, 0, 268, 0, 0, 18, 15};
    Bytes out(4 + 4 * n_entries, 0);
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < n_entries; ++k) {
        starts.push_back(out.size());
        if (k == 3) {
            IffBuilder play(64);
            play.open_form("PLAY");
            play.chunk("SCOR", 18, 0);
            play.chunk("KILL", 18, 0);
            const Bytes p = play.take();
            out.insert(out.end(), p.begin(), p.end());
        } else if (k == 5) {
            IffBuilder route(32);
            route.open_form("SSSS");
            route.chunk("ORIG", 2, 0);
            route.chunk("SECT", 2, 0);
            const Bytes r = route.take();
            out.insert(out.end(), r.begin(), r.end());
        } else if (k == 6) {
            out.insert(out.end(), real.begin(), real.end());
        } else {
            out.insert(out.end(), sizes[k], 'A');
        }
    }
    put_u32_le(out, 0, static_cast<std::uint32_t>(out.size()));
    for (std::size_t k = 0; k < n_entries; ++k) {
        put_u16_le(out, 4 + 4 * k, static_cast<std::uint16_t>(starts[k]));
        out[7 + 4 * k] = 0xE0;
    }
    return out;
}

}  // namespace voidhaul::hostile
