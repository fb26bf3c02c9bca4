#include "screens/combat/log.h"

#include "sim/log.h"

namespace voidhaul::screens {

const char* facing_name(std::int32_t facing) {
    return facing >= 0 && facing < 4 ? kFacingNames[static_cast<std::size_t>(facing)] : "unknown";
}

const char* hit_log_faction_name(sim::Faction faction) {
    static constexpr std::array<const char*, 10> kNames{"Unknown", "Coalition", "Vorrakin",      "Militia",
                                                        "Pirate",  "Purist",    "Merchant",      "Hunter",
                                                        "QuennariDrone", "QuennariScout"};
    return faction < kNames.size() ? kNames[faction] : "Unknown";
}

const char* hull_log_name(const EncounterShipAssets& assets, const sim::NpcShip& ship) {
    const auto& hulls = assets.hull_set.hulls;
    if (ship.hull_index < 0 || static_cast<std::size_t>(ship.hull_index) >= hulls.size()) return "unknown";
    const std::string& name = hulls[static_cast<std::size_t>(ship.hull_index)].ship_class;
    return name.empty() ? "unknown" : name.c_str();
}

float effective_shield_capacity(const sim::ShieldArmourState& state, std::int32_t facing) {
    if (facing < 0 || facing > 3 || state.shield_damage_percent >= 100.0f) return 0.0f;
    float capacity = state.shield_capacity[static_cast<std::size_t>(facing)];
    if (state.shield_damage_percent > 0.0f) capacity = capacity * (100.0f - state.shield_damage_percent) / 100.0f;
    if (state.shield_levels > 0 && state.shield_level < state.shield_levels)
        capacity = capacity * static_cast<float>(state.shield_level) / static_cast<float>(state.shield_levels);
    return capacity;
}

bool within_listen_range(const sim::Vector3& a, const sim::Vector3& b) {
    return sim::distance(a, b) < kCombatListenRange;
}

void log_ship_destroyed(const char* name, const sim::Vector3& at, const char* weapon, std::int32_t facing,
                        const sim::ShieldArmourState& state) {
    sim::log_message(sim::LogSeverity::kTrace, "combat",
                     "destroyed: %s at (%.0f, %.0f, %.0f) | killed by %s on the %s facing | armour L%.0f R%.0f F%.0f "
                     "B%.0f | shields %s",
                     name, static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z), weapon,
                     facing_name(facing), static_cast<double>(state.armour[0]), static_cast<double>(state.armour[1]),
                     static_cast<double>(state.armour[2]), static_cast<double>(state.armour[3]),
                     state.has_shield ? "fitted" : "none");
}

}  // namespace voidhaul::screens
