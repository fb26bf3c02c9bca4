#pragma once

#include "formats/assets/shp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Appearance files (APPEARNC\<name>.IFF): a ship's pre-rendered views and their geometry,
// its skeleton index and kill reputation, afterburner flames and cockpit-display pictures,
// or the simpler art of an attached body (base, planet, jump marker, explosion).
namespace voidhaul::appearance {

// How a ship's views are arranged. `radius` stands before `size` although the file has them
// the other way round: the NPC hull stats copy the record as a whole.
struct VshpGeometry {
    std::int32_t frame_count = 0;
    std::int32_t pitch_step = 0;  // degrees between elevation bands
    std::int32_t yaw_step = 0;    // degrees between azimuth steps
    std::int32_t layout = 0;      // 1 view sphere, 8 per elevation band, 9 per azimuth step
    std::int32_t radius = 0;      // collision radius, world units
    std::int32_t size = 0;        // size factor on screen
    std::int32_t skeleton_index = -1;
    // merchant, hunter, coalition, vorrakin, militia, pirate, quennari_drone, quennari_scout, purist
    std::array<std::int8_t, 9> kill_reputation{};
    bool has_kill_reputation = false;
};

struct ShipAppearance {
    std::vector<shp::Image> frames;
    VshpGeometry geometry;
};

struct BodyAppearance {
    std::uint32_t size = 0;
    std::uint32_t radius = 0;
    std::uint32_t lead_word = 0;  // only a BMAP body sets it
    std::vector<shp::Image> images;
};

// Each takes the whole appearance file; none throws or logs, missing pieces keep defaults.
ShipAppearance parse_ship_appearance(std::span<const std::uint8_t> bytes);
BodyAppearance parse_attached_body_appearance(std::span<const std::uint8_t> bytes);
// The SKELETON.IFF index 0 to 255 the file names, or -1.
std::int32_t parse_skeleton_index(std::span<const std::uint8_t> bytes);
std::vector<shp::Image> parse_afterburner_frames(std::span<const std::uint8_t> bytes);
// Target display frames.
std::vector<shp::Image> parse_mfd_target_frames(std::span<const std::uint8_t> bytes);
// Weapons display silhouette.
std::optional<shp::Image> parse_mfd_weapons_silhouette(std::span<const std::uint8_t> bytes);

}  // namespace voidhaul::appearance
