#pragma once

#include <vector>

#include "formats/assets/cockpit.h"
#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "render/rgba_image.h"

// The comm video on an MFD: the speaking face's base frame and its current animation frame
// on the centre of the box; in a transparent cockpit clipped to the box on a filled backing.
namespace voidhaul::screens {

std::vector<render::PlacedImage> comm_video_images(const std::vector<shp::Image>* frames, int frame,
                                                   const cockpit::GaugeBox& box, const pal::Palette& palette,
                                                   bool clip);
// The same extents and only the pixels that, with the shape's hotspot on (x, y), land inside
// the box (edges included), in their order.
shp::Image clip_image_to_box(const shp::Image& image, int x, int y, const cockpit::GaugeBox& box);

}  // namespace voidhaul::screens
