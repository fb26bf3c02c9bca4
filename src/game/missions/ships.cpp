#include "game/missions/ships.h"

#include <array>
#include <cmath>
#include <numbers>

#include "game/npc/hull_data.h"
#include "game/npc/ship_building.h"
#include "sim/vector_math.h"

namespace voidhaul::game {

namespace {

constexpr float kSpawnSpeed = 250.0f;

// A pilot profile's faction byte counts in its own order.
constexpr std::array<sim::Faction, 9> kProfileFactions{
    sim::kFactionMerchant, sim::kFactionBountyHunter, sim::kFactionCoalition,
    sim::kFactionVorrakin, sim::kFactionMilitia,      sim::kFactionPirate,
    sim::kFactionQuennariDrone, sim::kFactionQuennariScout, sim::kFactionPurist,
};

sim::Matrix3x3 heading_orientation(float heading) {
    const float h = std::numbers::pi_v<float> * heading / 180.0f;
    const sim::Vector3 forward = sim::normalized({std::sin(h), 0.0f, std::cos(h)});
    const sim::Vector3 up = sim::normalized({0.0f, 1.0f, 0.0f});
    const sim::Vector3 right = sim::normalized({std::cos(h), 0.0f, -std::sin(h)});
    return {{right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z}};
}

sim::Faction spawn_faction(const aids::Profile* profile, const std::string& pilot_template) {
    if (profile && profile->info_byte != 0) {
        if (profile->skill >= kProfileFactions.size()) return sim::kFactionUnknown;
        return kProfileFactions[profile->skill];
    }
    return faction_for_pilot_template(pilot_template);
}

}  // namespace

std::unique_ptr<sim::NpcShip> build_mission_ship(const MissionShipSpawn& spawn, const NpcHullSet& hulls,
                                                 const sim::PlayerFactionState* standings, sim::Rng& rng) {
    const int hull = hull_index_for_type(hulls.hulls, spawn.hull_class, spawn.hull_variant);
    if (hull < 0) return nullptr;
    const sim::Matrix3x3 orientation = heading_orientation(spawn.heading);
    const aids::Profile* profile = find_pilot_profile(hulls, spawn.pilot_template);
    std::unique_ptr<sim::NpcShip> ship =
        build_npc_ship(hulls, hull, 0, spawn_faction(profile, spawn.pilot_template),
                       morale_for_pilot_template(spawn.pilot_template), skill_for_pilot_template(spawn.pilot_template),
                       orientation, profile, spawn.pilot_template, standings, rng);
    ship->position = spawn.position;
    ship->home = spawn.position;
    ship->velocity = ship->orientation.row(2) * kSpawnSpeed;
    return ship;
}

}  // namespace voidhaul::game
