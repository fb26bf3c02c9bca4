#pragma once

#include <cstdint>
#include <type_traits>

// The palette colour record of the stock pictures, kept here so that the PNG writer can take
// a palette without seeing the stock readers.
namespace voidhaul::pal {

// One palette colour. Three bytes and no padding, so a list of colours is also the
// 3-bytes-per-entry RGB sequence that palette files and PNG palettes hold.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

static_assert(sizeof(Color) == 3, "palette colours must pack to 3 bytes");
static_assert(alignof(Color) == 1);
static_assert(std::is_trivially_copyable_v<Color>);

}  // namespace voidhaul::pal
