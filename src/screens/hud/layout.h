#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/cockpit.h"
#include "formats/assets/pal.h"
#include "mods/hud_style.h"
#include "screens/mfd/page_lists.h"

// Where the parts of the generic HUD sit and how they look, with its built-in defaults, the
// HUD styles laid over them and the chase variant for the third-person view. Canvas pixels of
// 320 x 200; colours are palette indices.
namespace voidhaul::screens {

struct HudXY {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const HudXY&) const = default;
};

// The anchored parts, in the order of the anchors and of a HudSpread.
enum HudPart : std::size_t {
    kHudLeftMfd = 0,
    kHudRightMfd = 1,
    kHudFuel = 2,
    kHudEnergy = 3,
    kHudRadar = 4,
    kHudAutopilot = 5,
    kHudLock = 6,
    kHudSpeedLabels = 7,
    kHudCompactShields = 8,
    kHudWeaponsReadout = 9,
};
inline constexpr std::size_t kHudAnchoredParts = 10;

// Anchors: 0 the part keeps its place, 1 it moves with the left edge, 2 with the right.
inline constexpr std::uint8_t kAnchorCentre = 0;
inline constexpr std::uint8_t kAnchorLeft = 1;
inline constexpr std::uint8_t kAnchorRight = 2;

struct GenericHudLayout {
    cockpit::GaugeBox left_mfd{6, 133, 84, 197};
    cockpit::GaugeBox right_mfd{235, 133, 313, 197};
    cockpit::GaugeBox fuel_box{110, 162, 115, 192};
    std::int32_t fuel_segments = 8;
    std::uint8_t fuel_top_colour = 34;
    std::uint8_t fuel_bottom_colour = 31;
    cockpit::GaugeBox energy_box{205, 162, 210, 192};
    std::int32_t energy_segments = 16;
    std::uint8_t energy_top_colour = 117;
    std::uint8_t energy_bottom_colour = 31;
    std::vector<std::uint8_t> fuel_colour_run;    // one per segment, top first
    std::vector<std::uint8_t> energy_colour_run;  // filled by resolve_generic_hud_colours
    HudXY radar_centre{160, 177};
    std::uint8_t radar_colour = 106;
    std::uint8_t spoke_colour = 109;
    HudXY autopilot_point{92, 18};
    HudXY lock_point{208, 18};
    std::uint8_t autopilot_colour = 103;
    std::uint8_t lock_colour = 31;
    std::uint8_t unlit_colour = 43;
    std::uint8_t unlit_opacity = 60;
    HudXY set_speed_point{124, 21};
    HudXY kps_speed_point{166, 21};
    std::int32_t crosshair_arm = 7;
    std::int32_t crosshair_gap = 3;
    std::uint8_t crosshair_colour = 102;
    std::uint8_t nav_marker_colour = 102;
    std::uint8_t shield_colour = 34;
    std::uint8_t armour_colour = 37;
    std::uint8_t tick_colour = 34;
    bool brackets = true;
    std::int32_t bracket_arm = 5;
    std::uint8_t bracket_colour = 106;
    bool show_fuel = true;
    bool show_energy = true;
    bool show_radar = true;
    bool show_autopilot = true;
    bool show_lock = true;
    bool show_speed_labels = true;
    bool show_nav_marker = true;
    bool speed_label_words = true;
    bool generated_crosshair = false;
    MfdPageLists page_lists;  // given flag, left pages, right pages
    std::int32_t opacity = 100;
    bool chase = false;
    HudXY weapons_readout_point{236, 77};
    std::optional<cockpit::GaugeBox> compact_shields_box;
    float compact_shields_scale = 0.7f;
    bool show_compact_shields = true;
    HudXY target_label_offset{4, 5};
    bool show_target_label = true;
    bool show_weapons_readout = true;
    bool show_offscreen_arrow = true;
    std::uint8_t offscreen_arrow_colour = 102;
    std::int32_t page_opacity = 100;
    bool text_shadow = false;
    std::array<std::uint8_t, kHudAnchoredParts> anchors{1, 2, 1, 2, 0, 1, 2, 0, 2, 2};
};

// Horizontal shift of each anchored part this frame.
using HudSpread = std::array<std::int32_t, kHudAnchoredParts>;

// The style one hull brings, with its type key and cockpit slot.
struct HullHudStyle {
    std::string type_key;
    std::uint64_t cockpit_slot = 0;
    hud_style::HudStyle style;
};

struct GenericHudStyles {
    std::optional<hud_style::HudStyle> user_style;
    std::vector<HullHudStyle> hull_styles;
};

// The defaults; with a reference box the MFD panels take its size, keeping their outer
// bottom corners.
GenericHudLayout default_generic_hud_layout(std::optional<cockpit::GaugeBox> reference);
// Every field the style sets; a style naming any page list replaces the pair.
void apply_hud_style(GenericHudLayout& layout, const hud_style::HudStyle& style);
// The chase style's plain part, then its chase-only fields.
void apply_chase_style(GenericHudLayout& layout, const hud_style::ChaseStyle& style);
// The layout rearranged for the third-person view.
GenericHudLayout chase_hud_layout(const GenericHudLayout& layout);
GenericHudLayout chase_layout_for_style(const GenericHudLayout& layout, const hud_style::HudStyle& style,
                                        const pal::Palette& palette);
// n palette indices (1 to 238) nearest the even steps from colour a to colour b.
std::vector<std::uint8_t> colour_run(std::uint8_t a, std::uint8_t b, std::int32_t n, const pal::Palette& palette);
void resolve_generic_hud_colours(GenericHudLayout& layout, const pal::Palette& palette);
// The user's style from content/hud/hud_style.json under the root (a folder path ending with a
// separator) and the style of every registered ships-mod hull cockpit that brings one. A
// style file that cannot be used adds one text to the warnings.
GenericHudStyles registered_generic_hud_styles(const std::string& root, std::vector<std::string>& warnings);
// A copy of base (empty without one) with over merged on top.
hud_style::HudStyle generic_hud_style(const hud_style::HudStyle* base, const hud_style::HudStyle* over);

// The settings read through the layout: HudOpacity, HudPageOpacity, HudTextShadow, HudBrackets.
std::int32_t generic_hud_opacity(const GenericHudLayout& layout, std::int32_t setting);
std::int32_t generic_hud_page_opacity(const GenericHudLayout& layout, std::int32_t setting);
bool generic_hud_text_shadow(const GenericHudLayout& layout, std::int32_t setting);
bool generic_hud_brackets(const GenericHudLayout& layout, std::int32_t setting);

// Where the target ship's name prints: over a low left MFD, under a high one.
HudXY generic_hud_ship_name_point(const GenericHudLayout& layout);
// Shifts of the anchored parts: only with HudLayout 1 outside Classic and a margin of 0 or
// more, as far as the margin and half the side bands allow.
HudSpread generic_hud_spread(const GenericHudLayout& layout, std::int32_t hud_layout_setting, bool classic,
                             std::int32_t canvas_width, std::int32_t margin);
// 0 the left MFD box, 1 the right one, none for any other box.
std::optional<std::size_t> generic_hud_mfd_part(const GenericHudLayout& layout, const cockpit::GaugeBox& box);
std::int32_t generic_hud_mfd_dx(const GenericHudLayout& layout, const HudSpread& spread,
                                const cockpit::GaugeBox& box);

}  // namespace voidhaul::screens
