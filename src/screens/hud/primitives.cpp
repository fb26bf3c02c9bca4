#include "screens/hud/primitives.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::screens {

namespace {

// A design value at a drawing scale, rounded the way the diagram was designed.
std::int32_t edge(std::int32_t v, float scale) {
    return std::int32_t(std::floor((float(v) - 0.5f) * scale + 0.5f + 0.5f));
}

struct SegmentDesign {
    std::int32_t dx, dy, w, h, direction;
};

// Left, right, top, bottom shield segments, then the same armour segments; all drain inwards.
constexpr std::array<SegmentDesign, 8> kDiagram{{{-32, -16, 4, 33, 0},
                                                 {29, -16, 4, 33, 1},
                                                 {-20, -26, 41, 4, 2},
                                                 {-20, 23, 41, 4, 3},
                                                 {-25, -10, 6, 21, 0},
                                                 {20, -10, 6, 21, 1},
                                                 {-14, -19, 29, 6, 2},
                                                 {-14, 14, 29, 6, 3}}};

constexpr std::int32_t kTickRow = 30;

void shift(std::vector<HudPrim>& prims, std::size_t from, std::int32_t dx) {
    for (std::size_t i = from; i < prims.size(); ++i) prims[i].x += dx;
}

void append_brackets(std::vector<HudPrim>& prims, const GenericHudLayout& layout, const cockpit::GaugeBox& box) {
    const std::int32_t x0 = box.x1, y0 = box.y1, x1 = box.x2, y1 = box.y2;
    const std::int32_t arm = std::max(std::min({layout.bracket_arm, x1 - x0 + 1, y1 - y0 + 1}), 1);
    const std::uint8_t c = layout.bracket_colour;
    const bool down = arm > 1;
    prims.push_back({x0, y0, arm, 1, c, 100});
    if (down) prims.push_back({x0, y0 + 1, 1, arm - 1, c, 100});
    prims.push_back({x1 - arm + 1, y0, arm, 1, c, 100});
    if (down) prims.push_back({x1, y0 + 1, 1, arm - 1, c, 100});
    prims.push_back({x0, y1, arm, 1, c, 100});
    if (down) prims.push_back({x0, y1 - arm + 1, 1, arm - 1, c, 100});
    prims.push_back({x1 - arm + 1, y1, arm, 1, c, 100});
    if (down) prims.push_back({x1, y1 - arm + 1, 1, arm - 1, c, 100});
}

}  // namespace

ShieldsPageGeometry shields_page_geometry(cockpit::GaugeBox box, float scale) {
    ShieldsPageGeometry out;
    const std::int32_t cx = box.x1 + (std::int32_t(box.x2) - std::int32_t(box.x1)) / 2;
    const std::int32_t cy = box.y1 + (std::int32_t(box.y2) - std::int32_t(box.y1)) / 2;
    for (std::size_t i = 0; i < kDiagram.size(); ++i) {
        const SegmentDesign& d = kDiagram[i];
        ShieldGaugeSegment& s = out.segments[i];
        s.rect.x = float(cx + edge(d.dx, scale));
        s.rect.y = float(cy + edge(d.dy, scale));
        s.rect.width = float(std::max(1, edge(d.dx + d.w, scale) - edge(d.dx, scale)));
        s.rect.height = float(std::max(1, edge(d.dy + d.h, scale) - edge(d.dy, scale)));
        s.direction = d.direction;
        s.present = true;
    }
    out.tick_row = cy + edge(kTickRow, scale);
    out.centre_x = cx;
    out.scale = scale;
    return out;
}

HudRect shields_page_tick(const ShieldsPageGeometry& geometry, std::int32_t index, std::int32_t count) {
    const std::int32_t a = 5 * index - (5 * count - 5) / 2 - 1;
    const float s = geometry.scale;
    return {geometry.centre_x + edge(a, s), geometry.tick_row, std::max(1, edge(a + 3, s) - edge(a, s)), 1};
}

