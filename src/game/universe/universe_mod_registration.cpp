#include "game/universe/universe_mod_registration.h"

#include "game/universe/synthetic_sectors.h"
#include "game/universe/universe_system_keys.h"

namespace voidhaul::game {

namespace {

constexpr universe::FactionId kFirstModFaction = 1000;
constexpr std::uint16_t kFirstModSector = 10000;

std::string quadrant_name(const universe::UniverseData& universe, std::uint16_t quadrant_id) {
    const universe::UniverseQuadrant* quadrant = universe::quadrant_by_id(universe, quadrant_id);
    return quadrant == nullptr ? std::string() : quadrant->name;
}

std::string faction_key(const universe::UniverseData& universe, universe::FactionId id) {
    const universe::FactionInfo* faction = universe::find_faction(universe, id);
    return faction == nullptr ? std::string() : faction->key;
}

// One message text for every registration of a walk: each refusal sets it anew.
class Refusals {
public:
    explicit Refusals(std::vector<std::string>* warnings) : warnings_(warnings) {}
    std::string* message() { return &message_; }
    void take(bool accepted) {
        if (!accepted && warnings_ != nullptr && !message_.empty()) warnings_->push_back(message_);
        message_.clear();
    }

private:
    std::vector<std::string>* warnings_;
    std::string message_;
};

SyntheticSystem system_record(const universe::UniverseData& universe, const universe::UniverseSystem& system,
                              std::uint32_t handle) {
    return {handle, universe::baked_system_key(universe, system.id), system.name,
            quadrant_name(universe, system.quadrant_id), faction_key(universe, system.faction)};
}

// Registers an existing system the first time a nav point or jump needs it; a real system is
// known to the registry from the start.
void ensure_system(JumpRegistry& registry, const universe::UniverseData& universe, std::uint16_t id,
                   Refusals& refusals) {
    const std::uint32_t handle = registry_handle(universe, id);
    if (registry.engine_built(handle) != nullptr) return;
    if (placement_of(universe, id)) {
        const universe::UniverseSystem* system = universe::system_by_id(universe, id);
        if (system == nullptr) return;
        refusals.take(registry.register_engine_built_system(system_record(universe, *system, handle), refusals.message()));
        return;
    }
    if (registry.knows(handle)) return;
    const universe::UniverseSystem* system = universe::system_by_id(universe, id);
    if (system == nullptr) return;
    refusals.take(registry.register_system(system_record(universe, *system, id), refusals.message()));
}

SyntheticNavPoint registry_nav_point(const universe::ModNavPoint& nav) {
    SyntheticNavPoint point;
    point.name = nav.name;
    point.key = nav.key;
    point.position = {nav.x, nav.y, nav.z};
    point.kind = registry_nav_kind(nav.type).value_or(static_cast<std::uint8_t>(NavPointKind::nav));
    point.category = nav.category;
    point.like = nav.like;
    point.services = nav.services;
    point.start = nav.start;
    point.no_fire = nav.no_fire;
    if (nav.host) {
        const universe::ModNavHost& host = *nav.host;
        point.ship = NavPointHost{host.ship, host.hull, host.pilot, {host.dock_x, host.dock_y, host.dock_z}, host.comm};
    }
    point.destructible = nav.destructible;
    point.interior = nav.interior;
    point.comm_name = nav.comm_name;
    point.type_label = nav.type_label;
    point.comm = nav.comm;
    return point;
}

}  // namespace

std::optional<std::uint8_t> registry_nav_kind(universe::NavPointType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (value <= 0 || value > 256) return std::nullopt;
    return static_cast<std::uint8_t>(value - 1);
}

std::uint32_t registry_handle(const universe::UniverseData& universe, std::uint16_t system_id) {
    if (const universe::UniverseSystem* system = universe::system_by_id(universe, system_id); system != nullptr && system->is_stock) {
        return system->stock_number;
    }
    if (const std::optional<std::uint8_t> index = placement_of(universe, system_id)) return *index;
    return system_id;
}

void register_universe_mods(JumpRegistry& registry, const universe::UniverseData& universe,
                            const universe::SystemsMod& systems, const universe::NavPointsMod& nav_points,
                            std::vector<std::string>* warnings) {
    Refusals refusals(warnings);
    for (const universe::FactionInfo& faction : universe.factions) {
        if (faction.id < kFirstModFaction) continue;
        refusals.take(registry.register_faction({faction.key, faction.name, faction.color, faction.pilots_like},
                                                refusals.message()));
    }
    for (const universe::UniverseSector& sector : universe.sectors) {
        if (sector.id < kFirstModSector) continue;
        RegistrySector record;
        record.key = universe::sector_key(universe, sector);
        record.name = sector.name;
        record.cell = universe::sector_cell(universe, sector.id).value_or(universe::SectorCell{});
        for (const std::uint16_t quadrant : sector.quadrant_ids) record.quadrants.push_back(quadrant_name(universe, quadrant));
        refusals.take(registry.register_sector(std::move(record), refusals.message()));
    }
    for (const universe::ModSystem& system : systems.systems) {
        SyntheticSystem record{system.id, system.key, system.name, quadrant_name(universe, system.quadrant),
                               faction_key(universe, system.faction)};
        if (placement_of(universe, system.id)) {
            record.id = registry_handle(universe, system.id);
            refusals.take(registry.register_engine_built_system(std::move(record), refusals.message()));
        } else {
            refusals.take(registry.register_system(std::move(record), refusals.message()));
        }
    }
    for (const universe::ModNavPoint& nav : nav_points.nav_points) {
        ensure_system(registry, universe, nav.system, refusals);
        if (nav.type == universe::NavPointType::jump) {
            ensure_system(registry, universe, nav.to, refusals);
            RegistryJumpPoint jump;
            jump.from = registry_handle(universe, nav.system);
            jump.to = registry_handle(universe, nav.to);
            jump.position = {nav.x, nav.y, nav.z};
            jump.key = nav.key;
            refusals.take(registry.register_jump(std::move(jump), refusals.message()));
        } else {
            refusals.take(registry.register_nav_point(registry_handle(universe, nav.system), registry_nav_point(nav),
                                                      refusals.message()));
        }
    }
}

void register_universe_zones(JumpRegistry& registry, const universe::UniverseData& universe,
                             const universe::ZonesMod& zones, std::vector<std::string>* warnings) {
    Refusals refusals(warnings);
    for (const universe::ModZone& zone : zones.zones) {
        // Zones never lie in real systems.
        const std::optional<std::uint8_t> index = placement_of(universe, zone.system);
        const std::uint32_t handle = index ? *index : zone.system;
        RegistryZone record;
        record.key = zone.key;
        // Registered under its kind, the only one there is; its display name is not registered.
        record.kind = "asteroid_field";
        record.position = {zone.x, zone.y, zone.z};
        record.radius = zone.radius;
        record.density = zone.density;
        record.nav = zone.nav;
        refusals.take(registry.register_zone(handle, std::move(record), refusals.message()));
    }
}

void register_universe_encounters(JumpRegistry& registry, const universe::UniverseData& universe,
                                  const universe::EncountersMod& encounters, std::vector<std::string>* warnings) {
    Refusals refusals(warnings);
    for (const universe::ModEncounterTable& table : encounters.tables) {
        std::uint32_t handle = table.system;
        if (table.flight_index) {
            handle = *table.flight_index;
        } else if (const std::optional<std::uint8_t> index = placement_of(universe, table.system)) {
            handle = *index;
        }
        RegistryEncounterTable record;
        record.key = table.key;
        record.nav = table.nav;
        record.zone = table.zone;
        record.radius = static_cast<std::uint32_t>(table.radius);
        for (const universe::ModEncounterShip& row : table.rows) {
            record.rows.push_back({row.bucket, row.count, row.ship, row.ship_class, row.pilot, row.strike_player,
                                   row.faction_key});
        }
        record.replace = table.replace;
        record.remove = table.removed;
        for (const universe::ModStockChange& change : table.changes) {
            record.modify.push_back({change.record, change.count, change.ship, change.ship_class, change.pilot});
        }
        refusals.take(registry.register_encounter_table(handle, std::move(record), refusals.message()));
    }
}

}  // namespace voidhaul::game
