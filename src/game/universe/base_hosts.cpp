#include "game/universe/base_hosts.h"

#include <algorithm>

#include "game/universe/base_dock.h"
#include "util/ascii.h"

namespace voidhaul::game {

std::vector<HostedBase> hosted_bases(const JumpRegistry& registry, std::uint32_t system, const sectors::System& record) {
    std::vector<HostedBase> out;
    if (registry.engine_built(system) == nullptr) return out;
    for (std::size_t i = 0; i < record.bases.size(); ++i) {
        const sim::Vector3 position = base_record_position(record.bases[i]);
        const std::optional<SyntheticNavPoint> p = mod_base_at(registry, system, position, {});
        if (!p || !p->ship) continue;
        HostedBase base;
        base.record_index = i;
        base.key = registry.nav_point_key(system, p->nav_key());
        base.name = p->name;
        base.variant = p->ship->variant;
        base.hull = p->ship->hull;
        base.pilot = p->ship->pilot;
        base.dock_offset = p->ship->dock_offset;
        base.comm = p->ship->comm;
        base.record_position = position;
        base.station = p->position;
        base.destructible = p->destructible;
        out.push_back(std::move(base));
    }
    return out;
}

bool hosted_base_available(const ModBase& base, bool hosted_bases_allowed) {
    return hosted_bases_allowed || !base.nav_point.ship.has_value();
}

std::string hosted_base_list_key(const HostedBase& base) {
    if (base.stock_code < 0) return "modbase:" + base.key;
    return destroyed_stock_base_key(static_cast<std::uint8_t>(base.stock_code));
}

MissionShipSpawn host_ship_spawn(const HostedBase& base) {
    MissionShipSpawn spawn;
    spawn.hull_class = base.hull;
    spawn.hull_variant = base.variant;
    spawn.pilot_template = base.pilot;
    spawn.position = base.station;
    spawn.heading = 180.0f;
    return spawn;
}

std::unique_ptr<sim::NpcShip> adopt_host_ship(std::unique_ptr<sim::NpcShip> ship, const HostedBase& base) {
    // Only a ship that holds still can host a base.
    if (!ship || !ship->station) return nullptr;
    ship->velocity = {};
    if (base.destructible) {
        ship->base_host = 1;
        ship->kill_reputation = base.destructible->reputation;
        ship->kill_reputation_override = 1;
    }
    return ship;
}

std::unique_ptr<sim::NpcShip> build_host_ship(const HostedBase& base, const NpcHullSet& hulls,
                                              const sim::PlayerFactionState* standings, sim::Rng& rng) {
    return adopt_host_ship(build_mission_ship(host_ship_spawn(base), hulls, standings, rng), base);
}

void apply_destroyed_bases(std::vector<HostedBase>& bases, const std::vector<DestroyedBase>& destroyed,
                           std::vector<bool>& record_open) {
    for (HostedBase& base : bases) {
        if (!base.destructible || !base_destroyed(destroyed, hosted_base_list_key(base))) continue;
        base.destroyed = true;
        base.open = false;
        set_record_open(record_open, base.record_index, false);
    }
}

std::vector<MissionHull> hosted_base_hulls(const std::vector<HostedBase>& bases) {
    std::vector<MissionHull> out;
    for (const HostedBase& base : bases) {
        const bool listed = std::any_of(out.begin(), out.end(), [&base](const MissionHull& h) {
            return h.hull_variant == base.variant && ascii::iequals(h.hull_class, base.hull);
        });
        if (!listed) out.push_back({base.hull, base.variant});
    }
    return out;
}

std::vector<HostedBaseRuin> hosted_base_ruins(const std::vector<HostedBase>& bases) {
    std::vector<HostedBaseRuin> out;
    for (const HostedBase& base : bases) {
        if (base.destructible && !base.destructible->ruin.empty()) {
            out.push_back({base.destructible->ruin, base.station, base.record_index});
        }
    }
    return out;
}

bool is_hosted_body(const std::vector<HostedBase>& bases, const sim::NavigableBody& body) {
    return std::any_of(bases.begin(), bases.end(), [&body](const HostedBase& base) {
        return static_cast<std::uint32_t>(base.record_index) == static_cast<std::uint32_t>(body.base_id);
    });
}

std::vector<std::string> closed_hosted_base_keys(const std::vector<HostedBase>& bases) {
    std::vector<std::string> out;
    for (const HostedBase& base : bases) {
        if (!base.open) out.push_back(base.key);
    }
    return out;
}

}  // namespace voidhaul::game
