#include "screens/hud/layout.h"

#include <algorithm>
#include <limits>

namespace voidhaul::screens {

namespace {

constexpr std::int32_t kCanvasWidth = 320;
constexpr std::int32_t kWidestCanvas = 852;

cockpit::GaugeBox box_at(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return {std::uint16_t(x1), std::uint16_t(y1), std::uint16_t(x2), std::uint16_t(y2)};
}

std::int32_t box_width(const cockpit::GaugeBox& box) { return std::int32_t(box.x2) - std::int32_t(box.x1); }
std::int32_t box_height(const cockpit::GaugeBox& box) { return std::int32_t(box.y2) - std::int32_t(box.y1); }

HudXY xy(const hud_style::Point& p) { return {p.x, p.y}; }

template <typename T, typename U>
void set_from(T& field, const std::optional<U>& value) {
    if (value) field = T(*value);
}

std::optional<std::vector<MfdPage>> mapped_pages(const std::optional<std::vector<hud_style::Page>>& pages) {
    if (!pages) return std::nullopt;
    std::vector<MfdPage> out;
    out.reserve(pages->size());
    for (hud_style::Page page : *pages) out.push_back(mfd_page_for_style(page));
    return out;
}

void apply_page_lists(MfdPageLists& lists, const hud_style::HudStyle& style) {
    if (!style.left_mfd.pages && !style.right_mfd.pages) return;
    lists.lists_given = true;
    lists.left_pages = mapped_pages(style.left_mfd.pages);
    lists.right_pages = mapped_pages(style.right_mfd.pages);
}

void apply_bar(cockpit::GaugeBox& box, std::int32_t& segments, std::uint8_t& top, std::uint8_t& bottom, bool& show,
               const hud_style::BarStyle& style) {
    set_from(box, style.box);
    set_from(segments, style.segments);
    set_from(top, style.top_colour);
    set_from(bottom, style.bottom_colour);
    set_from(show, style.show);
}

void apply_light(HudXY& point, std::uint8_t& colour, bool& show, const hud_style::LightStyle& style) {
    if (style.point) point = xy(*style.point);
    set_from(colour, style.colour);
    set_from(show, style.show);
}

bool opacity_step(std::int32_t setting) { return setting >= 10 && setting <= 100 && setting % 10 == 0; }

// 1 on, 2 off, anything else the layout's own.
bool on_off_setting(std::int32_t setting, bool own) {
    if (setting == 1) return true;
    if (setting == 2) return false;
    return own;
}

}  // namespace

GenericHudLayout default_generic_hud_layout(std::optional<cockpit::GaugeBox> reference) {
    GenericHudLayout layout;
    if (reference) {
        const std::int32_t w = box_width(*reference);
        const std::int32_t h = box_height(*reference);
        layout.left_mfd = box_at(6, 197 - h, 6 + w, 197);
        layout.right_mfd = box_at(313 - w, 197 - h, 313, 197);
    }
    return layout;
}

void apply_hud_style(GenericHudLayout& layout, const hud_style::HudStyle& style) {
    set_from(layout.left_mfd, style.left_mfd.box);
    set_from(layout.right_mfd, style.right_mfd.box);
    apply_page_lists(layout.page_lists, style);
    apply_bar(layout.fuel_box, layout.fuel_segments, layout.fuel_top_colour, layout.fuel_bottom_colour,
              layout.show_fuel, style.fuel);
    apply_bar(layout.energy_box, layout.energy_segments, layout.energy_top_colour, layout.energy_bottom_colour,
              layout.show_energy, style.energy);
    if (style.radar.centre) layout.radar_centre = xy(*style.radar.centre);
    set_from(layout.radar_colour, style.radar.colour);
    set_from(layout.spoke_colour, style.radar.spoke_colour);
    set_from(layout.show_radar, style.radar.show);
    apply_light(layout.autopilot_point, layout.autopilot_colour, layout.show_autopilot, style.autopilot);
    apply_light(layout.lock_point, layout.lock_colour, layout.show_lock, style.lock);
    set_from(layout.unlit_colour, style.unlit_colour);
    set_from(layout.unlit_opacity, style.unlit_opacity);
    if (style.speed_labels.set) layout.set_speed_point = xy(*style.speed_labels.set);
    if (style.speed_labels.kps) layout.kps_speed_point = xy(*style.speed_labels.kps);
    set_from(layout.speed_label_words, style.speed_labels.show_words);
    set_from(layout.show_speed_labels, style.speed_labels.show);
    if (style.crosshair) {
        layout.generated_crosshair = true;
        set_from(layout.crosshair_arm, style.crosshair->arm);
        set_from(layout.crosshair_gap, style.crosshair->gap);
        set_from(layout.crosshair_colour, style.crosshair->colour);
    }
    set_from(layout.nav_marker_colour, style.nav_marker.colour);
    set_from(layout.show_nav_marker, style.nav_marker.show);
    set_from(layout.shield_colour, style.shields.shield_colour);
    set_from(layout.armour_colour, style.shields.armour_colour);
    set_from(layout.tick_colour, style.shields.tick_colour);
    set_from(layout.brackets, style.brackets.show);
    set_from(layout.bracket_arm, style.brackets.arm);
    set_from(layout.bracket_colour, style.brackets.colour);
    set_from(layout.opacity, style.opacity);
    set_from(layout.page_opacity, style.page_opacity);
    set_from(layout.text_shadow, style.text_shadow);
    for (std::size_t i = 0; i < kHudAnchoredParts; ++i) set_from(layout.anchors[i], style.anchors[i]);
}

void apply_chase_style(GenericHudLayout& layout, const hud_style::ChaseStyle& style) {
    apply_hud_style(layout, style.style);
    set_from(layout.compact_shields_box, style.compact_shields.box);
    if (style.compact_shields.scale) layout.compact_shields_scale = float(*style.compact_shields.scale) / 100.0f;
    set_from(layout.show_compact_shields, style.compact_shields.show);
    if (style.target_label.offset) layout.target_label_offset = xy(*style.target_label.offset);
    set_from(layout.show_target_label, style.target_label.show);
    if (style.weapons_readout.point) layout.weapons_readout_point = xy(*style.weapons_readout.point);
    set_from(layout.show_weapons_readout, style.weapons_readout.show);
    set_from(layout.show_offscreen_arrow, style.offscreen_arrow.show);
    set_from(layout.offscreen_arrow_colour, style.offscreen_arrow.colour);
}

GenericHudLayout chase_hud_layout(const GenericHudLayout& layout) {
    GenericHudLayout out = layout;
    const std::int32_t lw = box_width(layout.left_mfd);
    const std::int32_t lh = box_height(layout.left_mfd);
    const std::int32_t rw = box_width(layout.right_mfd);
    const std::int32_t rh = box_height(layout.right_mfd);
    out.left_mfd = box_at(6, 3, 6 + lw, 3 + lh);
    out.right_mfd = box_at(313 - rw, 3, 313, 3 + rh);
    out.fuel_box = box_at(300, 157, 305, 197);
    out.energy_box = box_at(308, 157, 313, 197);
    out.radar_centre = {22, 181};
    out.compact_shields_box = box_at(251, 156, 296, 197);
    out.set_speed_point = {70, 76};
    out.kps_speed_point = {70, 91};
    out.autopilot_point = {70, 80};
    out.lock_point = {70, 95};
    out.weapons_readout_point = {std::int32_t(out.right_mfd.x1) + 1, std::int32_t(out.right_mfd.y2) + 9};
    out.offscreen_arrow_colour = layout.crosshair_colour;
    out.anchors = {1, 2, 2, 2, 1, 0, 0, 0, 2, 2};
    out.chase = true;
    out.generated_crosshair = true;
    return out;
}

GenericHudLayout chase_layout_for_style(const GenericHudLayout& layout, const hud_style::HudStyle& style,
                                        const pal::Palette& palette) {
    GenericHudLayout out = chase_hud_layout(layout);
    if (style.chase) {
        apply_chase_style(out, *style.chase);
        resolve_generic_hud_colours(out, palette);
    }
    return out;
}

std::vector<std::uint8_t> colour_run(std::uint8_t a, std::uint8_t b, std::int32_t n, const pal::Palette& palette) {
    std::vector<std::uint8_t> out;
    if (n < 1) return out;
    out.reserve(std::size_t(n));
    const pal::Color ca = palette[a];
    const pal::Color cb = palette[b];
    for (std::int32_t i = 0; i < n; ++i) {
        const float t = n == 1 ? 0.0f : float(i) / float(n - 1);
        const float r = float(ca.r) + (float(cb.r) - float(ca.r)) * t;
        const float g = float(ca.g) + (float(cb.g) - float(ca.g)) * t;
        const float bl = float(ca.b) + (float(cb.b) - float(ca.b)) * t;
        std::uint8_t best = 1;
        float best_distance = std::numeric_limits<float>::max();
        // Index 0 and the top of the palette are never picked.
        for (std::int32_t j = 1; j <= 238; ++j) {
            const pal::Color c = palette[std::size_t(j)];
            const float dr = float(c.r) - r;
            const float dg = float(c.g) - g;
            const float db = float(c.b) - bl;
            const float distance = dr * dr + dg * dg + db * db;
            if (distance < best_distance) {
                best_distance = distance;
                best = std::uint8_t(j);
            }
        }
        out.push_back(best);
    }
    return out;
}

void resolve_generic_hud_colours(GenericHudLayout& layout, const pal::Palette& palette) {
    layout.fuel_colour_run = colour_run(layout.fuel_top_colour, layout.fuel_bottom_colour, layout.fuel_segments, palette);
    layout.energy_colour_run =
        colour_run(layout.energy_top_colour, layout.energy_bottom_colour, layout.energy_segments, palette);
}

hud_style::HudStyle generic_hud_style(const hud_style::HudStyle* base, const hud_style::HudStyle* over) {
    hud_style::HudStyle out = base ? *base : hud_style::HudStyle{};
    if (over) out = hud_style::merge(out, *over);
    return out;
}

std::int32_t generic_hud_opacity(const GenericHudLayout& layout, std::int32_t setting) {
    return opacity_step(setting) ? setting : layout.opacity;
}

std::int32_t generic_hud_page_opacity(const GenericHudLayout& layout, std::int32_t setting) {
    if (opacity_step(setting)) return std::min(setting, 100);
    return std::clamp(layout.page_opacity, 10, 100);
}

bool generic_hud_text_shadow(const GenericHudLayout& layout, std::int32_t setting) {
    return on_off_setting(setting, layout.text_shadow);
}

bool generic_hud_brackets(const GenericHudLayout& layout, std::int32_t setting) {
    return on_off_setting(setting, layout.brackets);
}

HudXY generic_hud_ship_name_point(const GenericHudLayout& layout) {
    const cockpit::GaugeBox& box = layout.left_mfd;
    if (box.y1 < 100) return {box.x1, std::int32_t(box.y2) + 9};
    return {box.x1, std::int32_t(box.y1) - 3};
}

HudSpread generic_hud_spread(const GenericHudLayout& layout, std::int32_t hud_layout_setting, bool classic,
                             std::int32_t canvas_width, std::int32_t margin) {
    HudSpread spread{};
    if (hud_layout_setting != 1 || classic || margin < 0) return spread;
    const std::int32_t width = std::clamp(canvas_width, kCanvasWidth, kWidestCanvas);
    const std::int32_t shift = std::min(margin, (width - kCanvasWidth) / 2);
    for (std::size_t i = 0; i < kHudAnchoredParts; ++i) {
        if (layout.anchors[i] == kAnchorLeft) spread[i] = -shift;
        if (layout.anchors[i] == kAnchorRight) spread[i] = shift;
    }
    return spread;
}

std::optional<std::size_t> generic_hud_mfd_part(const GenericHudLayout& layout, const cockpit::GaugeBox& box) {
    if (box == layout.left_mfd) return kHudLeftMfd;
    if (box == layout.right_mfd) return kHudRightMfd;
    return std::nullopt;
}

std::int32_t generic_hud_mfd_dx(const GenericHudLayout& layout, const HudSpread& spread,
                                const cockpit::GaugeBox& box) {
    const std::optional<std::size_t> part = generic_hud_mfd_part(layout, box);
    return part ? spread[*part] : 0;
}

}  // namespace voidhaul::screens
