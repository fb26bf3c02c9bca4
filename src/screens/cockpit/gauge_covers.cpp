#include "screens/cockpit/gauge_covers.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::screens {
namespace {

float round_away(float v) { return std::round(v); }

void append_if_positive(const GaugeRectF& r, std::vector<GaugeRectF>& out) {
    if (r.width > 0.0f && r.height > 0.0f) out.push_back(r);
}

// A fill box covered from its edge by the fraction g.
void append_box_covers(const std::vector<cockpit::GaugeBox>& boxes, CoverEdge edge, float g,
                       std::vector<GaugeRectF>& out) {
    for (const auto& b : boxes) {
        const float w = static_cast<float>(b.x2) - b.x1 + 1.0f;
        const float h = static_cast<float>(b.y2) - b.y1 + 1.0f;
        const float x = b.x1, y = b.y1;
        switch (edge) {
            case CoverEdge::kLeft: append_if_positive({x, y, w * g, h}, out); break;
            case CoverEdge::kRight: append_if_positive({x + w - w * g, y, w * g, h}, out); break;
            case CoverEdge::kTop: append_if_positive({x, y, w, h * g}, out); break;
            case CoverEdge::kBottom: append_if_positive({x, y + h - h * g, w, h * g}, out); break;
        }
    }
}

bool horizontal(CoverEdge edge) { return edge == CoverEdge::kLeft || edge == CoverEdge::kRight; }

}  // namespace

CoverEdge default_cover_edge(int picture_width, int picture_height) {
    return picture_width < picture_height ? CoverEdge::kTop : CoverEdge::kRight;
}

std::optional<GaugeRectF> segment_cover(const GaugeRectF& s, CoverEdge edge, float level) {
    if (!(s.width > 0.0f && s.height > 0.0f) || level >= 1.0f) return std::nullopt;
    const float f = level < 0.0f ? 1.0f : 1.0f - level;
    GaugeRectF cover;
    if (horizontal(edge)) {
        const float u = round_away(f * s.width);
        if (u <= 0.0f) return std::nullopt;
        cover = {edge == CoverEdge::kLeft ? s.x : s.x + s.width - u, s.y, u, s.height};
    } else {
        const float u = round_away(f * s.height);
        if (u <= 0.0f) return std::nullopt;
        cover = {s.x, edge == CoverEdge::kTop ? s.y : s.y + s.height - u, s.width, u};
    }
    if (!(cover.width > 0.0f && cover.height > 0.0f)) return std::nullopt;
    return cover;
}

void append_energy_covers(const GaugeRecord& r, float percent, std::vector<GaugeRectF>& out) {
    const int n = r.bars;
    if (n < 1) return;
    const int lit = std::clamp(static_cast<int>(round_away(percent / 100.0f * static_cast<float>(n))), 0, n);
    const int spent = n - lit;
    if (spent < 1) return;
    const float f = static_cast<float>(spent) / static_cast<float>(n);
    if (!r.fill_boxes.empty()) {
        append_box_covers(r.fill_boxes, r.edge, std::min(f, 1.0f), out);
        return;
    }
    if (!horizontal(r.edge)) {
        const float w = r.offset + (r.stock_size ? static_cast<float>(r.picture_width) * 0.5f + 2.0f
                                                 : static_cast<float>(r.picture_width));
        const float a = r.box.y1, b = r.fill_box.y2;
        const float h = f * (b - a);
        append_if_positive({r.picture_x, r.edge == CoverEdge::kBottom ? b + 1.0f - h : a, w, h}, out);
        return;
    }
    const float o = (static_cast<float>(r.box.x2) - r.fill_box.x1) / static_cast<float>(n);
    const int first = r.edge == CoverEdge::kLeft ? 0 : lit;
    const int last = r.edge == CoverEdge::kLeft ? spent - 1 : n - 1;
    for (int i = first; i <= last; ++i) {
        float shift = 0.0f;
        if (r.edge == CoverEdge::kLeft && i == spent - 1) shift = r.offset;
        if (r.edge == CoverEdge::kRight && i == lit) shift = -r.offset;
        const float height = static_cast<std::size_t>(i) < r.baselines.size()
                                 ? static_cast<float>(r.baselines[static_cast<std::size_t>(i)]) - r.box.y1
                                 : static_cast<float>(r.box.y2) - r.box.y1;
        if (height > 0.0f && o > 0.0f) out.push_back({r.fill_box.x1 + i * o + shift, static_cast<float>(r.box.y1), o, height});
    }
}

