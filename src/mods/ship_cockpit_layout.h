#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/cockpit.h"
#include "formats/assets/cockpit_views.h"
#include "mods/hud_style.h"

namespace voidhaul::mod_media {
struct RgbaPixels;  // decoded by the client's mod media layer
}

// The cockpit layouts and pictures that ships mods give their hulls. Every layout field is
// optional: a layout moves or reshapes only what it gives.
namespace voidhaul::ship_mods {

// One forward MFD of a cockpit layout ("mfds"): its side letter ('r' the right MFD, anything
// else the left), the pages that live on it, in order, when the layout lists them, and its box.
struct CockpitMfd {
    char side = 'l';
    std::optional<std::vector<hud_style::Page>> pages;
    cockpit::GaugeBox box{};
};

// A picture of the cockpit: no pixels (null or empty) means none given. HD art is N times the
// canvas size.
struct CockpitPicture {
    std::string file;
    std::shared_ptr<const mod_media::RgbaPixels> pixels;
    std::int32_t hd_factor = 1;
};

// Drain words are "left", "right", "up" and "down".
struct BarGaugeLayout {
    std::optional<cockpit::GaugeBox> box;
    std::optional<cockpit::GaugeBox> fill_box;
    std::optional<std::string> drain;
    std::optional<std::vector<cockpit::GaugeBox>> fill_boxes;
    std::optional<std::int32_t> bars;  // energy records only
};

struct ShieldNumbersLayout {
    std::array<hud_style::Point, 4> points{};  // front, rear, left, right
    std::uint8_t colour = 0;
    bool unit_raw = false;  // raw charge, else percent
};

struct TargetBoxLayout {
    // Friendly ship, neutral, hostile ship, default, second box.
    std::array<std::optional<std::uint8_t>, 5> colours{};
    std::optional<std::uint16_t> corner_arm_divisor;
};

struct CockpitLayout {
    std::optional<std::vector<cockpit::HudRegion>> windshield_regions;
    std::optional<cockpit::GaugeBox> autopilot_box;
    std::optional<cockpit::GaugeBox> shield_box;
    std::optional<std::uint8_t> shield_mode;  // "flag"
    std::optional<std::array<cockpit::GaugeRelRect, 4>> shield_bars;
    std::optional<std::array<cockpit::GaugeRelRect, 4>> armour_blocks;
    std::array<std::optional<std::string>, 4> shield_drains{};
    std::array<std::optional<std::string>, 4> armour_drains{};
    std::array<BarGaugeLayout, 3> energy{};  // "energy_0" to "energy_2"
    BarGaugeLayout fuel;
    std::optional<cockpit::GaugeBox> radar_box;
    std::optional<hud_style::Point> set_speed_label;
    std::optional<hud_style::Point> actual_speed_label;
    std::optional<bool> show_words;
    std::optional<bool> number_at_point;
    std::optional<ShieldNumbersLayout> shield_numbers;
    std::optional<cockpit::GaugeBox> set_speed_dial_box;
    std::optional<cockpit::GaugeBox> actual_speed_dial_box;
    std::optional<std::vector<std::optional<cockpit::GaugeBox>>> mfd_slots;
    std::optional<std::vector<CockpitMfd>> mfds;
    std::optional<bool> turret_mfds;
    std::array<std::optional<cockpit::GaugeBox>, 8> turret_seat_radar_boxes{};
    std::vector<std::optional<hud_style::Point>> damage_decals;  // by spark record
    std::optional<std::vector<std::int16_t>> projection_offsets;  // by view group
    std::optional<hud_style::Point> crosshair_offset;
    TargetBoxLayout target_box;
};

struct DecalPicture {
    std::uint16_t pak_index = 0;  // the stock decal it replaces
    CockpitPicture picture;
};

// The cockpit of a ships-mod player hull: its layout over the alias's cockpit, the pictures
// that replace the alias's art and the style of its generic HUD.
struct PlayerHullCockpit {
    CockpitLayout layout;
    // Front, right, back, left, turret seats 1 to 8.
    std::array<CockpitPicture, 12> views{};
    CockpitPicture crosshair;
    CockpitPicture nav_marker;
    std::array<CockpitPicture, 2> autopilot{};  // off, on
    std::vector<CockpitPicture> shield;         // background first, then frames
    CockpitPicture shield_spent;
    std::array<CockpitPicture, 3> energy{};
    std::array<CockpitPicture, 3> energy_spent{};
    CockpitPicture fuel;
    CockpitPicture fuel_spent;
    CockpitPicture lock;
    std::optional<hud_style::Point> lock_point;
    std::string lock_blink = "af2";  // "af1" or "af2"
    std::vector<DecalPicture> damage_decals;
    bool transparent = false;
    std::optional<hud_style::HudStyle> hud_style;
};

}  // namespace voidhaul::ship_mods
