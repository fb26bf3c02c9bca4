#include "screens/scene/cursor_image.h"

#include <span>
#include <stdexcept>

#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "render/cpu_image.h"

namespace voidhaul::screens {

CursorAsset load_cursor_image(const std::vector<unsigned char>& archive_bytes, const std::vector<tre::Entry>& entries) {
    const tre::Entry* shape = tre::find_entry(entries, "PNT.SHP");
    const tre::Entry* colours = tre::find_entry(entries, "PCMAIN.PAL");
    if (!shape || !colours) return {};
    const std::vector<unsigned char> shape_bytes = tre::extract(archive_bytes, *shape);
    const std::vector<shp::Image> images = shp::parse_shp(std::span<const std::uint8_t>(shape_bytes));
    if (images.empty()) throw std::runtime_error("PNT.SHP holds no picture");
    const std::vector<unsigned char> palette_bytes = tre::extract(archive_bytes, *colours);
    const pal::Palette palette = pal::load_palette_bytes(std::span<const std::uint8_t>(palette_bytes));

    CursorAsset cursor;
    cursor.normal = render::image_to_rgba(images.front(), palette);
    cursor.hotspot_x = cursor.normal.width / 2;
    cursor.hotspot_y = cursor.normal.height / 2;
    cursor.loaded = cursor.normal.width > 0 && cursor.normal.height > 0;
    if (images.size() > 1) cursor.hover = render::image_to_rgba(images[1], palette);
    return cursor;
}

}  // namespace voidhaul::screens
