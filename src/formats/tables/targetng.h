#pragma once

#include "formats/assets/shp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// TARGETNG.IFF: the radar (scanner) types a player ship can carry.
namespace voidhaul::targetng {

struct RadarTypeIcon {
    std::uint8_t id = 0;  // radar type code - 59: 1 to 9
    shp::Image icon;
    std::optional<shp::Image> icon_broken;
    std::array<std::uint16_t, 4> scope_values{};
    // Palette indexes by contact class: friendly, hostile, base, missile, neutral, jump, nav.
    // A value above 255 hides the class; 0 where the chunk is too short.
    std::array<std::uint16_t, 7> contact_colors{};
    bool can_lock = false;
    bool itts = false;
    std::uint8_t identify_rate = 0;  // how fast a contact is named; 0 never
    std::uint32_t lock_range = 0;
    std::uint16_t damage_capacity = 0;
    std::vector<std::uint16_t> damage_steps;
};

// One record a usable TRGT form, in file order; empty when the file does not begin with
// FORM SYST. Never throws on malformed data.
std::vector<RadarTypeIcon> decode_radar_types(std::span<const std::uint8_t> file);

}  // namespace voidhaul::targetng
