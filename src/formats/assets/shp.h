#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// SHP pictures: an offset table, then run-length encoded images of palette indexes. Images
// decode to the list of their set pixels; transparent pixels are simply absent.
namespace voidhaul::shp {

// Caps on damaged data: a run could otherwise ask for millions of pixels.
inline constexpr std::uint64_t kMaxImagePixels = 1u << 20;
inline constexpr std::uint64_t kMaxBlobPixels = 1u << 22;

struct Pixel {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t index = 0;

    friend bool operator==(const Pixel&, const Pixel&) = default;
};

struct Image {
    // The file stores right before left; in memory left comes first.
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::int16_t top = 0;
    std::int16_t bottom = 0;
    std::vector<Pixel> pixels;       // in decoding order
    std::uint64_t encoded_size = 0;  // bytes read from the image's offset
};

// Entries of the table at `position`: (24-bit offset, flag byte). The table ends where its
// first entry points; a table that runs off the blob gives an empty list.
std::vector<std::pair<std::uint32_t, std::uint8_t>> parse_offset_table(std::span<const std::uint8_t> blob,
                                                                       std::uint64_t position);

// Decodes the image at `offset`, stopping early (with the pixels so far) at the end of the
// blob, and with `overflow` set once the image would hold more than `limit` pixels.
Image decode_image_limited(std::span<const std::uint8_t> blob, std::uint64_t offset, std::uint64_t limit,
                           bool& overflow);

// One image at a known offset (8 for a one-image blob), capped at kMaxImagePixels.
Image decode_image(std::span<const std::uint8_t> blob, std::uint64_t offset);

// Every image of the blob's table, in table order. Empty when the table runs off the blob,
// an image overflows its cap or the images together pass kMaxBlobPixels.
std::vector<Image> parse_shp(std::span<const std::uint8_t> blob);

// The images of a run of size-prefixed SHP blobs, frame after frame.
std::vector<Image> parse_vshp_frames(std::span<const std::uint8_t> bytes);

// All pixels of the images, each moved by its image's (-left, -top) into hot-spot
// coordinates; header words and encoded_size are 0.
Image composite_mosaic(const std::vector<Image>& images);

}  // namespace voidhaul::shp
