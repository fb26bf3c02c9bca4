#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "audio/voc.h"
#include "formats/tables/guns.h"
#include "formats/tables/sectors_queries.h"
#include "game/missions/ships.h"
#include "screens/space/cargo_canisters.h"
#include "screens/combat/sfx.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/combat/weapon_fire.h"
#include "sim/world/player_factions.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim::comms {
struct CommSimContext;
}

// One AI and weapons step of the system's NPC ships each flight frame in which the AI runs:
// the simulation steers and decides, this carries out what each ship asks for (cargo dumps,
// gun charges, aimed and fixed guns, launchers, turrets) and plays the NPC weapon sounds near
// the player, with the loop of the nearest charging gun.
namespace voidhaul::screens {

inline constexpr float kFlybyCueRange = 600.0f;
inline constexpr float kHostileRange = 6000.0f;

// Built by the flight frame every frame; references only.
struct NpcCombatContext {
    WeaponFireState& fire_state;
    const std::vector<guns::GunType>& guns;
    const sim::ProjectileArt& projectile_art;
    const EncounterShipAssets& assets;
    const std::vector<voc::Sample>& gun_sfx;
    float player_size = 0.0f;
    std::int32_t player_ecm = 0;
    const std::vector<guns::MissileType>& missiles;
    const std::vector<guns::LauncherType>& launchers;
    const voc::Sample* missile_launch_sfx = nullptr;
    const voc::Sample* torpedo_launch_sfx = nullptr;
    const CargoCanisterAssets& canister_assets;
    const EjectedPilotAssets& pilot_assets;
    bool classic_rules = false;
    bool turret_lead = false;
    bool turret_tracking = false;
    bool missile_locks = false;
    sim::comms::CommSimContext* comms = nullptr;
    const std::function<bool(const sim::Vector3&)>* no_fire_zone = nullptr;  // may be null
    const sim::ShieldArmourState* player_hull = nullptr;
};

// Nothing at all without a player ship (a charge loop keeps playing).
void update_encounter_ships(sim::World& world, const NpcCombatContext& context, std::uint64_t now, float dt);

void spawn_system_encounters(sim::World& world, const sectors::System& system, const EncounterShipAssets& assets,
                             const sectors::TeamFormation& formations, const sim::PlayerFactionState& factions,
                             sim::Rng& rng);
std::unique_ptr<sim::NpcShip> build_mission_ship(const game::MissionShipSpawn& spawn, const EncounterShipAssets& assets,
                                                 const sim::PlayerFactionState& factions);

// True when an NPC ship came within 600 of the player ship in this call; a ship gives the cue
// once until it has left that radius.
bool ship_proximity_cue_due(sim::World& world, const sim::GameObject& player);

}  // namespace voidhaul::screens
