#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// SHP pictures: an offset table, then run-length encoded images of palette indexes. An image
// is kept as the list of its set pixels; transparent pixels are simply absent.
namespace voidhaul::shp {

inline constexpr std::uint64_t kMaxImagePixels = 1u << 20;
inline constexpr std::uint64_t kMaxBlobPixels = 1u << 22;

struct Pixel {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t index = 0;
};

struct Image {
    std::int16_t left = 0;    // header word 1
    std::int16_t right = 0;   // header word 0
    std::int16_t top = 0;     // header word 2
    std::int16_t bottom = 0;  // header word 3
    std::vector<Pixel> pixels;
    std::uint64_t encoded_size = 0;  // bytes read from the image's offset
};

// Entries (24-bit offset, flag byte) read from `pos` until the first entry's offset is
// reached; empty when the table runs off the end.
std::vector<std::pair<std::uint32_t, std::uint8_t>> parse_offset_table(std::span<const std::uint8_t> blob,
                                                                       std::uint64_t pos);

// One image at `offset`, at most kMaxImagePixels pixels.
Image decode_image(std::span<const std::uint8_t> blob, std::uint64_t offset);

// Every image of the table at byte 4; empty when the table is cut short or an image overflows.
std::vector<Image> parse_shp(std::span<const std::uint8_t> blob);

// The images of a run of size-prefixed SHP blobs (a VSHP sprite set), frame after frame.
std::vector<Image> parse_vshp_frames(std::span<const std::uint8_t> bytes);

// All pixels of the images in hot-spot coordinates, in one image.
Image composite_mosaic(const std::vector<Image>& images);

}  // namespace voidhaul::shp
