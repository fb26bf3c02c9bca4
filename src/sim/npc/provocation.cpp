#include <cstring>
#include <string_view>
#include <vector>

#include "sim/log.h"
#include "sim/npc/ship.h"
#include "sim/npc/step.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {

namespace {

// Spawn groups compare on the first 8 characters; an unnamed ship is in no group.
bool same_spawn_group(const NpcShip& a, const NpcShip& b) {
    if (a.spawn_name.empty()) return false;
    return std::string_view(a.spawn_name).substr(0, 8) == std::string_view(b.spawn_name).substr(0, 8);
}

void set_tier(NpcRelations& relations, NpcShip& ship, std::uint32_t player, std::uint8_t tier) {
    if (NpcPlayerRelation* r = relations.relation_for_write(ship, player)) force_tier(*r, tier);
}

}  // namespace

void propagate_disposition_flip(World& world, NpcRelations& relations, NpcShip& ship, std::uint32_t player,
                                bool to_hostile) {
    std::uint8_t start = 0;
    if (ship.player_owned) {
        start = ship.owner_player == player ? 4 : 2;
    } else {
        start = relation_tier(relations, ship, player);
        if (start == 0) return;
    }
    const std::uint8_t tier = to_hostile ? 0 : static_cast<std::uint8_t>(start - 1);
    set_tier(relations, ship, player, tier);
    if (tier > 4) return;
    for (const std::unique_ptr<GameObject>& object : world.objects) {
        NpcShip* other = as_npc(object.get());
        if (!other || other == &ship || other->destroyed || !same_spawn_group(ship, *other)) continue;
        set_tier(relations, *other, player, tier);
    }
}

void provoke_faction_on_kill(World& world, NpcRelations& relations, const NpcShip& destroyed) {
    if (destroyed.player_owned || destroyed.faction == kFactionUnknown) return;
    std::vector<std::uint32_t> players;
    relations.marked_players(destroyed, players);
    if (players.empty()) return;
    std::vector<NpcShip*> group;
    for (const std::unique_ptr<GameObject>& object : world.objects) {
        NpcShip* other = as_npc(object.get());
        if (!other || other == &destroyed || other->destroyed || other->player_owned) continue;
        if (other->faction == destroyed.faction) group.push_back(other);
    }
    if (group.empty()) return;
    for (const std::uint32_t player : players) {
        for (NpcShip* member : group) {
            if (relation_tier(relations, *member, player) == 0) continue;
            set_tier(relations, *member, player, 0);
            for (const std::unique_ptr<GameObject>& object : world.objects) {
                NpcShip* other = as_npc(object.get());
                if (!other || other == member || other->destroyed || !same_spawn_group(*member, *other)) continue;
                set_tier(relations, *other, player, 0);
            }
        }
        log_message(LogSeverity::kTrace, "combat",
                    "provoked: destroying a ship player %u had shot turned %zu other live %s of the same faction "
                    "hostile to that player",
                    player, group.size(), group.size() == 1 ? "ship" : "ships");
    }
}

}  // namespace voidhaul::sim
