#include "screens/generic_hud_pictures.h"

namespace voidhaul::screens {

render::CpuDrawItem tint_crosshair(render::RgbaImage image, unsigned char colour, const pal::Palette& palette) {
    const pal::Color tint = palette[colour];
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i + 3] == 0) continue;
        image.pixels[i] = tint.r;
        image.pixels[i + 1] = tint.g;
        image.pixels[i + 2] = tint.b;
    }
    render::CpuDrawItem item;
    item.image = std::move(image);
    return item;
}

}  // namespace voidhaul::screens
