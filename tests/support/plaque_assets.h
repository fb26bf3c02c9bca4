#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/assets/shp.h"
#include "screens/cockpit/plaque_text.h"

namespace voidhaul::test {

// A glyph `width` pixels wide and one high; its top extent is `top`.
inline shp::Image plaque_glyph(std::int16_t width, std::int16_t top = 0) {
    shp::Image image;
    image.right = std::int16_t(width - 1);
    image.top = top;
    for (std::int16_t x = 0; x < width; ++x) image.pixels.push_back({x, 0, 5});
    return image;
}

// Three plaques 100, 160 and 220 wide. Wide font: small letters 10 pixels wide (advance 10
// each with no blank glyph); tiny font: capitals 4 wide.
inline screens::PausePlaqueGpuAssets plaque_assets(std::uint16_t margin = 0) {
    screens::PausePlaqueGpuAssets a;
    a.plaque_count = 3;
    a.plaque_widths = {100, 160, 220};
    a.plaque_heights = {20, 24, 30};
    a.wide_font.resize(128);
    for (char c = 'a'; c <= 'z'; ++c) a.wide_font[std::size_t(c)] = plaque_glyph(10, 6);
    a.tiny_font.resize(128);
    for (char c = 'A'; c <= 'Z'; ++c) a.tiny_font[std::size_t(c)] = plaque_glyph(4, 3);
    a.layout_values = {margin, 2, 11, 22, 33};
    a.layout_present = true;
    return a;
}

}  // namespace voidhaul::test
