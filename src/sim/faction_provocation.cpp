#include "sim/faction_provocation.h"

#include <string_view>

#include "sim/log.h"
#include "sim/npc_ship.h"

namespace voidhaul::sim {

namespace {

constexpr std::int16_t kHostileAttitude = -102;

std::string_view name8(const NpcShip& ship) { return std::string_view(ship.spawn_name).substr(0, 8); }

void turn_hostile(NpcRelations& relations, NpcShip& ship, std::uint32_t player) {
    if (NpcPlayerRelation* r = relations.relation_for_write(ship, player)) {
        r->tier = 0;
        r->attitude = kHostileAttitude;
    }
}

}  // namespace

void provoke_faction_on_kill(World& world, NpcRelations& relations, const NpcShip& ship) {
    if (ship.player_owned || ship.faction == kFactionUnknown || !relations.any_player_marked(ship)) return;
    std::vector<std::uint32_t> players;
    relations.marked_players(ship, players);
    std::vector<NpcShip*> group;
    for (const auto& object : world.objects) {
        NpcShip* other = as_npc(object.get());
        if (!other || other == &ship || other->destroyed || other->player_owned || other->faction != ship.faction)
            continue;
        group.push_back(other);
    }
    if (group.empty()) return;
    for (const std::uint32_t player : players) {
        for (NpcShip* member : group) {
            if (relations.relation(*member, player).tier == 0) continue;
            turn_hostile(relations, *member, player);
            if (name8(*member).empty()) continue;
            for (const auto& object : world.objects) {
                NpcShip* twin = as_npc(object.get());
                if (!twin || twin == member || twin->destroyed || name8(*twin) != name8(*member)) continue;
                turn_hostile(relations, *twin, player);
            }
        }
        log_message(LogSeverity::kTrace, "combat",
                    "provoked: destroying a ship player %u had shot turned %zu other live %s of the same faction "
                    "hostile to that player",
                    player, group.size(), group.size() == 1 ? "ship" : "ships");
    }
}

}  // namespace voidhaul::sim
