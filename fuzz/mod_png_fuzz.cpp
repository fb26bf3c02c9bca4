// Weapons-mod pictures: the whole input decoded as a PNG file, then brought into a palette the
// three ways the mod art is: centred with the nearest colours, centred in one colour, and
// placed at a point taken from the input.
#include "mods/media/mod_media.h"
#include "mods/media/mod_palette.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

namespace mod_media = voidhaul::mod_media;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void check_picture(const voidhaul::shp::Image& image, const mod_media::RgbaPixels& pixels) {
    check(image.pixels.size() <= std::size_t(pixels.width) * std::size_t(pixels.height));
    for (const auto& p : image.pixels) check(p.index != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pixels = mod_media::decode_png(std::span<const std::uint8_t>(data, size), &error);
    if (!pixels) {
        check(!error.empty());
        return 0;
    }
    mod_media::Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(i)};
    }
    const auto centred = mod_media::to_indexed_centred(*pixels, palette, std::nullopt);
    check_picture(centred, *pixels);
    check(centred.left == 0 && centred.top == 0);
    check_picture(mod_media::to_indexed_centred(*pixels, palette, std::uint8_t{16}), *pixels);
    const std::int32_t x = size > 0 ? std::int32_t(data[0]) * 130 - 320 : 0;
    const std::int32_t y = size > 1 ? std::int32_t(data[1]) * 130 - 200 : 0;
    const auto placed = mod_media::to_indexed(*pixels, palette, x, y, std::nullopt);
    check_picture(placed, *pixels);
    for (const auto& p : placed.pixels) check(p.x >= x && p.y >= y && p.x < x + pixels->width && p.y < y + pixels->height);
    return 0;
}
