#pragma once

#include <cstdint>

#include "sim/world/factions.h"

// Whether a shot, blast, fuse or hull contact between two parties counts as friendly fire.
namespace voidhaul::sim {

// A non-player ship, or a player by id (when `ship` is null); neither: empty.
struct CombatParty {
    const NpcShip* ship = nullptr;
    std::uint32_t player_id = 0;

    bool empty() const { return !ship && player_id == 0; }
};

struct FriendlyVerdict {
    std::uint8_t friendly = 0;
    std::int32_t a_to_b = -1;  // the tier with which A regards B; -1 none applies
    std::int32_t b_to_a = -1;
};

FriendlyVerdict combat_parties_friendly_verdict(const NpcRelations& relations, const CombatParty& a,
                                                const CombatParty& b);

// One trace line per decision, at log level 2 or more, at most once a second for a pair
// and kind of decision.
void log_friendly_decision(const char* label, const CombatParty& a, const CombatParty& b,
                           const FriendlyVerdict& verdict, bool switch_on, bool skipped);

}  // namespace voidhaul::sim
