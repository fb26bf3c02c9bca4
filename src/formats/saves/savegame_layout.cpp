#include "formats/saves/savegame_layout.h"

#include "formats/archive/chunk_reader.h"
#include "platform/logging/client_log.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <string.h>

namespace voidhaul::savegame {

namespace {

// Every scan of a save tests this at each "FORM" it meets, so it stays small enough to inline;
// the size is not needed here.
bool form_at(std::span<const std::uint8_t> d, std::size_t offset, std::string_view form_type) {
    ByteCursor cur = ByteCursor(d).from(offset);
    return form_type.size() == 4 && cur.starts_with("FORM") && cur.skip(8) && cur.starts_with(form_type);
}

// Where to look for a top-level form. Chunk starts listed in the table are tried first, in
// table order, so a carried mission's text holding "FORM....REAL" is never taken for the save's
// own form. With the stock chunk count only the chunks after the missions (2n + 3 on) are tried,
// and a fallback scan starts no earlier than the first of them. Otherwise the scan starts at
// `scan_start`, as the stock game searches.
struct Search {
    std::optional<std::size_t> anchored;
    std::size_t scan_from = 0;
};

Search plan_search(std::span<const std::uint8_t> d, const std::string& form_type, std::size_t scan_start) {
    Search search;
    search.scan_from = scan_start;
    const auto table = read_header_offset_table(d);
    const bool stock = table_qualifies(table);
    const std::size_t first = stock ? table.size() - 6 : 0;
    for (std::size_t k = first; k < table.size(); ++k) {
        const std::size_t p = table[k];
        if (p >= scan_start && form_at(d, p, form_type)) {
            search.anchored = p;
            return search;
        }
    }
    if (stock) search.scan_from = std::max<std::size_t>(scan_start, table[first]);
    return search;
}

std::optional<std::size_t> scan_for_form(std::span<const std::uint8_t> d, const std::string& form_type,
                                         std::size_t scan_start) {
    const Search search = plan_search(d, form_type, scan_start);
    if (search.anchored) return search.anchored;
    if (d.size() < 12) return std::nullopt;
    // Every reader of a save scans again, so the scan jumps from one "FORM" to the next.
    std::size_t p = search.scan_from;
    while (p <= d.size() - 12) {
        const void* hit = ::memmem(d.data() + p, d.size() - p, "FORM", 4);
        if (hit == nullptr) return std::nullopt;
        p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - d.data());
        if (p > d.size() - 12) return std::nullopt;
        if (form_at(d, p, form_type)) return p;
        ++p;
    }
    return std::nullopt;
}

}  // namespace

bool form_header_at(std::span<const std::uint8_t> d, std::size_t offset, std::string_view form_type) {
    return form_at(d, offset, form_type);
}

std::vector<std::uint16_t> read_header_offset_table(std::span<const std::uint8_t> d) {
    std::vector<std::uint16_t> table;
    // Each entry: u16 offset, u16 marker; read as one little-endian word, the marker on top.
    ByteCursor entries = ByteCursor(d).from(4);
    for (std::optional<std::uint32_t> entry = entries.u32_le(); entry && *entry >> 16 == 0xE000; entry = entries.u32_le()) {
        table.push_back(static_cast<std::uint16_t>(*entry));
    }
    return table;
}

bool table_qualifies(const std::vector<std::uint16_t>& table) { return table.size() > 8 && (table.size() & 1); }

std::optional<iff::Chunk> find_fite_form(std::span<const std::uint8_t> d) {
    if (d.size() < kShipScanStart + 12) return std::nullopt;
    const auto p = scan_for_form(d, "REAL", kShipScanStart);
    if (!p) return std::nullopt;
    const auto chunks = iff::iter_chunks(d, *p, d.size());
    if (chunks.empty() || !chunks.front().is_form || chunks.front().form_type != "REAL") return std::nullopt;
    const iff::Chunk& real = chunks.front();
    for (const iff::Chunk& c : iff::children_of(d, real)) {
        if (c.is_form && c.form_type == "FITE") return c;
    }
    return std::nullopt;
}

