#include <cmath>

#include "screens/cockpit/mod_hull.h"

namespace voidhaul::screens {
namespace {

using cockpit::GaugeBox;

int centre_of(std::uint16_t a, std::uint16_t b) { return a + (b - a) / 2; }

GaugeBox shifted(const GaugeBox& box, int dx, int dy) {
    return {static_cast<std::uint16_t>(box.x1 + dx), static_cast<std::uint16_t>(box.y1 + dy),
            static_cast<std::uint16_t>(box.x2 + dx), static_cast<std::uint16_t>(box.y2 + dy)};
}

float centred_x(const GaugeBox& box, const render::CpuDrawItem& item) {
    return std::round((static_cast<float>(box.x2) - box.x1 - item.image.width) * 0.5f + box.x1);
}
float centred_y(const GaugeBox& box, const render::CpuDrawItem& item) {
    return std::round((static_cast<float>(box.y2) - box.y1 - item.image.height) * 0.5f + box.y1);
}

void centre_in(render::CpuDrawItem& item, const GaugeBox& box) {
    item.x = centred_x(box, item);
    item.y = centred_y(box, item);
}

void move_item(render::CpuDrawItem& item, float dx, float dy) {
    item.x += dx;
    item.y += dy;
}

void move_segments(std::array<ShieldGaugeSegment, 4>& segments, float dx, float dy) {
    for (auto& s : segments) {
        if (!s.present) continue;
        s.rect.x += dx;
        s.rect.y += dy;
    }
}

void apply_drains(std::array<ShieldGaugeSegment, 4>& segments, const std::array<std::optional<std::string>, 4>& words) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!words[i]) continue;
        if (const auto d = drain_direction(*words[i])) segments[i].direction = *d;
    }
}

void apply_shield(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    if (!c.shield_box) return;
    if (layout.shield_mode && *layout.shield_mode != c.shield_mode) {
        c.shield_mode = *layout.shield_mode;
        static constexpr std::int32_t kPlain[] = {2, 2, 1, 1};
        for (std::size_t i = 0; i < c.shield_bars.size(); ++i) {
            if (c.shield_bars[i].present) c.shield_bars[i].direction = c.shield_mode == 0 ? kPlain[i] : static_cast<std::int32_t>(i);
        }
    }
    if (layout.shield_box && *layout.shield_box != *c.shield_box) {
        const GaugeBox& from = *c.shield_box;
        const GaugeBox& to = *layout.shield_box;
        const auto dx = static_cast<float>(centre_of(to.x1, to.x2) - centre_of(from.x1, from.x2));
        const auto dy = static_cast<float>(centre_of(to.y1, to.y2) - centre_of(from.y1, from.y2));
        if (c.shield_background) move_item(*c.shield_background, dx, dy);
        for (auto& frame : c.shield_frames) move_item(frame, dx, dy);
        move_segments(c.shield_bars, dx, dy);
        move_segments(c.armour_blocks, dx, dy);
        c.shield_box = to;
    }
    if (c.shield_background && c.shield_background->image.width >= 1 && c.shield_background->image.height >= 1) {
        const auto& bg = *c.shield_background;
        const float sx = bg.x + static_cast<float>((bg.image.width - 1) >> 1);
        const float sy = bg.y + static_cast<float>((bg.image.height - 1) >> 1);
        if (layout.shield_bars) c.shield_bars = resolve_shield_segments(*layout.shield_bars, c.shield_mode, false, sx, sy);
        if (layout.armour_blocks) c.armour_blocks = resolve_shield_segments(*layout.armour_blocks, c.shield_mode, true, sx, sy);
    }
    apply_drains(c.shield_bars, layout.shield_drains);
    apply_drains(c.armour_blocks, layout.armour_drains);
}

// Returns the records whose bar count changed.
std::array<bool, 3> apply_bar_counts(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    std::array<bool, 3> changed{};
    if (const auto& bars = layout.energy[0].bars) {
        for (auto& own : c.own_energy_bars) {
            if (!own) own = c.energy_bars;
        }
        changed[0] = *bars != c.energy_bars;
        c.energy_bars = *bars;
    }
    for (std::size_t r = 1; r < 3; ++r) {
        const auto& bars = layout.energy[r].bars;
        if (!bars || *bars == energy_record_bars(c, r)) continue;
        c.own_energy_bars[r - 1] = *bars;
        changed[r] = true;
    }
    return changed;
}

