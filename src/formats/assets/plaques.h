#pragma once

#include "formats/assets/shp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// PLAQUES.IFF: the message plaques of the flight view and the two small fonts written on them.
namespace voidhaul::plaques {

struct Plaques {
    std::vector<shp::Image> wide_font;
    std::vector<shp::Image> tiny_font;
    std::vector<shp::Image> plaques;
    std::array<std::uint16_t, 4> info_words{};
    std::optional<std::uint16_t> info_extra;  // present once an INFO was read
};

// An empty record when the file does not begin with FORM PLAQ. Never throws for bad data.
Plaques parse_plaques(std::span<const std::uint8_t> file);

}  // namespace voidhaul::plaques