void append_fuel_covers(const GaugeRecord& r, float s, std::vector<GaugeRectF>& out) {
    if (!r.fill_boxes.empty()) {
        if (s >= 0.0f) append_box_covers(r.fill_boxes, r.edge, std::min(s, 1.0f), out);
        return;
    }
    if (horizontal(r.edge)) {
        const float left = r.fill_box.x1, right = r.box.x2;
        const float d = right - left;
        if (d <= 0.0f) return;
        const float c = s * d;
        if (c < 0.0f) return;
        const float v = c > d ? d : c;
        if (v == 0.0f) return;
        const float h = static_cast<float>(r.picture_height);
        if (h > 0.0f) out.push_back({r.edge == CoverEdge::kRight ? right - v : left, r.picture_y, v, h});
        return;
    }
    const float x = r.fill_box.x1;
    const float width = r.fill_box.x2 < r.fill_box.x1 ? 0.0f : static_cast<float>(r.fill_box.x2) - r.fill_box.x1 + 1.0f;
    const float top = r.box.y1;
    const float span = static_cast<float>(r.fill_box.y2) - top;
    const float h = span > 0.0f ? span * std::clamp(s, 0.0f, 1.0f) : 0.0f;
    append_if_positive({x, r.edge == CoverEdge::kBottom ? r.fill_box.y2 + 1.0f - h : top, width, h}, out);
}

CockpitSpentCovers spent_covers(const CockpitGaugeCovers& covers, int turret_seat) {
    CockpitSpentCovers spent;
    spent[0] = covers.shield;
    spent[4] = covers.fuel;
    const std::size_t front = std::min(covers.front_energy_count, covers.energy.size());
    spent[1].assign(covers.energy.begin(), covers.energy.begin() + static_cast<std::ptrdiff_t>(front));
    if (turret_seat == 0 || turret_seat == 1) {
        spent[static_cast<std::size_t>(turret_seat) + 2].assign(covers.energy.begin() + static_cast<std::ptrdiff_t>(front),
                                                                covers.energy.end());
    }
    return spent;
}

std::vector<GaugeRectF> covers_over(const CockpitGaugeCovers& covers, CoveredPicture kind) {
    std::vector<GaugeRectF> over;
    const int k = static_cast<int>(kind);
    if (k >= 0 && k <= 3) over = covers.shield;
    over.insert(over.end(), covers.energy.begin(), covers.energy.end());
    over.insert(over.end(), covers.fuel.begin(), covers.fuel.end());
    return over;
}

std::vector<GaugeRectF> spent_parts(const std::vector<GaugeRectF>& covers, float x, float y, float width, float height) {
    std::vector<GaugeRectF> parts;
    for (const auto& c : covers) {
        const float px = std::max(x, c.x);
        const float py = std::max(y, c.y);
        append_if_positive({px, py, std::min(x + width, c.x + c.width) - px, std::min(y + height, c.y + c.height) - py},
                           parts);
    }
    return parts;
}

render::QuadTexRect lit_part_tex_rect(const GaugeRectF& part, float x, float y, float width, float height) {
    if (!(width > 0.0f && height > 0.0f)) return {};
    return {(part.x - x) / width, (part.y - y) / height, (part.x + part.width - x) / width,
            (part.y + part.height - y) / height};
}

}  // namespace voidhaul::screens