void measure_again(CockpitHullAssets& c, std::size_t r) {
    const auto& picture = c.energy_pictures[r];
    c.energy_baselines[r].clear();
    if (!picture || picture->image.width < picture->image.height) return;
    c.energy_baselines[r] =
        measure_energy_baselines(*picture, c.energy_boxes[r], c.energy_fill_boxes[r], energy_record_bars(c, r));
}

// Returns whether the record moved.
bool move_energy_record(CockpitHullAssets& c, std::size_t r, const ship_mods::BarGaugeLayout& given) {
    if (!c.energy_pictures[r] || !c.energy_record_boxes[r] || (!given.box && !given.fill_box)) return false;
    const GaugeBox record = *c.energy_record_boxes[r];
    const GaugeBox box = given.box.value_or(record);
    const GaugeBox fill = given.fill_box ? *given.fill_box
                                         : shifted(c.energy_fill_boxes[r], box.x1 - record.x1, box.y1 - record.y1);
    if (box == record && fill == c.energy_fill_boxes[r]) return false;
    render::CpuDrawItem& picture = *c.energy_pictures[r];
    move_item(picture, static_cast<float>(centre_of(box.x1, box.x2) - centre_of(record.x1, record.x2)),
              static_cast<float>(centre_of(box.y1, box.y2) - centre_of(record.y1, record.y2)));
    const int sx = static_cast<int>(std::lround(picture.x - centred_x(box, picture)));
    const int sy = static_cast<int>(std::lround(picture.y - centred_y(box, picture)));
    c.energy_boxes[r] = shifted(box, sx, sy);
    c.energy_fill_boxes[r] = shifted(fill, sx, sy);
    c.energy_record_boxes[r] = box;
    return true;
}

void apply_energy(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    for (std::size_t r = 0; r < 3; ++r) {
        if (!c.energy_pictures[r]) continue;
        const auto& given = layout.energy[r];
        if (given.drain) {
            if (const auto d = drain_direction(*given.drain)) c.energy_drains[r] = d;
        }
        if (given.fill_boxes) c.energy_bar_boxes[r] = *given.fill_boxes;
    }
    const std::array<bool, 3> changed = apply_bar_counts(c, layout);
    for (std::size_t r = 0; r < 3; ++r) {
        const bool had_baselines = !c.energy_baselines[r].empty();
        const bool moved = move_energy_record(c, r, layout.energy[r]);
        if ((moved && had_baselines) || changed[r]) measure_again(c, r);
    }
}

void apply_fuel(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    if (!c.fuel_picture) return;
    const auto& given = layout.fuel;
    if (given.drain) {
        if (const auto d = drain_direction(*given.drain)) c.fuel_drain = d;
    }
    if (given.fill_boxes) c.fuel_bar_boxes = *given.fill_boxes;
    if (given.box && *given.box != c.fuel_box) {
        c.fuel_fill_box = shifted(c.fuel_fill_box, given.box->x1 - c.fuel_box.x1, given.box->y1 - c.fuel_box.y1);
        c.fuel_box = *given.box;
        centre_in(*c.fuel_picture, c.fuel_box);
    }
    if (given.fill_box) c.fuel_fill_box = *given.fill_box;
}

