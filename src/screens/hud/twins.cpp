#include "screens/hud/twins.h"

#include "formats/texts/i18n.h"
#include "screens/cameras/view_rules.h"

namespace voidhaul::screens {

namespace {

constexpr std::size_t kReferenceCockpitSlot = 1;  // the Dazivazaz, stock hull of class 3
constexpr std::int32_t kTwinRadarHalf = 16;
constexpr std::int32_t kTwinSpeedLabelLift = 4;

bool is_twin(const std::optional<CockpitHullAssets>& slot) { return slot && slot->twin_layout; }

bool is_chase_twin(const CockpitSlots& slots, std::int64_t index) {
    if (index < 0 || std::size_t(index) >= slots.size()) return false;
    const auto& slot = slots[std::size_t(index)];
    return is_twin(slot) && slot->twin_chase;
}

std::optional<cockpit::GaugeBox> reference_mfd_box(const CockpitSlots& slots) {
    if (slots.size() <= kReferenceCockpitSlot || !slots[kReferenceCockpitSlot]) return std::nullopt;
    for (const cockpit::MfdSlot& mfd : slots[kReferenceCockpitSlot]->mfd_slots)
        if (mfd.view_group == 0) return mfd.box;
    return std::nullopt;
}

// The first MFD slot of the view group in the cockpit's MFD slots, else in its parked ones.
std::optional<cockpit::MfdSlot> first_mfd_of_group(const CockpitHullAssets& own, std::uint8_t group) {
    for (const cockpit::MfdSlot& mfd : own.mfd_slots)
        if (mfd.view_group == group) return mfd;
    for (const cockpit::MfdSlot& mfd : own.parked_mfd_slots)
        if (mfd.view_group == group) return mfd;
    return std::nullopt;
}

render::CpuDrawItem unplaced(const RasterHudPicture& raster) {
    render::CpuDrawItem item;
    item.image.width = raster.width;
    item.image.height = raster.height;
    item.image.pixels = raster.pixels;
    return item;
}

struct BuiltLayout {
    std::shared_ptr<const GenericHudLayout> layout;
    GenericHudPictures pictures;
};

BuiltLayout built(GenericHudLayout layout, const pal::Palette& palette, const Font& font,
                  const std::array<RadarScopeRadii, kRadarTypes>& radar_art) {
    BuiltLayout out;
    out.pictures = build_generic_hud_pictures(layout, palette, font, radar_art);
    out.layout = std::make_shared<const GenericHudLayout>(std::move(layout));
    return out;
}

GenericHudLayout styled_layout(const GenericHudLayout& base, const hud_style::HudStyle& style,
                               const pal::Palette& palette) {
    GenericHudLayout out = base;
    apply_hud_style(out, style);
    resolve_generic_hud_colours(out, palette);
    return out;
}

}  // namespace

void add_itts_crosshair(CockpitHullAssets& assets, const pal::Palette& palette) {
    assets.itts_crosshair.reset();
    if (!assets.crosshair) return;
    const unsigned char colour = assets.target_box ? assets.target_box->color_hostile_ship : kDefaultIttsColour;
    const render::CpuDrawItem& crosshair = *assets.crosshair;
    render::CpuDrawItem itts = tint_crosshair(crosshair.image, colour, palette);
    itts.x = crosshair.x;
    itts.y = crosshair.y;
    itts.draw_width = crosshair.draw_width;
    itts.draw_height = crosshair.draw_height;
    assets.itts_crosshair = std::move(itts);
}

CockpitHullAssets build_generic_hud_twin(std::shared_ptr<const GenericHudLayout> layout,
                                         const GenericHudPictures& pictures, const CockpitHullAssets& own,
                                         std::size_t source_slot) {
    CockpitHullAssets twin;
    if (!layout) return twin;
    const GenericHudLayout& l = *layout;
    twin.turret_mounts = own.turret_mounts;
    twin.projection_offsets = own.projection_offsets;

    twin.mfd_slots.push_back({l.left_mfd, 0, kTwinLeftMfdKey, 'l'});
    twin.mfd_slots.push_back({l.right_mfd, 0, kTwinRightMfdKey, 'r'});
    for (std::uint8_t group : {std::uint8_t(1), std::uint8_t(2)})
        if (auto seat = first_mfd_of_group(own, group)) twin.mfd_slots.push_back({l.left_mfd, group, seat->cycle_scancode, 'l'});

    twin.target_box = own.target_box;
    if (l.show_radar) {
        const std::int32_t cx = l.radar_centre.x;
        const std::int32_t cy = l.radar_centre.y;
        twin.radar_box = cockpit::GaugeBox{std::uint16_t(cx - kTwinRadarHalf), std::uint16_t(cy - kTwinRadarHalf),
                                           std::uint16_t(cx + kTwinRadarHalf), std::uint16_t(cy + kTwinRadarHalf)};
    }
    twin.set_speed_label = CanvasPoint16{std::int16_t(l.set_speed_point.x),
                                         std::int16_t(l.set_speed_point.y - kTwinSpeedLabelLift)};
    twin.actual_speed_label = CanvasPoint16{std::int16_t(l.kps_speed_point.x),
                                            std::int16_t(l.kps_speed_point.y - kTwinSpeedLabelLift)};
    twin.show_words = l.speed_label_words;

    if (l.generated_crosshair && pictures.crosshair) {
        const cockpit::HudRegion origin = windshield_projection_origin(own.projection_offsets, 0);
        twin.crosshair = placed_at(*pictures.crosshair, origin.x1, origin.y1);
    } else {
        twin.crosshair = own.crosshair;
    }
    if (l.show_nav_marker) twin.nav_marker = unplaced(pictures.nav_marker);
    if (l.show_autopilot) {
        twin.autopilot_frames[0] = placed_at(pictures.auto_unlit, l.autopilot_point.x, l.autopilot_point.y);
        twin.autopilot_frames[1] = placed_at(pictures.auto_lit, l.autopilot_point.x, l.autopilot_point.y);
    }
    if (l.show_lock) {
        twin.twin_lock_lights[0] = placed_at(pictures.lock_unlit, l.lock_point.x, l.lock_point.y);
        twin.twin_lock_lights[1] = placed_at(pictures.lock_lit, l.lock_point.x, l.lock_point.y);
    }
    if (l.show_radar) {
        for (std::size_t type = 0; type < kRadarTypes; ++type)
            if (pictures.radar_scopes[type])
                twin.twin_radar_scopes[type] = placed_at(*pictures.radar_scopes[type], l.radar_centre.x, l.radar_centre.y);
    }
    render::CpuDrawItem atlas;
    atlas.image = pictures.palette_atlas;
    twin.twin_palette_atlas = std::move(atlas);

    twin.energy_bars = l.energy_segments;
    twin.own_energy_bars = {l.energy_segments, l.energy_segments};
    twin.transparent = true;
    twin.twin_layout = std::move(layout);
    twin.twin_source_slot = source_slot;
    return twin;
}

void add_generic_hud_twins(CockpitSlots& slots, const pal::Palette& palette, const Font& font,
                           const std::array<RadarScopeRadii, kRadarTypes>& radar_art,
                           const GenericHudStyles& styles) {
    while (!slots.empty() && is_twin(slots.back())) slots.pop_back();
    const std::size_t own_count = slots.size();

    const GenericHudLayout defaults = default_generic_hud_layout(reference_mfd_box(slots));
    const hud_style::HudStyle* user = styles.user_style ? &*styles.user_style : nullptr;
    const hud_style::HudStyle plain_style = generic_hud_style(nullptr, user);
    const BuiltLayout plain = built(styled_layout(defaults, plain_style, palette), palette, font, radar_art);
    const BuiltLayout plain_chase =
        built(chase_layout_for_style(*plain.layout, plain_style, palette), palette, font, radar_art);

    std::vector<CockpitHullAssets> generic;
    std::vector<CockpitHullAssets> chase;
    for (std::size_t j = 0; j < own_count; ++j) {
        if (!slots[j]) continue;
        generic.push_back(build_generic_hud_twin(plain.layout, plain.pictures, *slots[j], j));
        chase.push_back(build_generic_hud_twin(plain_chase.layout, plain_chase.pictures, *slots[j], j));
        chase.back().twin_chase = true;
    }
    for (const HullHudStyle& hull : styles.hull_styles) {
        if (hull.cockpit_slot >= own_count || !slots[hull.cockpit_slot]) continue;
        const hud_style::HudStyle merged = generic_hud_style(&hull.style, user);
        const BuiltLayout layout = built(styled_layout(defaults, merged, palette), palette, font, radar_art);
        const BuiltLayout chase_layout =
            built(chase_layout_for_style(*layout.layout, merged, palette), palette, font, radar_art);
        const CockpitHullAssets& own = *slots[hull.cockpit_slot];
        generic.push_back(build_generic_hud_twin(layout.layout, layout.pictures, own, hull.cockpit_slot));
        generic.back().twin_style_key = hull.type_key;
        chase.push_back(build_generic_hud_twin(chase_layout.layout, chase_layout.pictures, own, hull.cockpit_slot));
        chase.back().twin_style_key = hull.type_key;
        chase.back().twin_chase = true;
    }
    for (CockpitHullAssets& twin : generic) slots.emplace_back(std::move(twin));
    for (CockpitHullAssets& twin : chase) slots.emplace_back(std::move(twin));
    for (auto& slot : slots)
        if (slot) add_itts_crosshair(*slot, palette);
}

std::int64_t twin_slot(const CockpitSlots& slots, std::size_t source_slot, std::string_view key, bool chase) {
    if (source_slot >= slots.size()) return -1;
    std::int64_t plain = -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        if (!is_twin(slot) || slot->twin_source_slot != source_slot || slot->twin_chase != chase) continue;
        if (!key.empty() && slot->twin_style_key == key) return std::int64_t(i);
        if (plain < 0 && slot->twin_style_key.empty()) plain = std::int64_t(i);
    }
    return plain;
}

