#include "screens/cockpit/transparent.h"

#include <algorithm>
#include <cmath>

#include "render/cpu_image.h"
#include "screens/cockpit/frame_gauge_covers.h"

namespace voidhaul::screens {
namespace {

bool overlaps(const GaugeRectF& q, const GaugeRectF& h) {
    return q.x < h.x + h.width && h.x < q.x + q.width && q.y < h.y + h.height && h.y < q.y + q.height;
}

void keep_positive(const GaugeRectF& r, std::vector<GaugeRectF>& out) {
    if (r.width > 0.0f && r.height > 0.0f) out.push_back(r);
}

bool horizontal(CoverEdge edge) { return edge == CoverEdge::kLeft || edge == CoverEdge::kRight; }

// Every place a cover of this energy gauge can take, whatever the level.
void append_energy_reach(const GaugeRecord& r, std::vector<GaugeRectF>& out) {
    const int n = r.bars;
    if (n < 1) return;
    if (!r.fill_boxes.empty()) {
        if (static_cast<int>(r.edge) < 0 || static_cast<int>(r.edge) > 3) return;
        for (const auto& b : r.fill_boxes) {
            keep_positive({static_cast<float>(b.x1), static_cast<float>(b.y1), static_cast<float>(b.x2) - b.x1 + 1.0f,
                           static_cast<float>(b.y2) - b.y1 + 1.0f},
                          out);
        }
        return;
    }
    if (horizontal(r.edge)) {
        const float o = (static_cast<float>(r.box.x2) - r.fill_box.x1) / static_cast<float>(n);
        const float shift = r.edge == CoverEdge::kRight ? r.offset : 0.0f;
        for (int i = 0; i < n; ++i) {
            const float height = static_cast<std::size_t>(i) < r.baselines.size()
                                     ? static_cast<float>(r.baselines[static_cast<std::size_t>(i)]) - r.box.y1
                                     : static_cast<float>(r.box.y2) - r.box.y1;
            if (height > 0.0f && o + r.offset > 0.0f) {
                out.push_back({r.fill_box.x1 + i * o - shift, static_cast<float>(r.box.y1), o + r.offset, height});
            }
        }
        return;
    }
    const float a = r.box.y1, b = r.fill_box.y2;
    const float w = r.offset + (r.stock_size ? static_cast<float>(r.picture_width) * 0.5f + 2.0f
                                             : static_cast<float>(r.picture_width));
    if (w > 0.0f && b - a > 0.0f) out.push_back({r.picture_x, r.edge == CoverEdge::kBottom ? a + 1.0f : a, w, b - a});
}

// Clears every pixel of the copy under a reach rectangle; the parts are where the picture
// had visible pixels there, kept disjoint.
std::vector<GaugeRectF> cut_reach(const render::CpuDrawItem& picture, const std::vector<GaugeRectF>& reach,
                                  render::RgbaImage& copy) {
    const int w = picture.image.width, h = picture.image.height;
    std::vector<GaugeRectF> parts;
    if (w <= 0 || h <= 0 || picture.image.pixels.size() < std::size_t(w) * std::size_t(h) * 4) return parts;
    const float px = picture.x, py = picture.y;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (const auto& r : reach) {
        if (!(r.x < px + fw && px < r.x + r.width && r.y < py + fh && py < r.y + r.height)) continue;
        const float col_end = std::ceil(std::min(px + fw, r.x + r.width) - px);
        const float row_end = std::ceil(std::min(py + fh, r.y + r.height) - py);
        if (col_end < 0.0f || row_end < 0.0f) continue;
        const int c0 = std::clamp(static_cast<int>(std::floor(std::max(px, r.x) - px)), 0, w);
        const int c1 = std::clamp(static_cast<int>(col_end), 0, w);
        const int r0 = std::clamp(static_cast<int>(std::floor(std::max(py, r.y) - py)), 0, h);
        const int r1 = std::min(static_cast<int>(row_end), h);
        if (r0 >= r1) continue;
        bool visible = false;
        for (int y = r0; y < r1; ++y) {
            for (int x = c0; x < c1; ++x) {
                const std::size_t at = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
                visible = visible || picture.image.pixels[at + 3] != 0;
                std::fill_n(copy.pixels.begin() + static_cast<std::ptrdiff_t>(at), 4, std::uint8_t{0});
            }
        }
        if (!visible) continue;
        const GaugeRectF hole{px + static_cast<float>(c0), py + static_cast<float>(r0), static_cast<float>(c1 - c0),
                              static_cast<float>(r1 - r0)};
        const std::vector<GaugeRectF> fresh = subtract_rects({hole}, parts);
        parts.insert(parts.end(), fresh.begin(), fresh.end());
    }
    return parts;
}

}  // namespace

std::vector<GaugeRectF> subtract_rects(std::vector<GaugeRectF> rectangles, const std::vector<GaugeRectF>& holes) {
    for (const auto& h : holes) {
        if (!(h.width > 0.0f && h.height > 0.0f)) continue;
        std::vector<GaugeRectF> next;
        for (const auto& q : rectangles) {
            if (!overlaps(q, h)) {
                next.push_back(q);
                continue;
            }
            const float top = std::max(h.y, q.y);
            const float bottom = std::min(h.y + h.height, q.y + q.height);
            const float left = std::max(h.x, q.x);
            const float right = std::min(h.x + h.width, q.x + q.width);
            keep_positive({q.x, q.y, q.width, top - q.y}, next);
            keep_positive({q.x, bottom, q.width, q.y + q.height - bottom}, next);
            keep_positive({q.x, top, left - q.x, bottom - top}, next);
            keep_positive({right, top, q.x + q.width - right, bottom - top}, next);
        }
        rectangles = std::move(next);
    }
    return rectangles;
}

std::vector<GaugeRectF> cockpit_cover_reach(const CockpitHullAssets& cockpit) {
    std::vector<GaugeRectF> reach;
    for (const auto* segments : {&cockpit.shield_bars, &cockpit.armour_blocks}) {
        for (const auto& s : *segments) {
            if (s.present) keep_positive(s.rect, reach);
        }
    }
    for (std::size_t record = 0; record < 3; ++record) {
        if (const auto r = energy_gauge_record(cockpit, record)) append_energy_reach(*r, reach);
    }
    if (const auto fuel = fuel_gauge_record(cockpit)) append_fuel_covers(*fuel, 1.0f, reach);
    return reach;
}

void make_cockpit_transparent(CockpitHullAssets& cockpit) {
    cockpit.transparent = true;
    cockpit.lit_pictures.clear();
    const std::vector<GaugeRectF> reach = cockpit_cover_reach(cockpit);
    const auto add = [&](CoveredPicture kind, std::size_t index) {
        const render::CpuDrawItem* picture = covered_picture_item(cockpit, kind, index);
        if (picture == nullptr) return;
        CockpitLitPicture lit{kind, index, {}, *picture};
        lit.parts = cut_reach(*picture, reach, lit.picture.image);
        if (!lit.parts.empty()) cockpit.lit_pictures.push_back(std::move(lit));
    };
    for (std::size_t slot = 0; slot < cockpit.views.size(); ++slot) add(CoveredPicture::kView, slot);
    add(CoveredPicture::kShieldBackground, 0);
    for (std::size_t i = 0; i < cockpit.shield_frames.size(); ++i) add(CoveredPicture::kShieldFrame, i);
    for (std::size_t i = 0; i < cockpit.damage_decals.size(); ++i) add(CoveredPicture::kDamageDecal, i);
    add(CoveredPicture::kEnergy0, 0);
    add(CoveredPicture::kFuel, 0);
    add(CoveredPicture::kTurretEnergy, 0);
    add(CoveredPicture::kTurretEnergy, 1);
}

std::vector<GaugeRectF> lit_parts(const CockpitLitPicture& picture, const CockpitGaugeCovers& covers) {
    return subtract_rects(picture.parts, covers_over(covers, picture.kind));
}

int lit_picture_slot(const CockpitHullAssets& cockpit, CoveredPicture kind, std::size_t index) {
    for (std::size_t i = 0; i < cockpit.lit_pictures.size(); ++i) {
        if (cockpit.lit_pictures[i].kind == kind && cockpit.lit_pictures[i].index == index) return static_cast<int>(i);
    }
    return -1;
}

const render::CpuDrawItem* covered_picture_item(const CockpitHullAssets& cockpit, CoveredPicture kind,
                                                std::size_t index) {
    const auto of = [](const std::optional<render::CpuDrawItem>& item) { return item ? &*item : nullptr; };
    switch (kind) {
        case CoveredPicture::kView:
            return index < cockpit.views.size() && cockpit.views[index] ? &cockpit.views[index]->picture : nullptr;
        case CoveredPicture::kShieldBackground: return of(cockpit.shield_background);
        case CoveredPicture::kShieldFrame:
            return index < cockpit.shield_frames.size() ? &cockpit.shield_frames[index] : nullptr;
        case CoveredPicture::kDamageDecal:
            return index < cockpit.damage_decals.size() ? &cockpit.damage_decals[index] : nullptr;
        case CoveredPicture::kEnergy0: return of(cockpit.energy_pictures[0]);
        case CoveredPicture::kFuel: return of(cockpit.fuel_picture);
        case CoveredPicture::kTurretEnergy: return index < 2 ? of(cockpit.energy_pictures[index + 1]) : nullptr;
    }
    return nullptr;
}

render::RgbaImage rgba_without_index_0(const shp::Image& image, const pal::Palette& palette) {
    render::RgbaImage out = render::image_to_rgba(image, palette);
    if (out.pixels.empty() || image.pixels.empty()) return out;
    for (const shp::Pixel& p : image.pixels) {
        if (p.index != 0) continue;
        const std::size_t at =
            (std::size_t(p.y - out.origin_y) * std::size_t(out.width) + std::size_t(p.x - out.origin_x)) * 4;
        std::fill_n(out.pixels.begin() + static_cast<std::ptrdiff_t>(at), 4, std::uint8_t{0});
    }
    return out;
}

}  // namespace voidhaul::screens
