#include "formats/savegame_layout.h"

#include "formats/le_read.h"

#include <algorithm>
#include <cstring>

namespace voidhaul::savegame {

namespace {

bool form_header_at(std::span<const std::uint8_t> d, std::size_t p, const std::string& form_type) {
    return form_type.size() == 4 && le::fits(d.size(), p, 12) && std::memcmp(&d[p], "FORM", 4) == 0 &&
           std::memcmp(&d[p + 8], form_type.data(), 4) == 0;
}

// Where to look for a top-level form that follows the carried missions. With a table of the
// stock chunk count, the form is first sought at the starts of the chunks after the missions
// (2n + 3 on), and a scan starts no earlier than the first of them, so a mission's text that
// holds "FORM....REAL" is never taken for the record. Without such a table the scan starts at
// `scan_start`, as the stock game searches.
struct Search {
    std::optional<std::size_t> anchored;
    std::size_t scan_from = 0;
};

Search plan_search(std::span<const std::uint8_t> d, const std::string& form_type, std::size_t scan_start) {
    Search search;
    search.scan_from = scan_start;
    const auto table = read_header_offset_table(d);
    if (!table_qualifies(table)) return search;
    const std::size_t first_after_missions = table.size() - 6;
    for (std::size_t k = first_after_missions; k < table.size(); ++k) {
        const std::size_t p = table[k];
        if (p >= scan_start && form_header_at(d, p, form_type)) {
            search.anchored = p;
            return search;
        }
    }
    search.scan_from = std::max<std::size_t>(scan_start, table[first_after_missions]);
    return search;
}

std::optional<std::size_t> scan_for_form(std::span<const std::uint8_t> d, const std::string& form_type,
                                         std::size_t scan_start) {
    const Search search = plan_search(d, form_type, scan_start);
    if (search.anchored) return search.anchored;
    if (d.size() < 12) return std::nullopt;
    for (std::size_t p = search.scan_from; p <= d.size() - 12; ++p) {
        if (form_header_at(d, p, form_type)) return p;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::uint16_t> read_header_offset_table(std::span<const std::uint8_t> d) {
    std::vector<std::uint16_t> table;
    for (std::size_t k = 0; d.size() >= 8 + 4 * k; ++k) {
        if (le::u16(d, 6 + 4 * k) != 0xE000) break;
        table.push_back(le::u16(d, 4 + 4 * k));
    }
    return table;
}

bool table_qualifies(const std::vector<std::uint16_t>& table) { return table.size() > 8 && (table.size() & 1); }

std::optional<iff::Chunk> find_fite_form(std::span<const std::uint8_t> d) {
    if (d.size() < kShipScanStart + 12) return std::nullopt;
    const auto p = scan_for_form(d, "REAL", kShipScanStart);
    if (!p) return std::nullopt;
    const auto chunks = iff::iter_chunks(d, *p, d.size());
    if (chunks.empty() || !chunks[0].is_form || chunks[0].form_type != "REAL") return std::nullopt;
    const iff::Chunk& real = chunks[0];
    for (const iff::Chunk& c : iff::iter_chunks(d, real.data_offset, real.data_offset + real.data_size)) {
        if (c.is_form && c.form_type == "FITE") return c;
    }
    return std::nullopt;
}

std::optional<iff::Chunk> find_top_form(std::span<const std::uint8_t> d, const std::string& form_type) {
    if (d.size() < kTopFormScanStart + 12) return std::nullopt;
    const auto p = scan_for_form(d, form_type, kTopFormScanStart);
    if (!p) return std::nullopt;
    const auto chunks = iff::iter_chunks(d, *p, d.size());
    if (chunks.empty() || !chunks[0].is_form) return std::nullopt;
    return chunks[0];
}

std::vector<std::uint8_t> pad_for_ship_state_scan(std::span<const std::uint8_t> record) {
    std::vector<std::uint8_t> out(kShipScanStart + record.size(), 0);
    std::copy(record.begin(), record.end(), out.begin() + kShipScanStart);
    return out;
}

std::string read_save_text(std::span<const std::uint8_t> d, std::size_t offset, std::size_t width) {
    if (offset >= d.size()) return {};
    std::size_t n = std::min(width, d.size() - offset);
    while (n > 0 && d[offset + n - 1] == 0) --n;
    return std::string(reinterpret_cast<const char*>(&d[offset]), n);
}

}  // namespace voidhaul::savegame
