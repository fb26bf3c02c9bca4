#include "screens/cockpit/frame_gauge_covers.h"

#include <algorithm>

namespace voidhaul::screens {
namespace {

GaugeRecord record_of_picture(const render::CpuDrawItem& picture, const std::optional<std::int32_t>& drain) {
    GaugeRecord r;
    r.picture_x = picture.x;
    r.picture_y = picture.y;
    r.picture_width = picture.image.width;
    r.picture_height = picture.image.height;
    r.edge = drain ? static_cast<CoverEdge>(*drain) : default_cover_edge(r.picture_width, r.picture_height);
    return r;
}

// A segment drains away from the edge its cover grows from; the values match.
void append_segment_cover(const ShieldGaugeSegment& segment, float level, std::vector<GaugeRectF>& out) {
    if (!segment.present || segment.direction < 0 || segment.direction > 3) return;
    if (const auto cover = segment_cover(segment.rect, static_cast<CoverEdge>(segment.direction), level)) {
        out.push_back(*cover);
    }
}

}  // namespace

std::optional<GaugeRecord> energy_gauge_record(const CockpitHullAssets& cockpit, std::size_t record) {
    if (record > 2 || !cockpit.energy_pictures[record]) return std::nullopt;
    GaugeRecord r = record_of_picture(*cockpit.energy_pictures[record], cockpit.energy_drains[record]);
    r.box = cockpit.energy_boxes[record];
    r.fill_box = cockpit.energy_fill_boxes[record];
    r.baselines.assign(cockpit.energy_baselines[record].begin(), cockpit.energy_baselines[record].end());
    r.bars = energy_record_bars(cockpit, record);
    r.stock_size = cockpit.energy_stock_sizes[record];
    r.offset = record == 0 ? 0.0f : 1.0f;
    r.fill_boxes = cockpit.energy_bar_boxes[record];
    return r;
}

std::optional<GaugeRecord> fuel_gauge_record(const CockpitHullAssets& cockpit) {
    if (!cockpit.fuel_picture) return std::nullopt;
    GaugeRecord r = record_of_picture(*cockpit.fuel_picture, cockpit.fuel_drain);
    r.box = cockpit.fuel_box;
    r.fill_box = cockpit.fuel_fill_box;
    r.fill_boxes = cockpit.fuel_bar_boxes;
    return r;
}

CockpitGaugeCovers cockpit_gauge_covers(const CockpitHullAssets& cockpit, const CockpitGaugeLevels& levels) {
    CockpitGaugeCovers covers;
    if (levels.front_view) {
        for (std::size_t i = 0; i < 4; ++i) {
            append_segment_cover(cockpit.shield_bars[i], levels.shield_levels[i], covers.shield);
            if (levels.armour_levels[i].present) {
                append_segment_cover(cockpit.armour_blocks[i], levels.armour_levels[i].level, covers.shield);
            }
        }
        if (const auto front = energy_gauge_record(cockpit, 0)) append_energy_covers(*front, levels.energy, covers.energy);
        covers.front_energy_count = covers.energy.size();
    }
    if (levels.turret_seat == 0 || levels.turret_seat == 1) {
        if (const auto seat = energy_gauge_record(cockpit, static_cast<std::size_t>(levels.turret_seat) + 1)) {
            append_energy_covers(*seat, levels.turret_energy, covers.energy);
        }
    }
    if (levels.fuel_shown) {
        if (const auto fuel = fuel_gauge_record(cockpit)) {
            const float d = static_cast<float>(levels.fuel) / static_cast<float>(std::max(levels.fuel_capacity, 1));
            const float spent = d < 0.0f ? 1.0f : d > 1.0f ? 0.0f : 1.0f - d;
            append_fuel_covers(*fuel, spent, covers.fuel);
        }
    }
    return covers;
}

std::vector<cockpit::GaugeBox> energy_backing_boxes(const CockpitHullAssets& cockpit, std::size_t record) {
    if (record > 2) return {};
    if (!cockpit.energy_bar_boxes[record].empty()) return cockpit.energy_bar_boxes[record];
    if (cockpit.energy_record_boxes[record]) return {*cockpit.energy_record_boxes[record]};
    return {};
}

std::vector<cockpit::GaugeBox> fuel_backing_boxes(const CockpitHullAssets& cockpit) {
    if (!cockpit.fuel_bar_boxes.empty()) return cockpit.fuel_bar_boxes;
    return {cockpit.fuel_box};
}

}  // namespace voidhaul::screens
