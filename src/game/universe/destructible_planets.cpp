#include "game/universe/destructible_planets.h"

#include "game/universe/mod_base.h"

namespace voidhaul::game {

void set_record_open(std::vector<bool>& record_open, std::uint64_t index, bool open) {
    if (record_open.size() <= index) record_open.resize(static_cast<std::size_t>(index) + 1, true);
    record_open[static_cast<std::size_t>(index)] = open;
}

std::vector<DestructiblePlanet> destructible_planets(const JumpRegistry& registry, std::uint32_t system,
                                                     const sectors::System& record) {
    std::vector<DestructiblePlanet> out;
    if (registry.engine_built(system) == nullptr) return out;
    for (std::size_t i = 0; i < record.bases.size(); ++i) {
        const sim::Vector3 position = base_record_position(record.bases[i]);
        const std::optional<SyntheticNavPoint> p = mod_base_at(registry, system, position, {});
        if (!p || p->kind != static_cast<std::uint8_t>(NavPointKind::planet) || !p->destructible) continue;
        const universe::ModNavDestructible& block = *p->destructible;
        out.push_back({i, registry.nav_point_key(system, p->nav_key()), p->name, position, block.respawn_landings,
                       block.reputation, block.ruin, block.cause, block.radius, false});
    }
    return out;
}

void apply_destroyed_planets(std::vector<DestructiblePlanet>& planets, const std::vector<DestroyedBase>& destroyed,
                             std::vector<bool>& record_open) {
    for (DestructiblePlanet& planet : planets) {
        if (!base_destroyed(destroyed, "modbase:" + planet.key)) continue;
        planet.destroyed = true;
        set_record_open(record_open, planet.record_index, false);
    }
}

BaseDestruction base_destruction(const DestructiblePlanet& planet) {
    return {planet.key, "modbase:" + planet.key, planet.name, planet.respawn_landings, planet.record_index,
            "a lethal.planets round"};
}

std::vector<HostedBaseRuin> planet_ruins(const std::vector<DestructiblePlanet>& planets) {
    std::vector<HostedBaseRuin> out;
    for (const DestructiblePlanet& planet : planets) {
        if (!planet.ruin.empty()) out.push_back({planet.ruin, planet.position, planet.record_index});
    }
    return out;
}

}  // namespace voidhaul::game
