#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "render/cpu_draw_item.h"
#include "render/rgba_image.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/cockpit/gauge_covers.h"

// Transparent cockpits let the world show through the spent part of a gauge; the lit parts
// of their pictures are rectangles less the covers of the frame.
namespace voidhaul::screens {

// The area of the rectangles less the holes, as rectangles: an overlapped rectangle gives
// the pieces above, below, left and right of the hole, in that order.
std::vector<GaugeRectF> subtract_rects(std::vector<GaugeRectF> rectangles, const std::vector<GaugeRectF>& holes);

// Every rectangle any gauge cover of the cockpit can ever occupy.
std::vector<GaugeRectF> cockpit_cover_reach(const CockpitHullAssets& cockpit);

// Sets the transparent flag and rebuilds the lit pictures: each picture a cover can reach,
// with holes cut where it can.
void make_cockpit_transparent(CockpitHullAssets& cockpit);

// The picture's lit parts less the covers that can lie over its kind this frame.
std::vector<GaugeRectF> lit_parts(const CockpitLitPicture& picture, const CockpitGaugeCovers& covers);

// Position of the first lit picture of that kind and index, or -1.
int lit_picture_slot(const CockpitHullAssets& cockpit, CoveredPicture kind, std::size_t index);

// The cockpit picture of that kind and index, or null when it does not exist.
const render::CpuDrawItem* covered_picture_item(const CockpitHullAssets& cockpit, CoveredPicture kind,
                                                std::size_t index);

// As the plain conversion, but palette index 0 becomes fully transparent.
render::RgbaImage rgba_without_index_0(const shp::Image& image, const pal::Palette& palette);

}  // namespace voidhaul::screens
