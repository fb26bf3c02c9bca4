#include "render/cpu_image.h"

namespace voidhaul::render {

// Known pixels change only between passes, so a pixel filled in a pass never feeds another
// in the same pass and the scan order does not matter.
void bleed_transparent_colour(RgbaImage& image, std::int32_t passes) {
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        return;
    }
    const std::int32_t w = image.width;
    const std::int32_t h = image.height;
    std::vector<std::uint8_t> known(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < known.size(); ++i) known[i] = image.pixels[i * 4 + 3] != 0;
    std::vector<std::size_t> filled;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        filled.clear();
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(x);
                if (known[at]) continue;
                unsigned sum[3] = {0, 0, 0};
                unsigned n = 0;
                for (std::int32_t dy = -1; dy <= 1; ++dy) {
                    const std::int32_t ny = y + dy;
                    if (ny < 0 || ny >= h) continue;
                    for (std::int32_t dx = -1; dx <= 1; ++dx) {
                        const std::int32_t nx = x + dx;
                        if ((dx == 0 && dy == 0) || nx < 0 || nx >= w) continue;
                        const std::size_t near = std::size_t(ny) * std::size_t(w) + std::size_t(nx);
                        if (!known[near]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += image.pixels[near * 4 + k];
                        ++n;
                    }
                }
                if (n == 0) continue;
                for (int k = 0; k < 3; ++k) image.pixels[at * 4 + k] = static_cast<std::uint8_t>(sum[k] / n);
                filled.push_back(at);
            }
        }
        if (filled.empty()) return;
        for (const std::size_t at : filled) known[at] = 1;
    }
}

}  // namespace voidhaul::render
