#pragma once

#include "formats/archive/iff.h"
#include "formats/tables/shipart.h"
#include "formats/assets/shp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The instruments of a cockpit file (one a player hull category), read one at a time from the
// bytes of the whole file. ITTS.IFF (the lead pip) and SOFTWARE.IFF (the weapons display art)
// share the decoders. Positions are pixels of the 320 x 200 cockpit canvas.
//
// Cockpit file, as the decoders read it (the first top-level chunk is the top form):
//   FORM DIAL: FORM RADR, AUTO, ENER, FUEL, SHLD, SSPD, ASPD (the dial gauges)
//   FORM CHUD: FORM HSFT holding FORM TRGT, CRSS, NAVI (and SSPD, ASPD when DIAL has none)
//   FORM TRRT: the turret mounts; FORM CDMG: the damage sparks
// Numbers inside payloads are little-endian.
namespace voidhaul::cockpit {

// A screen rectangle, stored as four u16: left, top, right, bottom.
struct GaugeBox {
    std::uint16_t x1 = 0;
    std::uint16_t y1 = 0;
    std::uint16_t x2 = 0;
    std::uint16_t y2 = 0;
    friend bool operator==(const GaugeBox&, const GaugeBox&) = default;
};

// A rectangle relative to the screen centre; x1 <= x2 and y1 <= y2 once decoded.
struct GaugeRelRect {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    friend bool operator==(const GaugeRelRect&, const GaugeRelRect&) = default;
};

struct AutopilotLight {
    GaugeBox box;
    std::vector<shp::Image> frames;  // every picture of the SHAP chunk
};

struct BarGauge {
    GaugeBox box;
    GaugeBox fill_box;
    shp::Image picture;  // the first picture
};

struct ShieldGauge {
    GaugeBox box;
    std::vector<shp::Image> frames;
    std::array<GaugeRelRect, 4> shield_bars{};
    std::array<GaugeRelRect, 4> armour_blocks{};
    std::uint8_t flag = 0;  // DATA byte 0
};

// Palette indexes of the target box by contact class, and the divisor of its corner arms.
struct TargetBoxGauge {
    std::uint8_t color_friendly_ship = 0;
    std::uint8_t color_neutral = 0;
    std::uint8_t color_hostile_ship = 0;
    std::uint8_t color_default = 0;
    std::uint8_t color_second_box = 0;
    std::uint16_t corner_arm_divisor = 0;
    friend bool operator==(const TargetBoxGauge&, const TargetBoxGauge&) = default;
};

struct SpeedLabelPos {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const SpeedLabelPos&, const SpeedLabelPos&) = default;
};

struct TurretMount {
    std::int32_t offset_lateral = 0;
    std::int32_t offset_fore_aft = 0;
    std::int32_t offset_vertical = 0;
    std::int16_t traverse_rate_deg_per_sec = 0;
    bool has_yaw = false;
    std::int16_t yaw_min_deg = 0;
    std::int16_t yaw_max_deg = 0;
    std::int16_t pitch_min_deg = 0;
    std::int16_t pitch_max_deg = 0;
    std::int16_t yaw_centre_deg = 0;
    std::int16_t pitch_centre_deg = 0;
    friend bool operator==(const TurretMount&, const TurretMount&) = default;
};

struct CockpitDamageSpark {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t decal = 0;
    friend bool operator==(const CockpitDamageSpark&, const CockpitDamageSpark&) = default;
};

struct WeaponsMfdArt {
    std::vector<shp::Image> gun_icons;
    std::vector<shp::Image> launcher_icons;
    std::vector<shp::Image> other_icons;  // no stock chunk fills it
    std::uint8_t text_color = 64;
    std::uint8_t off_color = 106;
    std::uint8_t on_color = 98;
    std::uint8_t damage_color = 42;
    std::uint8_t damage_color_second = 26;
};

// Any value other than 0 counts as the second one.
enum class HudMarker : std::uint8_t { crosshair = 0, nav_marker = 1 };  // FORM CRSS, NAVI
enum class SpeedLabel : std::uint8_t { set = 0, actual = 1 };           // FORM SSPD, ASPD

// "CLUNKCK.IFF", "FIGHTCK.IFF", "MERCHCK.IFF", "TUGCK.IFF"; empty for other values.
std::string cockpit_filename(shipart::Category category);
// The same names with ".PAK": the container loaded beside the cockpit file.
std::string cockpit_pak_filename(shipart::Category category);

// The first direct child form of the file's top form with this type (exact, case-sensitive).
std::optional<iff::Chunk> find_top_form(std::span<const std::uint8_t> file, std::string_view form_type);
std::optional<iff::Chunk> find_dial(std::span<const std::uint8_t> file);
// FORM HSFT among the direct children of the top form's FORM CHUD.
std::optional<iff::Chunk> find_hsft(std::span<const std::uint8_t> file);

// Each decoder returns nothing (or an empty list) when the file lacks the instrument or its
// chunks are too short; none throws on malformed data.
std::optional<GaugeBox> decode_radar_box(std::span<const std::uint8_t> file);
std::optional<AutopilotLight> decode_autopilot_light(std::span<const std::uint8_t> file);
// The energy bar of VIEW form number `view` (0, 1, 2) inside FORM ENER.
std::optional<BarGauge> decode_energy_gauge(std::span<const std::uint8_t> file, int view);
std::optional<BarGauge> decode_fuel_gauge(std::span<const std::uint8_t> file);
std::optional<ShieldGauge> decode_shield_gauge(std::span<const std::uint8_t> file);
std::optional<TargetBoxGauge> decode_target_box_gauge(std::span<const std::uint8_t> file);
std::optional<shp::Image> decode_hud_marker(std::span<const std::uint8_t> file, HudMarker marker);
// The lead pip of ITTS.IFF: top form, CHUD, HSFT, TRGT, ITTS, SHAP.
std::optional<shp::Image> decode_itts_pip(std::span<const std::uint8_t> file);
std::optional<SpeedLabelPos> decode_set_speed_label(std::span<const std::uint8_t> file);
std::optional<SpeedLabelPos> decode_actual_speed_label(std::span<const std::uint8_t> file);
// The speed label's box on the dial; a label without one belongs to the HUD set.
std::optional<GaugeBox> decode_dial_speed_label_box(std::span<const std::uint8_t> file, SpeedLabel label);
std::vector<TurretMount> decode_turret_mounts(std::span<const std::uint8_t> file);
std::vector<CockpitDamageSpark> decode_cdmg_sparks(std::span<const std::uint8_t> file);
// From SOFTWARE.IFF; the defaults where the file has nothing.
WeaponsMfdArt decode_weapons_mfd_art(std::span<const std::uint8_t> software);

}  // namespace voidhaul::cockpit