CanvasPoint16 point16(const hud_style::Point& p) {
    return {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
}

void apply_labels(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    if (layout.radar_box && c.radar_box) c.radar_box = layout.radar_box;
    if (layout.set_speed_label && c.set_speed_label) c.set_speed_label = point16(*layout.set_speed_label);
    if (layout.actual_speed_label && c.actual_speed_label) c.actual_speed_label = point16(*layout.actual_speed_label);
    if (layout.show_words && (c.set_speed_label || c.actual_speed_label)) c.show_words = *layout.show_words;
    if (layout.number_at_point && !c.show_words) c.number_at_point = *layout.number_at_point;
    if (const auto& numbers = layout.shield_numbers) {
        for (std::size_t i = 0; i < 4; ++i) c.shield_number_points[i] = point16(numbers->points[i]);
        c.shield_number_colour = numbers->colour;
        c.shield_number_unit_raw = numbers->unit_raw;
    }
    if (layout.set_speed_dial_box && c.set_speed_dial_box) c.set_speed_dial_box = layout.set_speed_dial_box;
    if (layout.actual_speed_dial_box && c.actual_speed_dial_box) c.actual_speed_dial_box = layout.actual_speed_dial_box;
}

void apply_mfds(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    if (layout.mfd_slots && layout.mfd_slots->size() == c.mfd_slots.size()) {
        for (std::size_t i = 0; i < c.mfd_slots.size(); ++i) {
            if ((*layout.mfd_slots)[i]) c.mfd_slots[i].box = *(*layout.mfd_slots)[i];
        }
    }
    if (layout.mfds) {
        std::vector<cockpit::MfdSlot> slots;
        for (const ship_mods::CockpitMfd& mfd : *layout.mfds) {
            slots.push_back({mfd.box, 0, static_cast<std::uint8_t>(mfd.side == 'r' ? 27 : 26), mfd.side});
        }
        for (const cockpit::MfdSlot& slot : c.mfd_slots) {
            if (slot.view_group != 0) slots.push_back(slot);
        }
        c.mfd_slots = std::move(slots);
        c.mfd_page_lists = own_mfd_page_lists(*layout.mfds);
    }
    if (layout.turret_mfds && !*layout.turret_mfds) {
        std::vector<cockpit::MfdSlot> kept;
        for (const cockpit::MfdSlot& slot : c.mfd_slots) {
            if (slot.view_group == 1 || slot.view_group == 2) {
                c.parked_mfd_slots.push_back(slot);
            } else {
                kept.push_back(slot);
            }
        }
        c.mfd_slots = std::move(kept);
    }
}

void apply_decals(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    for (std::size_t i = 0; i < c.damage_decals.size() && i < c.decal_records.size() && i < c.decal_points.size(); ++i) {
        const std::uint64_t record = c.decal_records[i];
        if (record >= layout.damage_decals.size() || !layout.damage_decals[record]) continue;
        const CanvasPoint16 to = point16(*layout.damage_decals[record]);
        move_item(c.damage_decals[i], static_cast<float>(to.x - c.decal_points[i].x),
                  static_cast<float>(to.y - c.decal_points[i].y));
        c.decal_points[i] = to;
    }
}

void apply_projection(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    if (const auto& offsets = layout.projection_offsets; offsets && *offsets != c.projection_offsets) {
        const bool fits = offsets->size() == c.projection_offsets.size() ||
                          (c.projection_offsets.empty() && offsets->size() == 1);
        if (fits && !offsets->empty()) {
            const int old_first = c.projection_offsets.empty() ? 0 : c.projection_offsets[0];
            if (c.crosshair) c.crosshair->y += static_cast<float>((*offsets)[0] - old_first);
            c.projection_offsets = *offsets;
            c.has_projection_offsets = true;
        }
    }
    if (layout.crosshair_offset && c.crosshair) {
        move_item(*c.crosshair, static_cast<float>(layout.crosshair_offset->x),
                  static_cast<float>(layout.crosshair_offset->y));
    }
}

void apply_target_box(CockpitHullAssets& c, const ship_mods::TargetBoxLayout& given) {
    if (!c.target_box) return;
    std::uint8_t* colours[] = {&c.target_box->color_friendly_ship, &c.target_box->color_neutral,
                               &c.target_box->color_hostile_ship, &c.target_box->color_default,
                               &c.target_box->color_second_box};
    for (std::size_t i = 0; i < given.colours.size(); ++i) {
        if (given.colours[i]) *colours[i] = *given.colours[i];
    }
    if (given.corner_arm_divisor) c.target_box->corner_arm_divisor = *given.corner_arm_divisor;
}

}  // namespace

std::optional<std::int32_t> drain_direction(const std::string& word) {
    if (word == "left") return 1;
    if (word == "right") return 0;
    if (word == "up") return 3;
    if (word == "down") return 2;
    return std::nullopt;
}

void apply_cockpit_layout(CockpitHullAssets& c, const ship_mods::CockpitLayout& layout) {
    if (layout.windshield_regions && layout.windshield_regions->size() == c.hud_regions.size()) {
        c.hud_regions = *layout.windshield_regions;
    }
    if (layout.autopilot_box && c.autopilot_box && *layout.autopilot_box != *c.autopilot_box) {
        c.autopilot_box = layout.autopilot_box;
        for (auto& frame : c.autopilot_frames) {
            if (frame) centre_in(*frame, *c.autopilot_box);
        }
    }
    apply_shield(c, layout);
    apply_energy(c, layout);
    apply_fuel(c, layout);
    apply_labels(c, layout);
    apply_mfds(c, layout);
    for (std::size_t seat = 0; seat < c.turret_seat_radar_boxes.size(); ++seat) {
        if (layout.turret_seat_radar_boxes[seat]) c.turret_seat_radar_boxes[seat] = layout.turret_seat_radar_boxes[seat];
    }
    apply_decals(c, layout);
    apply_projection(c, layout);
    apply_target_box(c, layout.target_box);
}

}  // namespace voidhaul::screens
