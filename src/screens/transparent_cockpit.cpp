#include "screens/transparent_cockpit.h"

#include <algorithm>

namespace voidhaul::screens {
namespace {

bool overlaps(const GaugeRectF& q, const GaugeRectF& h) {
    return q.x < h.x + h.width && h.x < q.x + q.width && q.y < h.y + h.height && h.y < q.y + q.height;
}

void keep_positive(const GaugeRectF& r, std::vector<GaugeRectF>& out) {
    if (r.width > 0.0f && r.height > 0.0f) out.push_back(r);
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

}  // namespace voidhaul::screens