std::optional<iff::Chunk> find_top_form(std::span<const std::uint8_t> d, const std::string& form_type) {
    if (d.size() < kTopFormScanStart + 12) return std::nullopt;
    const auto p = scan_for_form(d, form_type, kTopFormScanStart);
    if (!p) return std::nullopt;
    const auto chunks = iff::iter_chunks(d, *p, d.size());
    if (chunks.empty() || !chunks.front().is_form) return std::nullopt;
    return chunks.front();
}

std::vector<std::uint8_t> pad_for_ship_state_scan(std::span<const std::uint8_t> record) {
    std::vector<std::uint8_t> out(kShipScanStart + record.size(), 0);
    std::copy(record.begin(), record.end(), out.begin() + kShipScanStart);
    return out;
}

std::optional<std::vector<std::vector<std::uint8_t>>> split_save_chunks(std::span<const std::uint8_t> d) {
    if (d.size() < 8) return std::nullopt;
    const std::vector<std::uint16_t> table = read_header_offset_table(d);
    if (table.empty() || table[0] != 4 + 4 * table.size()) return std::nullopt;
    std::vector<std::vector<std::uint8_t>> chunks;
    chunks.reserve(table.size());
    const ByteCursor file(d);
    for (std::size_t k = 0; k < table.size(); ++k) {
        const std::size_t from = table[k];
        const std::size_t to = k + 1 < table.size() ? table[k + 1] : d.size();
        if (to < from) return std::nullopt;
        const ByteCursor chunk = file.range(from, to - from);
        if (chunk.failed()) return std::nullopt;
        chunks.emplace_back(chunk.bytes().begin(), chunk.bytes().end());
    }
    return chunks;
}

std::optional<std::vector<std::uint8_t>> join_save_chunks(const std::vector<std::vector<std::uint8_t>>& chunks) {
    constexpr std::uint64_t kOffsetLimit = 0x10000;
    const std::uint64_t table_end = 4 + 4 * std::uint64_t{chunks.size()};
    std::uint64_t total = table_end;
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        if (total >= kOffsetLimit) {
            screens::log_message(screens::Warning, "save",
                                 "save not written: chunk %zu of %zu would start at byte %llu, past what the "
                                 "16-bit chunk table can hold",
                                 k, chunks.size(), static_cast<unsigned long long>(total));
            return std::nullopt;
        }
        total += chunks[k].size();
    }
    if (total > 0xFFFFFFFFu) {
        screens::log_message(screens::Warning, "save", "save not written: %llu bytes do not fit its size word",
                             static_cast<unsigned long long>(total));
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(total));
    for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
    std::uint64_t at = table_end;
    for (const auto& chunk : chunks) {
        out.push_back(static_cast<std::uint8_t>(at));
        out.push_back(static_cast<std::uint8_t>(at >> 8));
        out.push_back(0x00);
        out.push_back(0xE0);
        at += chunk.size();
    }
    for (const auto& chunk : chunks) out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

std::optional<std::size_t> save_chunk_layout(const std::vector<std::vector<std::uint8_t>>& chunks) {
    const std::size_t n = chunks.size();
    if (n < kMinChunkCount || !(n & 1)) return std::nullopt;
    if (chunks.front().size() != 9 || chunks[1].size() != 10 || chunks[n - 5].size() != 268 ||
        chunks[n - 2].size() != 18 || chunks[n - 1].size() != 15) {
        return std::nullopt;
    }
    return (n - kMinChunkCount) / 2;
}

std::optional<std::vector<std::uint8_t>> save_template_from_init_leaves(
    const std::vector<std::vector<std::uint8_t>>& leaves) {
    if (leaves.size() != kMinChunkCount) return std::nullopt;
    auto joined = join_save_chunks(leaves);
    if (!joined) return std::nullopt;
    const auto split = split_save_chunks(*joined);
    if (!split || !save_chunk_layout(*split)) return std::nullopt;
    return joined;
}

std::string read_save_text(std::span<const std::uint8_t> d, std::size_t offset, std::size_t width) {
    ByteCursor cur = ByteCursor(d).from(offset);
    std::span<const std::uint8_t> field = cur.take(std::min(width, cur.remaining())).value_or(std::span<const std::uint8_t>());
    while (!field.empty() && field.back() == 0) field = field.first(field.size() - 1);
    return std::string(field.begin(), field.end());
}

}  // namespace voidhaul::savegame
