#pragma once

#include "formats/assets/pal.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Haze remap rows of the stock weapon and jump tables, and their fit to one blend colour so a
// haze pixel can be drawn as a semi-transparent colour instead of a palette remap.
namespace voidhaul::haze {

// Maps every palette index (the pixel under the haze) to the index shown through it.
using RemapRow = std::array<std::uint8_t, 256>;

struct HazeTable {
    std::int32_t first_index = 0;
    std::int32_t count = 0;
    std::vector<std::uint8_t> rows;  // count rows of 256 bytes; row i is haze colour first_index + i
};

struct HazeBlend {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t strength = 0;

    friend bool operator==(const HazeBlend&, const HazeBlend&) = default;
};

struct BeamLineInfo {
    std::array<std::uint32_t, 3> words{};   // the three u16 words; the second is the default beam length
    std::array<std::uint32_t, 2> values{};  // as stored; the flight screen reads the first as a float
    bool present = false;                   // second word non-zero
};

// The first FORM of type `form_type` (searched depth first) holding an INFO (u16 first index,
// u16 count) and a HAZE of count rows. Zero and empty when none matches.
HazeTable parse_haze(std::span<const std::uint8_t> iff, std::string_view form_type);

// The first 256 bytes of the first HAZE child of at least 256 bytes in a FORM of that type.
bool parse_haze_row(std::span<const std::uint8_t> iff, std::string_view form_type, RemapRow& row);

// The INFO (u16 words at 0, 2, 4; u32 values at 6, 10) of a FORM of that type. All zero when
// none is found.
BeamLineInfo parse_beam_line_info(std::span<const std::uint8_t> iff, std::string_view form_type);

// One blend per row of the table; empty for an inconsistent table.
std::vector<HazeBlend> solve_haze_blend(const HazeTable& table, const pal::Palette& palette);
HazeBlend solve_haze_row_blend(const RemapRow& row, const pal::Palette& palette);

// The row applied `n` times (identity for n <= 0).
RemapRow compose_haze_row(const RemapRow& row, int n);

}  // namespace voidhaul::haze
