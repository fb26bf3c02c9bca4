// Base interiors built from the stock scene file: OPTIONS.IFF with its shape and palette
// containers becomes the pad and interior screens. Input: u16 length of the shapes, u16 length
// of the palettes (little-endian), the shapes, the palettes, then the scene file.
#include "screens/base/stock_scene_screens.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voidhaul;
    if (size < 4) return 0;
    const std::size_t shapes_size = std::size_t{data[0]} | std::size_t{data[1]} << 8;
    const std::size_t palettes_size = std::size_t{data[2]} | std::size_t{data[3]} << 8;
    std::span<const std::uint8_t> rest(data + 4, size - 4);
    const std::span<const std::uint8_t> shapes = rest.first(std::min(shapes_size, rest.size()));
    rest = rest.subspan(shapes.size());
    const std::span<const std::uint8_t> palettes = rest.first(std::min(palettes_size, rest.size()));
    rest = rest.subspan(palettes.size());
    for (const bool expansion : {false, true}) {
        const screens::StockSceneScreens built = screens::build_stock_scene_screens(rest, shapes, palettes, expansion);
        check(built.screens.size() == built.pad_ships.size());
        check(built.screens.size() == static_cast<std::size_t>(screens::first_screen_after_interiors()));
    }
    return 0;
}
