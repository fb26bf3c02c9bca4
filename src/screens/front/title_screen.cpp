#include "screens/front/title_screen.h"

#include <span>
#include <stdexcept>
#include <string>

#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "render/common.h"
#include "render/cpu_image.h"

namespace voidhaul::screens {

namespace {

ClickRegion button(std::int32_t left, std::int32_t right, std::int32_t value, std::int32_t action) {
    ClickRegion region;
    region.x = left;
    region.y = 182;
    region.width = right - left;
    region.height = 194 - 182;
    region.parameter = value;
    region.action = action;
    return region;
}

}  // namespace

CpuScreen build_title_screen(const std::vector<pak::Leaf>& shapes, const std::vector<pak::Leaf>& palettes,
                             std::int32_t first_screen, std::int32_t second_screen) {
    const pak::Leaf* picture = find_leaf_by_top_index(shapes, kTitlePictureIndex);
    if (!picture) throw std::runtime_error("OPTSHPS.PAK entry " + std::to_string(kTitlePictureIndex) + " not found");
    if (palettes.size() <= kTitlePalette)
        throw std::runtime_error("OPTPALS.PAK index " + std::to_string(kTitlePalette) + " out of range");
    const shp::Image image = shp::decode_image(std::span<const std::uint8_t>(picture->bytes), 0);
    const pal::Palette palette =
            pal::load_palette_bytes(std::span<const std::uint8_t>(palettes[kTitlePalette].bytes));
    render::PlacedImage placed = render::place_image(image, palette, image.left, image.top);
    CpuScreen screen;
    render::CpuDrawItem item;
    item.image = std::move(placed.image);
    item.x = placed.x;
    item.y = placed.y;
    screen.items.push_back(std::move(item));
    // Buttons 1 and 2 share the column 84 to 85; the first one listed wins there.
    screen.regions = {button(10, 85, first_screen, kMenuNewGame), button(84, 160, 11, kMenuNavigate),
                      button(160, 236, second_screen, kMenuNavigate), button(236, 310, 0, kMenuQuit)};
    return screen;
}

}  // namespace voidhaul::screens
