#include "game/universe/base_hosts.h"

namespace voidhaul::game {

HostState hosted_base_state(const sim::World& world, std::uint32_t ship_id) {
    const sim::NpcShip* ship = ship_id == 0 ? nullptr : world.find_npc(ship_id);
    if (ship == nullptr || !ship->alive || ship->destroyed || ship->destruction.active) return HostState::gone;
    if (ship->player_owned) return HostState::open;
    return ship->relation.tier < 2 ? HostState::hostile : HostState::open;
}

void pin_hosted_ships(const std::vector<HostedBase>& bases, sim::World& world) {
    for (const HostedBase& base : bases) {
        sim::NpcShip* ship = base.ship_id == 0 ? nullptr : world.find_npc(base.ship_id);
        if (ship == nullptr) continue;
        ship->position = base.station;
        ship->velocity = {};
    }
}

std::vector<HostedBase*> update_hosted_bases(std::vector<HostedBase>& bases, sim::World& world,
                                             std::vector<bool>& record_open, const sim::Vector3& player_position) {
    std::vector<HostedBase*> reported;
    for (HostedBase& base : bases) {
        const HostState state = hosted_base_state(world, base.ship_id);
        base.open = state == HostState::open;
        set_record_open(record_open, base.record_index, base.open);
        for (const std::unique_ptr<sim::GameObject>& object : world.objects) {
            if (!object || object->kind != sim::ObjectKind::kNavigableBody) continue;
            auto& body = static_cast<sim::NavigableBody&>(*object);
            if (static_cast<std::uint32_t>(body.base_id) != static_cast<std::uint32_t>(base.record_index)) continue;
            if (body.alive && !base.open) body.landing = {};
            body.alive = base.open ? 1 : 0;
        }
        if (sim::distance(base.record_position, player_position) < kHostileReportDistance) {
            if (state == HostState::hostile && !base.hostile_reported) {
                base.hostile_reported = true;
                reported.push_back(&base);
            }
        } else {
            base.hostile_reported = false;
        }
    }
    return reported;
}

std::vector<HostedBase*> hosted_base_deaths(std::vector<HostedBase>& bases, const sim::World& world,
                                            const HostKillRule& kill_rule) {
    std::vector<HostedBase*> out;
    for (HostedBase& base : bases) {
        if (base.ship_id == 0 || base.host_dead) continue;
        const sim::NpcShip* ship = world.find_npc(base.ship_id);
        if (ship == nullptr || !ship->destroyed) continue;
        base.host_dead = true;
        if (!base.destructible || base.destroyed) continue;
        const bool players_kill = kill_rule ? kill_rule(*ship) : (ship->relation.marked && !ship->player_owned);
        if (base.destructible->cause == 1 && !players_kill) continue;
        base.destroyed = true;
        out.push_back(&base);
    }
    return out;
}

BaseDestruction base_destruction(const HostedBase& base) {
    std::optional<std::uint32_t> respawn;
    if (base.destructible) respawn = base.destructible->respawn_landings;
    return {base.key, hosted_base_list_key(base), base.name, respawn, base.record_index, "its ship " + base.variant};
}

}  // namespace voidhaul::game
