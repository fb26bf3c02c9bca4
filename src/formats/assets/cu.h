#pragma once

#include "formats/archive/pak.h"
#include "formats/assets/pal.h"
#include "formats/assets/shp.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// Close-up backgrounds of bars and comm screens: the catalogue CU.IFF (name, picture index,
// palette) and the pictures in CU.PAK and CU2.PAK.
namespace voidhaul::cu {

struct CuBackground {
    std::int32_t picture_index = 0;  // entry of the PAK table
    bool from_second = false;        // the picture is in CU2.PAK
    pal::Palette palette{};          // the base palette with the background's patch applied
};

// Owns the two containers' bytes and their tables.
struct CuImageSource {
    std::vector<std::uint8_t> first_pak;
    std::vector<pak::Entry> first_entries;
    std::vector<std::uint8_t> second_pak;
    std::vector<pak::Entry> second_entries;
};

using CuCatalogue = std::unordered_map<std::string, CuBackground>;

// Empty when the file does not begin with FORM FILE; backgrounds without a name or a palette
// patch are left out, and a later one of the same name replaces an earlier one.
CuCatalogue parse_cu_iff(std::span<const std::uint8_t> bytes, const pal::Palette& base_palette);

// Takes both containers over and reads the tables of the non-empty ones; the PAK reader's
// std::out_of_range passes through.
CuImageSource make_cu_image_source(std::vector<std::uint8_t> cu_pak, std::vector<std::uint8_t> cu2_pak);

// None for an index outside the table or an entry of 8 bytes or fewer; a bad entry throws the
// PAK reader's errors.
std::optional<shp::Image> decode_cu_background(const CuBackground& background, const CuImageSource& source);

// The background family of a base's bar ("pbarcu", "dbbarcu", ...), none for bases without one.
std::optional<std::string> resolve_bar_background_prefix(std::uint8_t base_code, bool expansion);

}  // namespace voidhaul::cu