ShieldCoverRect shield_segment_lit(const ShieldGaugeSegment& segment, float level) {
    const GaugeRectF& r = segment.rect;
    if (!segment.present || !(r.width > 0.0f) || !(r.height > 0.0f)) return {};
    ShieldCoverRect out{r.x, r.y, r.width, r.height};
    if (level >= 1.0f) return out;
    const float unlit = level < 0.0f ? 1.0f : 1.0f - level;
    const auto edge_of = static_cast<CoverEdge>(segment.direction);
    const bool across = edge_of == CoverEdge::kLeft || edge_of == CoverEdge::kRight;
    const bool upright = edge_of == CoverEdge::kTop || edge_of == CoverEdge::kBottom;
    if (!across && !upright) return out;
    const float cut = std::roundf(unlit * (across ? r.width : r.height));
    if (cut <= 0.0f) return out;
    switch (edge_of) {
        case CoverEdge::kLeft:
            out.x += cut;
            out.w -= cut;
            break;
        case CoverEdge::kRight: out.w -= cut; break;
        case CoverEdge::kTop:
            out.y += cut;
            out.h -= cut;
            break;
        case CoverEdge::kBottom: out.h -= cut; break;
    }
    return out;
}

void add_rect(std::vector<HudPrim>& prims, const ShieldCoverRect& rect, unsigned char colour) {
    const auto x = std::int32_t(std::lroundf(rect.x));
    const auto y = std::int32_t(std::lroundf(rect.y));
    const auto w = std::int32_t(std::lroundf(rect.w));
    const auto h = std::int32_t(std::lroundf(rect.h));
    if (w <= 0 || h <= 0) return;
    prims.push_back({x, y, w, h, colour, 100});
}

void append_shields_page_prims(std::vector<HudPrim>& prims, const GenericHudLayout& layout, cockpit::GaugeBox box,
                               float scale, const std::array<float, 4>& shields,
                               const std::array<std::optional<float>, 4>& armour, std::int32_t ticks) {
    const ShieldsPageGeometry geometry = shields_page_geometry(box, scale);
    for (std::size_t k = 0; k < 4; ++k) {
        add_rect(prims, shield_segment_lit(geometry.segments[k], shields[k]), layout.shield_colour);
        add_rect(prims, shield_segment_lit(geometry.segments[k + 4], armour[k].value_or(1.0f)), layout.armour_colour);
    }
    if (ticks <= 0) return;
    const std::int32_t n = std::min(ticks, 4);
    for (std::int32_t t = 0; t < n; ++t) {
        const HudRect r = shields_page_tick(geometry, t, n);
        prims.push_back({r.x, r.y, r.w, r.h, layout.tick_colour, 100});
    }
}

std::vector<BarSegment> bar_segments(cockpit::GaugeBox box, std::int32_t count) {
    std::vector<BarSegment> out;
    if (count <= 0 || box.y2 < box.y1) return out;
    const std::int32_t x0 = box.x1, y0 = box.y1, x1 = box.x2, y1 = box.y2;
    const std::int64_t span = y1 - y0 + 2;
    out.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const auto t = std::int32_t(std::int64_t(i) * span / count);
        const std::int32_t l = std::max(std::int32_t(std::int64_t(i + 1) * span / count) - t - 1, 1);
        out.push_back({x0, y1 + 1 - t - l, x1 - x0 + 1, l});
    }
    return out;
}

void bar(std::vector<HudPrim>& prims, cockpit::GaugeBox box, std::int32_t count, std::int32_t lit,
         const std::vector<std::uint8_t>& colour_run) {
    const std::vector<BarSegment> segments = bar_segments(box, count);
    const std::int32_t n = std::int32_t(segments.size());
    const std::int32_t shown = std::clamp(lit, 0, n);
    for (std::int32_t k = 0; k < shown; ++k) {
        const BarSegment& s = segments[std::size_t(k)];
        if (s.w <= 0 || s.h <= 0) continue;
        const std::int32_t entry = n - 1 - k;
        const std::uint8_t colour = std::size_t(entry) < colour_run.size() ? colour_run[std::size_t(entry)] : 1;
        prims.push_back({s.x, s.y, s.w, s.h, colour, 100});
    }
}

