#include "sim/world/factions.h"

#include "sim/npc/ship.h"

namespace voidhaul::sim {

const std::array<std::array<std::uint8_t, 9>, 9> kFactionRelationMatrix{{
    {8, 8, 8, 7, 8, 7, 7, 7, 7},
    {8, 8, 8, 6, 8, 6, 6, 6, 6},
    {8, 8, 8, 6, 8, 6, 6, 6, 6},
    {6, 6, 6, 8, 6, 6, 6, 6, 6},
    {8, 8, 8, 6, 8, 6, 6, 6, 6},
    {6, 6, 7, 6, 6, 8, 7, 7, 6},
    {6, 6, 6, 6, 6, 6, 8, 6, 6},
    {7, 7, 7, 7, 7, 7, 7, 8, 7},
    {6, 6, 6, 6, 6, 6, 6, 6, 8},
}};

const char* faction_name(Faction faction) { return faction < kFactionNames.size() ? kFactionNames[faction] : "?"; }

int faction_matrix_index(Faction faction) {
    // Factions 1-9: Coalition, Vorrakin, Militia, Pirate, Purist, Merchant, BountyHunter,
    // QuennariDrone, QuennariScout.
    static constexpr std::array<int, 10> kIndex{-1, 2, 3, 4, 5, 8, 0, 1, 6, 7};
    return faction < kIndex.size() ? kIndex[faction] : -1;
}

std::uint8_t tier_for_attitude(int attitude) {
    if (attitude < -76) return 0;
    if (attitude < -25) return 1;
    if (attitude < 26) return 2;
    if (attitude < 77) return 3;
    return 4;
}

void force_tier(NpcPlayerRelation& relation, std::uint8_t tier) {
    if (tier > 4) tier = 4;
    relation.tier = tier;
    relation.attitude = kDispositionTierScalar[tier];
}

NpcPlayerRelation LocalPlayerRelations::relation(const NpcShip& ship, std::uint32_t) const { return ship.relation; }

NpcPlayerRelation* LocalPlayerRelations::relation_for_write(NpcShip& ship, std::uint32_t) { return &ship.relation; }

// The one player is the one whose shot struck the ship last.
void LocalPlayerRelations::marked_players(const NpcShip& ship, std::vector<std::uint32_t>& out) const {
    if (ship.relation.marked && ship.last_hit_player != 0) out.push_back(ship.last_hit_player);
}

bool LocalPlayerRelations::any_player_marked(const NpcShip& ship) const { return ship.relation.marked != 0; }

void LocalPlayerRelations::clear_marks(NpcShip& ship) { ship.relation.marked = 0; }

LocalPlayerRelations& local_player_relations() {
    static LocalPlayerRelations relations;
    return relations;
}

std::uint8_t relation_tier(const NpcRelations& relations, const NpcShip& ship, std::uint32_t player) {
    return relations.relation(ship, player).tier;
}

std::uint8_t faction_tier(Faction a, Faction b) {
    const int ia = faction_matrix_index(a);
    const int ib = faction_matrix_index(b);
    if (ia < 0 || ib < 0) return 2;
    if (ia == ib) return 4;
    return kFactionRelationMatrix[ia][ib] == 8 ? 2 : 0;
}

std::uint8_t npc_disposition_tier(const NpcRelations& relations, const NpcShip& a, const NpcShip& b) {
    if (a.player_owned) {
        if (b.player_owned) return b.owner_player == a.owner_player ? 4 : 2;
        return relation_tier(relations, b, a.owner_player);
    }
    if (b.player_owned) return relation_tier(relations, a, b.owner_player);
    return faction_tier(a.faction, b.faction);
}

}  // namespace voidhaul::sim
