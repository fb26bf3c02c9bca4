#include "formats/tables/quadrant.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <stdexcept>

namespace voidhaul::quadrant {

namespace {

iff::ChunkList children(std::span<const std::uint8_t> data, const iff::Chunk& form) {
    return iff::children_of(data, form);
}

// SYST: INFO (u8 system number, i16 map x, i16 map y, name to NUL or chunk end; at least
// 5 bytes, the last one wins), BASE (one base code a byte, the last one wins).
System read_system(std::span<const std::uint8_t> data, const iff::Chunk& form) {
    System system;
    bool has_info = false;
    for (const auto& c : children(data, form)) {
        if (c.is_form) continue;
        if (c.tag == "INFO" && c.data_size >= 5) {
            ByteCursor info(iff::payload_of(data, c));
            system.number = info.u8().value_or(0);
            system.x = info.i16_le().value_or(0);
            system.y = info.i16_le().value_or(0);
            system.name = iff::text_to_nul(info.rest());
            has_info = true;
        } else if (c.tag == "BASE") {
            const std::span<const std::uint8_t> codes = iff::payload_of(data, c);
            system.bases.assign(codes.begin(), codes.end());
        }
    }
    if (!has_info) throw std::runtime_error("QUADRANT.IFF: FORM SYST with no INFO chunk");
    return system;
}

// QUAD: INFO (i16 map x, i16 map y, name to NUL or chunk end; at least 4 bytes, the last one
// wins), then FORM SYST per star system.
Quadrant read_quadrant(std::span<const std::uint8_t> data, const iff::Chunk& form) {
    Quadrant quadrant;
    const auto kids = children(data, form);
    bool has_info = false;
    for (const auto& c : kids) {
        if (c.is_form || c.tag != "INFO" || c.data_size < 4) continue;
        ByteCursor info(iff::payload_of(data, c));
        quadrant.x = info.i16_le().value_or(0);
        quadrant.y = info.i16_le().value_or(0);
        quadrant.name = iff::text_to_nul(info.rest());
        has_info = true;
    }
    if (!has_info) throw std::runtime_error("QUADRANT.IFF: FORM QUAD with no INFO chunk");
    for (const auto& c : kids) {
        if (c.is_form && c.form_type == "SYST") quadrant.systems.push_back(read_system(data, c));
    }
    return quadrant;
}

}  // namespace

std::string read_cstr(std::span<const std::uint8_t> data, std::uint64_t position, std::uint64_t end) {
    end = std::min<std::uint64_t>(end, data.size());
    if (position >= end) return {};
    return iff::text_to_nul(ByteCursor(data).range(position, end - position).bytes());
}

// File: FORM UNIV { FORM QUAD { INFO, FORM SYST { INFO, BASE }... }... }; values little-endian.
std::vector<Quadrant> iter_quadrants(std::span<const std::uint8_t> data) {
    const auto top = iff::iter_chunks(data, 0, data.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != "UNIV") {
        throw std::runtime_error("QUADRANT.IFF: no top-level FORM UNIV");
    }
    std::vector<Quadrant> quadrants;
    for (const auto& c : children(data, top.front())) {
        if (c.is_form && c.form_type == "QUAD") quadrants.push_back(read_quadrant(data, c));
    }
    return quadrants;
}

std::unordered_map<std::uint8_t, std::uint8_t> build_base_to_sector_index(const std::vector<Quadrant>& quadrants) {
    std::unordered_map<std::uint8_t, std::uint8_t> index;
    for (const auto& q : quadrants) {
        for (const auto& s : q.systems) {
            for (const std::uint8_t code : s.bases) index[code] = s.number;
        }
    }
    return index;
}

std::int32_t find_quadrant_index_for_sector(const std::vector<Quadrant>& quadrants, std::uint8_t sector) {
    for (std::size_t i = 0; i < quadrants.size(); ++i) {
        for (const auto& s : quadrants[i].systems) {
            if (s.number == sector) return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

const System* find_system_for_sector(const std::vector<Quadrant>& quadrants, std::uint8_t sector) {
    for (const auto& q : quadrants) {
        for (const auto& s : q.systems) {
            if (s.number == sector) return &s;
        }
    }
    return nullptr;
}

}  // namespace voidhaul::quadrant
