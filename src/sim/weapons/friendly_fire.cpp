#include "sim/weapons/friendly_fire.h"

#include <chrono>
#include <map>

#include "sim/log.h"
#include "sim/npc/ship.h"

namespace voidhaul::sim {

namespace {

FriendlyVerdict ships(const NpcRelations& relations, const NpcShip& a, const NpcShip& b) {
    if (&a == &b) return {};
    FriendlyVerdict v;
    if (a.player_owned && b.player_owned) {
        v.friendly = 1;
        v.a_to_b = v.b_to_a = a.owner_player == b.owner_player ? 4 : 2;
        return v;
    }
    if (a.player_owned || b.player_owned) {
        const std::uint8_t tier = a.player_owned ? relation_tier(relations, b, a.owner_player)
                                                 : relation_tier(relations, a, b.owner_player);
        v.a_to_b = v.b_to_a = tier;
        v.friendly = tier >= 2 ? 1 : 0;
        return v;
    }
    v.a_to_b = faction_tier(a.faction, b.faction);
    v.b_to_a = faction_tier(b.faction, a.faction);
    v.friendly = v.a_to_b >= 2 && v.b_to_a != 0 ? 1 : 0;
    return v;
}

std::uint32_t identity(const CombatParty& p) { return p.ship ? p.ship->id : p.player_id; }

const char* kind_of(const CombatParty& p) {
    if (!p.ship) return "player";
    return p.ship->player_owned ? "owned-npc" : "npc";
}

int faction_of(const CombatParty& p) { return p.ship ? faction_matrix_index(p.ship->faction) : -1; }

}  // namespace

FriendlyVerdict combat_parties_friendly_verdict(const NpcRelations& relations, const CombatParty& a,
                                                const CombatParty& b) {
    if (a.ship && b.ship) return ships(relations, *a.ship, *b.ship);
    const bool ship_first = a.ship != nullptr;
    const NpcShip* ship = ship_first ? a.ship : b.ship;
    const std::uint32_t player_id = ship_first ? b.player_id : a.player_id;
    if (!ship || player_id == 0) return {};
    FriendlyVerdict v;
    std::int32_t tier = 0;
    if (ship->player_owned) {
        tier = ship->owner_player == player_id ? 4 : 2;
        v.friendly = 1;
    } else {
        tier = relation_tier(relations, *ship, player_id);
        v.friendly = tier >= 2 ? 1 : 0;
    }
    (ship_first ? v.a_to_b : v.b_to_a) = tier;
    return v;
}

// The throttle only changes which log lines are written, never a verdict.
void log_friendly_decision(const char* label, const CombatParty& a, const CombatParty& b,
                           const FriendlyVerdict& verdict, bool switch_on, bool skipped) {
    if (log_level() < 2 || a.empty() || b.empty()) return;
    const std::uint64_t ia = identity(a);
    const std::uint64_t ib = identity(b);
    const std::uint64_t larger = ia > ib ? ia : ib;
    const std::uint64_t smaller = ia > ib ? ib : ia;
    std::uint64_t key = (larger << 3) ^ (smaller << 35);
    if (label && label[0] == 'c') key ^= 4;
    key ^= skipped ? 0u : 1u + (switch_on ? 1u : 0u);

    static std::map<std::uint64_t, std::chrono::steady_clock::time_point> last_written;
    const auto now = std::chrono::steady_clock::now();
    const auto found = last_written.find(key);
    if (found != last_written.end() && now - found->second < std::chrono::seconds(1)) return;
    if (last_written.size() > 1024) last_written.clear();
    last_written[key] = now;

    const char* reason = skipped ? "friendly" : (switch_on ? "hostile relation" : "switch off");
    log_message(LogSeverity::kTrace, "friendly",
                "%s %s: %s %u (faction %d) -> %s %u (faction %d) relation a->b=%d b->a=%d friendly=%d switch=%d (%s)",
                label ? label : "", skipped ? "SKIPPED" : "applied", kind_of(a), identity(a), faction_of(a), kind_of(b),
                identity(b), faction_of(b), verdict.a_to_b, verdict.b_to_a, verdict.friendly, switch_on ? 1 : 0,
                reason);
}

}  // namespace voidhaul::sim