std::int64_t generic_twin_slot(const CockpitSlots& slots, std::size_t source_slot, std::string_view key) {
    return twin_slot(slots, source_slot, key, false);
}

std::int64_t chase_twin_slot(const CockpitSlots& slots, std::size_t source_slot, std::string_view key) {
    return twin_slot(slots, source_slot, key, true);
}

FlightCockpitChoice cockpit_choice_at_launch(const CockpitSlots& slots, std::size_t own_slot, bool generic_wanted,
                                             bool own_forced, std::string_view key) {
    FlightCockpitChoice choice;
    choice.own_slot = own_slot;
    choice.generic_twin_slot = generic_twin_slot(slots, own_slot, key);
    choice.generic_hud_on = choice.generic_twin_slot >= 0 && generic_wanted && !own_forced;
    choice.chase_twin_slot = chase_twin_slot(slots, own_slot, key);
    return choice;
}

bool generic_hud_at_launch(bool setting, std::size_t own_slot) { return setting && own_slot < 4; }

std::uint64_t effective_cockpit_index(const FlightCockpitChoice& choice, bool own_forced, bool chase_view) {
    if (own_forced) return choice.own_slot;
    if (chase_view && choice.chase_twin_slot >= 0) return std::uint64_t(choice.chase_twin_slot);
    if (choice.generic_hud_on && choice.generic_twin_slot >= 0) return std::uint64_t(choice.generic_twin_slot);
    return choice.own_slot;
}

