#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace voidhaul::game {

// One queued bounty. Factions are the indexes 0-8 of the session's standings.
struct BountyEntry {
    std::int32_t payer = 0;
    std::int32_t victim = 0;
    std::uint32_t kills = 0;    // at most 32767
    std::uint32_t credits = 0;  // at most 10000000
    std::string victim_key;     // mod faction key; empty for stock factions
    std::string label;          // kept only with a victim key; at most 64 bytes

    bool operator==(const BountyEntry&) const = default;
};

// Oldest first; no two entries share payer, victim and victim key.
using BountyQueue = std::vector<BountyEntry>;

struct BountySpotKills {
    std::int32_t owner = 0;
    std::int32_t record = 0;
    std::uint32_t count = 0;

    bool operator==(const BountySpotKills&) const = default;
};

// What the current flight has earned.
struct BountyFlightTally {
    std::array<std::uint32_t, 9> kills{};  // by paying faction
    std::uint32_t credits = 0;
    std::vector<BountySpotKills> spots;
    bool cap_noted = false;

    bool operator==(const BountyFlightTally&) const = default;
};

}  // namespace voidhaul::game
