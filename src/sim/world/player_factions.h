#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/world/factions.h"

// The tally order of the player's standings and kills (`PlayerFactionState`): 0 merchants,
// 1 hunters, 2 Coalition, 3 Vorrakin, 4 militia, 5 pirates, 6 Quennari drones, 7 Quennari
// scouts, 8 Purists; and the kills and losses of one flight that later rules consume.
namespace voidhaul::sim {

inline constexpr std::size_t kTallyFactions = 9;

// The tally index of a ship's faction code (1 to 9), -1 for any other.
int tally_index_of_faction(std::uint8_t faction);

// A kill credited to the player, for the bounty rules.
struct CreditedKill {
    std::uint32_t victim_id = 0;
    std::int32_t faction_index = -1;
    std::int32_t kills_before = 0;  // the nine counters summed before this kill
    std::string pilot_template;
    std::string craft;     // upper case
    std::string hull_key;  // the mod hull's full name, else empty
    std::string encounter_text_a;
    std::string encounter_text_b;
    std::uint64_t encounter_value = ~std::uint64_t{0};
    std::uint8_t encounter_flag = 0;

    bool operator==(const CreditedKill&) const = default;
};

struct OwnedShipLoss {
    std::uint32_t owned_ship_key = 0;
    std::uint32_t object_id = 0;
    std::int32_t group_id = -1;

    bool operator==(const OwnedShipLoss&) const = default;
};

// A kill made by a ship the player owns.
struct OwnedShipKill {
    std::uint32_t owned_ship = 0;  // the owned-ship record's key
    std::uint32_t ship_id = 0;
    std::uint32_t victim_id = 0;

    bool operator==(const OwnedShipKill&) const = default;
};

struct OwnedShipCombatEvents {
    std::vector<OwnedShipLoss> losses;
    std::vector<OwnedShipKill> kills;
    std::vector<CreditedKill> credited_kills;
};

}  // namespace voidhaul::sim
