// Mod pictures: the whole input decoded as a PNG file, and what decodes turned into an HD
// draw item (bleed and mip chain) with a factor taken from its size; the input also serves as
// a file name for the HD name rule.
#include "mods/media/mod_media.h"
#include "render/cpu_image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace {

namespace mod_media = voidhaul::mod_media;
namespace render = voidhaul::render;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    std::string error;
    const auto factor_of_name =
        mod_media::hd_factor_of_file(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    check(factor_of_name ? (*factor_of_name >= 1 && *factor_of_name <= 4) : !error.empty());

    error.clear();
    auto pixels = mod_media::decode_png(bytes, &error);
    if (!pixels) {
        check(!error.empty());
        return 0;
    }
    check(pixels->width >= 1 && pixels->height >= 1);
    check(std::uint64_t(pixels->width) * std::uint64_t(pixels->height) <= mod_media::kMaxPngPixels);
    check(pixels->rgba.size() == std::size_t(pixels->width) * std::size_t(pixels->height) * 4);

    const std::int32_t factor = 1 + (pixels->width + pixels->height) % 4;
    const std::int32_t width = pixels->width;
    const std::int32_t height = pixels->height;
    const auto item = render::hd_picture_from_pixels(std::move(*pixels), factor, &error);
    if (!item) {
        check(factor > 1 && (width % factor != 0 || height % factor != 0));
        return 0;
    }
    check(item->image.width == width && item->image.height == height);
    if (factor > 1) {
        check(item->draw_width == float(width / factor) && item->draw_height == float(height / factor));
        std::int32_t w = width;
        std::int32_t h = height;
        for (const render::RgbaImage& mip : item->mips) {
            check(mip.width == std::max(1, w / 2) && mip.height == std::max(1, h / 2));
            check(mip.pixels.size() == std::size_t(mip.width) * std::size_t(mip.height) * 4);
            w = mip.width;
            h = mip.height;
        }
        check(w == 1 && h == 1);
    } else {
        check(item->mips.empty() && item->draw_width == 0);
    }
    return 0;
}
