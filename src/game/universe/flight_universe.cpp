#include "game/universe/flight_universe.h"

#include "game/universe/universe_mod_registration.h"
#include "game/universe/universe_system_keys.h"
#include "game/universe/world_placement.h"

namespace voidhaul::game {

void register_real_system_keys(JumpRegistry& registry, const universe::UniverseData& universe) {
    std::vector<std::pair<std::uint32_t, std::string>> keys;
    for (const universe::UniverseSystem& system : universe.systems) {
        if (system.is_stock) keys.emplace_back(system.stock_number, universe::baked_system_key(universe, system.id));
    }
    registry.set_real_system_keys(std::move(keys));
}

FlightUniverse build_flight_universe(std::vector<sectors::System>& records, universe::UniverseData& universe,
                                     JumpRegistry& registry, const universe::UniverseMods& mods) {
    records.reserve(kMaxFlightRecords);
    FlightUniverse out;
    out.flight_systems = synthesize_flight_systems(records, universe, mods.navpoints);
    out.zones = add_flight_zones(records, universe, mods.zones);
    out.encounters = add_flight_encounters(records, universe, out.zones, mods.encounters);
    register_universe_mods(registry, universe, mods.systems, mods.navpoints, &out.registration_problems);
    register_universe_zones(registry, universe, mods.zones, &out.registration_problems);
    register_universe_encounters(registry, universe, mods.encounters, &out.registration_problems);
    out.mission_anchors = add_mission_anchors(records, universe, registry);
    return out;
}

std::string session_universe_text(const JumpRegistry& registry, const FlightUniverse& universe,
                                  std::size_t archive_records) {
    std::string text = "voidhauler-session-universe 1\n";
    text += "archive " + std::to_string(archive_records) + "\n";
    for (const FlightPlacement& placed : universe.flight_systems.placed) {
        text += "I " + std::to_string(placed.flight_index) + "\t" + registry.key_for_handle(placed.flight_index) + "\n";
    }
    text += registry.fingerprint_text();
    return text;
}

sha256::Digest session_universe_digest(const JumpRegistry& registry, const FlightUniverse& universe,
                                       std::size_t archive_records) {
    const std::string text = session_universe_text(registry, universe, archive_records);
    return sha256::digest(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::optional<sim::Vector3> flight_nav_point_position(const JumpRegistry* registry, const sectors::System& record,
                                                      std::uint32_t handle, int nav) {
    if (std::optional<sim::Vector3> stock = nav_point_world_position(record, nav)) return stock;
    if (registry == nullptr) return std::nullopt;
    for (const SyntheticNavPoint& point : registry->nav_points(handle)) {
        if (point.nav == nav) return point.position;
    }
    for (const RegistryJumpPoint& jump : registry->extension_jump_points(handle)) {
        if (jump.nav == nav) return jump.position;
    }
    return std::nullopt;
}

}  // namespace voidhaul::game
