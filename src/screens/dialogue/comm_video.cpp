#include "screens/dialogue/comm_video.h"

#include "render/cpu_image.h"

namespace voidhaul::screens {

shp::Image clip_image_to_box(const shp::Image& image, int x, int y, const cockpit::GaugeBox& box) {
    shp::Image clipped;
    clipped.left = image.left;
    clipped.right = image.right;
    clipped.top = image.top;
    clipped.bottom = image.bottom;
    for (const auto& p : image.pixels) {
        const int cx = x + p.x - image.left;
        const int cy = y + p.y - image.top;
        if (cx >= box.x1 && cx <= box.x2 && cy >= box.y1 && cy <= box.y2) clipped.pixels.push_back(p);
    }
    return clipped;
}

std::vector<render::PlacedImage> comm_video_images(const std::vector<shp::Image>* frames, int frame,
                                                   const cockpit::GaugeBox& box, const pal::Palette& palette,
                                                   bool clip) {
    std::vector<render::PlacedImage> images;
    if (clip && box.x2 >= box.x1 && box.y2 >= box.y1) {
        render::PlacedImage backing;
        backing.image = render::blank_rgba(box.x2 - box.x1 + 1, box.y2 - box.y1 + 1);
        const pal::Color fill = palette[0];
        for (std::size_t i = 0; i < backing.image.pixels.size(); i += 4) {
            backing.image.pixels[i] = fill.r;
            backing.image.pixels[i + 1] = fill.g;
            backing.image.pixels[i + 2] = fill.b;
            backing.image.pixels[i + 3] = 255;
        }
        backing.x = box.x1;
        backing.y = box.y1;
        images.push_back(std::move(backing));
    }
    if (!frames || frames->empty()) return images;
    const int cx = (box.x1 + box.x2) >> 1;
    const int cy = (box.y1 + box.y2) >> 1;
    const auto place = [&](const shp::Image& shape) {
        if (!clip) {
            images.push_back(render::place_image(shape, palette, cx, cy));
            return;
        }
        const shp::Image clipped = clip_image_to_box(shape, cx, cy, box);
        if (!clipped.pixels.empty()) images.push_back(render::place_image(clipped, palette, cx, cy));
    };
    place((*frames)[0]);
    if (frame > 0 && static_cast<std::size_t>(frame) < frames->size()) place((*frames)[static_cast<std::size_t>(frame)]);
    return images;
}

}  // namespace voidhaul::screens
