#include "formats/assets/pal.h"

#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul::pal {

std::uint8_t scale_channel(std::uint8_t stored) {
    return static_cast<std::uint8_t>(std::min(255u, stored * 255u / 63u));
}

// Patch: u16 first index, u16 declared count (little-endian), then RGB triples of 6-bit
// channels; a count past the bytes keeps the whole triples there are.
PalettePatch load_palette_patch(std::span<const std::uint8_t> bytes) {
    PalettePatch patch;
    ByteCursor cur(bytes);
    const std::optional<std::uint16_t> first = cur.u16_le();
    const std::optional<std::uint16_t> declared = cur.u16_le();
    if (!declared) return patch;
    patch.first_index = *first;
    const std::size_t count = std::min<std::size_t>(*declared, cur.remaining() / 3);
    patch.colours.reserve(count);
    // The count was checked against the bytes left; a braced list reads left to right.
    for (std::size_t i = 0; i < count; ++i) {
        patch.colours.push_back({scale_channel(cur.u8().value_or(0)), scale_channel(cur.u8().value_or(0)),
                                 scale_channel(cur.u8().value_or(0))});
    }
    return patch;
}

Palette load_palette_bytes(std::span<const std::uint8_t> bytes) {
    Palette palette{};
    const PalettePatch patch = load_palette_patch(bytes);
    if (patch.first_index > 255) return palette;
    const std::size_t n = std::min<std::size_t>(patch.colours.size(), 256 - patch.first_index);
    std::copy_n(patch.colours.begin(), n, palette.begin() + patch.first_index);
    return palette;
}

}  // namespace voidhaul::pal