bool toggle_generic_hud(FlightCockpitChoice& choice, bool blocked) {
    if (blocked || choice.generic_twin_slot < 0) return false;
    choice.generic_hud_on = !choice.generic_hud_on;
    return true;
}

bool chase_entry_started(const CockpitSlots& slots, std::int64_t old_slot, std::int64_t new_slot) {
    return is_chase_twin(slots, new_slot) && !is_chase_twin(slots, old_slot);
}

bool chase_entry_ended(const CockpitSlots& slots, std::int64_t old_slot, std::int64_t new_slot) {
    return is_chase_twin(slots, old_slot) && !is_chase_twin(slots, new_slot);
}

std::size_t cockpit_damage_slot_count(const CockpitSlots& slots, std::int64_t index) {
    if (index < 0 || std::size_t(index) >= slots.size() || !slots[std::size_t(index)]) return 0;
    return slots[std::size_t(index)]->damage_decals.size();
}

std::optional<std::string> itts_toggle_plaque(bool engaged, bool suppressed) {
    if (suppressed) return std::nullopt;
    static const std::string engaged_text = i18n::get("spaceflight_ittsengaged", "ITTS Engaged");
    static const std::string disabled_text = i18n::get("spaceflight_ittsdisabled", "ITTS Disabled");
    return engaged ? engaged_text : disabled_text;
}

std::pair<float, bool> itts_red_hold_update(float timer, bool red_now, float elapsed_seconds) {
    if (red_now) return {kIttsRedHoldSeconds, true};
    const float left = elapsed_seconds > 0.0f ? timer - elapsed_seconds : timer;
    if (left > 0.0f) return {left, true};
    return {0.0f, false};
}

}  // namespace voidhaul::screens
