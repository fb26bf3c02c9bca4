#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace voidhaul::render {

// A true-colour picture: width x height pixels of red, green, blue, alpha (straight alpha),
// rows from the top, no padding; `pixels` holds exactly width * height * 4 bytes. The origin
// is the top-left pixel's place in the shape frame the picture was made from, (0, 0) for
// every other picture. The empty picture is 0 x 0 without bytes.
struct RgbaImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t origin_x = 0;
    std::int32_t origin_y = 0;
    std::vector<std::uint8_t> pixels;
};

// A width x height picture with every byte 0, origin (0, 0).
inline RgbaImage blank_rgba(std::int32_t width, std::int32_t height) {
    RgbaImage out;
    out.width = width;
    out.height = height;
    out.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    return out;
}

// A picture with pixels and exactly width * height * 4 bytes of them.
inline bool has_exact_pixels(const RgbaImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == std::size_t(image.width) * std::size_t(image.height) * 4;
}

// A picture with the canvas position of its top-left pixel.
struct PlacedImage {
    RgbaImage image;
    float x = 0;
    float y = 0;
};

}  // namespace voidhaul::render
