#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/universe/comm_profile.h"

// The records that universe mods are read into and the universe model registers. The universe
// model owns them; the mod readers in src/mods convert their documents into them.
namespace voidhaul::universe {

// The destructible block of a nav point or a bases row.
struct ModNavDestructible {
    std::optional<std::uint32_t> respawn_landings;  // 1-1000; absent for "never"
    // Standing change per pilot faction: merchant, hunter, coalition, vorrakin, militia,
    // pirate, quennari_drone, quennari_scout, purist.
    std::array<std::int8_t, 9> reputation{};
    std::string ruin;         // picture drawn where the base stood; empty for none
    std::uint8_t cause = 0;   // 0 any, 1 player
    std::int32_t radius = 0;  // planets only
};

// A (language, text) pair list; one pair with an empty language is one text for all.
using LocalizedText = std::vector<std::pair<std::string, std::string>>;

// One nav point of the universe mods' navpoints document.
struct ModNavPoint {
    std::uint16_t system_id = 0;
    std::string system_key;
    std::string key;
    std::string name;
    std::uint8_t kind = 4;  // 0 jump, 1 base, 2 planet, 3 station, 4 plain nav point
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint16_t destination = 0;  // jumps only
    std::int32_t category = 0;      // 0 none, 1 pleasure, 2 refinery, 3 mining, 4 agricultural, 5 pirate, 6 special
    std::optional<std::uint8_t> like_base;
    std::vector<std::string> services;
    bool start = false;
    bool no_fire = false;
    bool hosted = false;  // a ship hosts the base
    std::array<std::int32_t, 3> dock_offset{};
    std::optional<ModNavDestructible> destructible;
    std::string interior;
    LocalizedText comm_name;
    LocalizedText type_label;
    std::optional<comm_profile_mods::CommProfile> comm;
};

}  // namespace voidhaul::universe
