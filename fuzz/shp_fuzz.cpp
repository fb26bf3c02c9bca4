// SHP decoders: the whole input as a shape blob and as VSHP frames, one image at an offset
// taken from the input, and the mosaic of what came out.
#include "formats/assets/shp.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using voidhaul::shp::Image;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

std::uint64_t check_images(std::span<const std::uint8_t> blob, const std::vector<Image>& images) {
    std::uint64_t total = 0;
    for (const Image& image : images) {
        check(image.pixels.size() <= voidhaul::shp::kMaxImagePixels);
        check(image.encoded_size <= blob.size());
        total += image.pixels.size();
    }
    check(total <= voidhaul::shp::kMaxBlobPixels);
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    const auto images = voidhaul::shp::parse_shp(bytes);
    const std::uint64_t total = check_images(bytes, images);
    const auto table = voidhaul::shp::parse_offset_table(bytes, 4);
    check(images.empty() || images.size() == table.size());
    check(voidhaul::shp::composite_mosaic(images).pixels.size() == total);

    const auto frames = voidhaul::shp::parse_vshp_frames(bytes);
    for (const Image& image : frames) check(image.pixels.size() <= voidhaul::shp::kMaxImagePixels);

    if (size >= 2) {
        const std::uint64_t offset = (std::uint64_t{data[0]} | (std::uint64_t{data[1]} << 8)) % (size + 16);
        const Image one = voidhaul::shp::decode_image(bytes, offset);
        check(one.pixels.size() <= voidhaul::shp::kMaxImagePixels);
        check(offset >= size ? one.encoded_size == 0 : one.encoded_size <= size - offset);

        // A small limit taken from the input.
        bool overflow = false;
        const std::uint64_t limit = data[0] % 64;
        const Image capped = voidhaul::shp::decode_image_limited(bytes, offset, limit, overflow);
        check(capped.pixels.size() <= limit);
        check(overflow || capped.pixels.size() == one.pixels.size());
    }
    return 0;
}
