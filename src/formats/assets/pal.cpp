#include "formats/assets/pal.h"

#include <algorithm>

namespace voidhaul::pal {

std::uint8_t scale_channel(std::uint8_t stored) {
    return static_cast<std::uint8_t>(std::min(255u, stored * 255u / 63u));
}

PalettePatch load_palette_patch(std::span<const std::uint8_t> bytes) {
    PalettePatch patch;
    if (bytes.size() < 4) return patch;
    patch.first_index = static_cast<std::uint32_t>(bytes[0] | (bytes[1] << 8));
    const std::size_t declared = static_cast<std::size_t>(bytes[2] | (bytes[3] << 8));
    const std::size_t count = std::min(declared, (bytes.size() - 4) / 3);
    patch.colours.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + 3 * i;
        patch.colours.push_back({scale_channel(bytes[at]), scale_channel(bytes[at + 1]), scale_channel(bytes[at + 2])});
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
