// Cockpit assets from outside bytes: a u16 length, that many bytes of cockpit file, and the
// rest as its decal PAK. Building may throw (as the start-up loader expects) but must not
// crash, and every picture must hold exactly its pixels.
#include "screens/cockpit/hull_assets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

namespace {

void check(const voidhaul::render::CpuDrawItem& item) {
    const auto& image = item.image;
    if (!image.pixels.empty() && !voidhaul::render::has_exact_pixels(image)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t cockpit_size = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const std::span<const std::uint8_t> cockpit(data + 2, cockpit_size);
    const std::span<const std::uint8_t> pak(data + 2 + cockpit_size, size - 2 - cockpit_size);
    try {
        const auto assets = voidhaul::screens::build_cockpit_slot(0, cockpit, voidhaul::pal::Palette{}, pak);
        for (const auto& view : assets.views) {
            if (view) check(view->picture);
        }
        for (const auto& decal : assets.damage_decals) check(decal);
        if (assets.decal_points.size() != assets.damage_decals.size()) __builtin_trap();
        for (const auto& picture : assets.energy_pictures) {
            if (picture) check(*picture);
        }
        if (assets.crosshair) check(*assets.crosshair);
    } catch (const std::exception&) {
    }
    return 0;
}
