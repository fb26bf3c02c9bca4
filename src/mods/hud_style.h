#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "formats/assets/cockpit.h"

// The HUD style of the generic HUD, as the style file and the ships mods give it. Every field
// is optional: a style changes only what it sets. Readers limit each value to its range.
namespace voidhaul::hud_style {

// An MFD page named in a style's page list ("shields", "target", ...). Values above 7 can
// arrive from a style and stand for no page.
enum class Page : std::uint8_t {
    kShields = 0,
    kTarget = 1,
    kWeapons = 2,
    kDamage = 3,
    kCargo = 4,
    kDestination = 5,
    kComm = 6,
    kViewObject = 7,
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

struct MfdStyle {
    std::optional<cockpit::GaugeBox> box;
    std::optional<std::vector<Page>> pages;
    bool operator==(const MfdStyle&) const = default;
};

struct BarStyle {
    std::optional<cockpit::GaugeBox> box;
    std::optional<std::uint8_t> top_colour;
    std::optional<std::uint8_t> bottom_colour;
    std::optional<std::int32_t> segments;  // 1 to 64
    std::optional<bool> show;
    bool operator==(const BarStyle&) const = default;
};

struct RadarStyle {
    std::optional<Point> centre;
    std::optional<std::uint8_t> colour;
    std::optional<std::uint8_t> spoke_colour;
    std::optional<bool> show;
    bool operator==(const RadarStyle&) const = default;
};

struct LightStyle {
    std::optional<Point> point;
    std::optional<std::uint8_t> colour;
    std::optional<bool> show;
    bool operator==(const LightStyle&) const = default;
};

struct SpeedLabelStyle {
    std::optional<Point> set;
    std::optional<Point> kps;
    std::optional<bool> show_words;
    std::optional<bool> show;
    bool operator==(const SpeedLabelStyle&) const = default;
};

// Present at all (even empty) turns the generated crosshair on.
struct CrosshairStyle {
    std::optional<std::int32_t> arm;  // 1 to 40
    std::optional<std::int32_t> gap;  // 0 to 40
    std::optional<std::uint8_t> colour;
    bool operator==(const CrosshairStyle&) const = default;
};

struct NavMarkerStyle {
    std::optional<std::uint8_t> colour;
    std::optional<bool> show;
    bool operator==(const NavMarkerStyle&) const = default;
};

struct ShieldsStyle {
    std::optional<std::uint8_t> shield_colour;
    std::optional<std::uint8_t> armour_colour;
    std::optional<std::uint8_t> tick_colour;
    bool operator==(const ShieldsStyle&) const = default;
};

struct BracketStyle {
    std::optional<bool> show;
    std::optional<std::int32_t> arm;  // 1 to 40
    std::optional<std::uint8_t> colour;
    bool operator==(const BracketStyle&) const = default;
};

// The anchored parts, in the order of a style's anchors.
inline constexpr std::size_t kAnchoredParts = 10;

struct ChaseStyle;

struct HudStyle {
    MfdStyle left_mfd;
    MfdStyle right_mfd;
    BarStyle fuel;
    BarStyle energy;
    RadarStyle radar;
    LightStyle autopilot;
    LightStyle lock;
    std::optional<std::uint8_t> unlit_colour;
    std::optional<std::uint8_t> unlit_opacity;
    SpeedLabelStyle speed_labels;
    std::optional<CrosshairStyle> crosshair;
    NavMarkerStyle nav_marker;
    ShieldsStyle shields;
    BracketStyle brackets;
    std::optional<std::int32_t> opacity;
    std::optional<std::int32_t> page_opacity;
    std::optional<bool> text_shadow;
    // 0 centre, 1 left, 2 right: left MFD, right MFD, fuel, energy, radar, autopilot light,
    // lock light, speed labels, compact shields, weapons readout.
    std::array<std::optional<std::uint8_t>, kAnchoredParts> anchors{};
    std::shared_ptr<const ChaseStyle> chase;
};

struct CompactShieldsStyle {
    std::optional<cockpit::GaugeBox> box;
    std::optional<std::int32_t> scale;  // percent, 40 to 100
    std::optional<bool> show;
    bool operator==(const CompactShieldsStyle&) const = default;
};

struct TargetLabelStyle {
    std::optional<Point> offset;  // -100 to 100 each way
    std::optional<bool> show;
    bool operator==(const TargetLabelStyle&) const = default;
};

struct WeaponsReadoutStyle {
    std::optional<Point> point;
    std::optional<bool> show;
    bool operator==(const WeaponsReadoutStyle&) const = default;
};

struct OffscreenArrowStyle {
    std::optional<bool> show;
    std::optional<std::uint8_t> colour;
    bool operator==(const OffscreenArrowStyle&) const = default;
};

struct ChaseStyle {
    HudStyle style;
    CompactShieldsStyle compact_shields;
    TargetLabelStyle target_label;
    WeaponsReadoutStyle weapons_readout;
    OffscreenArrowStyle offscreen_arrow;
};

// The base style with every field the overriding style sets (its chase part included) put
// over it.
HudStyle merge(const HudStyle& base, const HudStyle& over);

}  // namespace voidhaul::hud_style
