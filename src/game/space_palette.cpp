#include "game/space_palette.h"

namespace voidhaul::game {

std::optional<pal::Palette> archive_space_palette(const std::vector<tre::Entry>& entries,
                                                  const std::vector<std::uint8_t>& archive) {
    const tre::Entry* entry = tre::find_entry(entries, "SPACE.PAL");
    if (!entry) return std::nullopt;
    return pal::load_palette_bytes(tre::extract(archive, *entry));
}

}  // namespace voidhaul::game