std::int32_t fuel_lit_segments(std::int32_t fuel, std::int32_t count, std::int32_t capacity) {
    if (count <= 0) return 0;
    const float level = std::clamp(float(fuel) / float(std::max(capacity, 1)), 0.0f, 1.0f);
    return std::clamp(std::int32_t(std::roundf(float(count) * level)), 0, count);
}

std::int32_t energy_lit_segments(float percent, std::int32_t count) {
    if (count < 1) return 0;
    const float lit = std::roundf(percent / 100.0f * float(count));
    if (!(lit > 0.0f)) return 0;
    return lit >= float(count) ? count : std::int32_t(lit);
}

void append_offscreen_arrow_prims(std::vector<HudPrim>& prims, float tip_x, float tip_y, float dir_x, float dir_y,
                                  unsigned char colour) {
    std::vector<HudPoint> points;
    for (std::int32_t d = 0; d < 5; ++d) {
        const float cx = tip_x - dir_x * float(d);
        const float cy = tip_y - dir_y * float(d);
        const auto half = std::int32_t(std::lroundf(0.8f * float(d)));
        for (std::int32_t j = -half; j <= half; ++j) {
            const HudPoint p{std::int32_t(std::lroundf(cx - dir_y * float(j))),
                             std::int32_t(std::lroundf(float(j) * dir_x + cy))};
            if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
        }
    }
    for (const HudPoint& p : points) prims.push_back({p.x, p.y, 1, 1, colour, 100});
}

std::vector<HudPrim> generic_hud_prims(const GenericHudLayout& layout, const GenericHudFrame& frame) {
    std::vector<HudPrim> prims;
    if (frame.brackets_setting == 1 || (frame.brackets_setting != 2 && layout.brackets)) {
        for (const cockpit::GaugeBox& box : frame.bracket_boxes) {
            const std::size_t from = prims.size();
            append_brackets(prims, layout, box);
            shift(prims, from, generic_hud_mfd_dx(layout, frame.spread, box));
        }
    }
    for (const cockpit::GaugeBox& box : frame.shields_page_boxes) {
        const std::size_t from = prims.size();
        append_shields_page_prims(prims, layout, box, 1.0f, frame.shields, frame.armour, frame.ticks);
        shift(prims, from, generic_hud_mfd_dx(layout, frame.spread, box));
    }
    const auto energy_bar = [&] {
        if (!layout.show_energy) return;
        const std::size_t from = prims.size();
        bar(prims, layout.energy_box, layout.energy_segments,
            energy_lit_segments(frame.energy, layout.energy_segments), layout.energy_colour_run);
        shift(prims, from, frame.spread[kHudEnergy]);
    };
    if (frame.front_view) {
        if (layout.compact_shields_box && layout.show_compact_shields) {
            const std::size_t from = prims.size();
            append_shields_page_prims(prims, layout, *layout.compact_shields_box, layout.compact_shields_scale,
                                      frame.shields, frame.armour, frame.ticks);
            shift(prims, from, frame.spread[kHudCompactShields]);
        }
        if (frame.arrow_wanted && layout.chase && layout.show_offscreen_arrow)
            append_offscreen_arrow_prims(prims, frame.arrow_tip_x, frame.arrow_tip_y, frame.arrow_dir_x,
                                         frame.arrow_dir_y, layout.offscreen_arrow_colour);
        if (frame.show_fuel && layout.show_fuel) {
            const std::size_t from = prims.size();
            bar(prims, layout.fuel_box, layout.fuel_segments,
                fuel_lit_segments(frame.fuel, layout.fuel_segments, frame.fuel_capacity), layout.fuel_colour_run);
            shift(prims, from, frame.spread[kHudFuel]);
        }
        energy_bar();
    } else if (frame.turret_view) {
        energy_bar();
    }
    const std::int32_t effective = generic_hud_opacity(layout, frame.opacity_setting);
    if (effective < 100) {
        for (HudPrim& p : prims)
            p.opacity = std::uint8_t(std::max(10L, std::lround(double(effective) * double(p.opacity) / 100.0)));
    }
    return prims;
}

}  // namespace voidhaul::screens
