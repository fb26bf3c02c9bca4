#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/mining_rules.h"
#include "screens/space/asteroid_field.h"
#include "sim/world/flight_objects.h"
#include "sim/weapons/projectile.h"
#include "sim/weapons/shot_contacts.h"

// Mining rocks with the turrets in flight: the switches, the test that a hit came from a
// player turret round, and the burst that turns the rules' outcome into a message, a yield
// and an ore pod drifting from the rock.
namespace voidhaul::screens {

using FlightObjects = std::vector<std::unique_ptr<sim::GameObject>>;

// What the space scene's canister spawner needs for one ore pod (launch law 2: gently).
struct OrePodRequest {
    sim::Vector3 position;
    sim::Vector3 velocity;
    float speed = 0.0f;
    std::uint8_t launch_law = 2;
    std::uint8_t commodity = 0;
    std::uint16_t units = 0;
    sim::Vector3 direction;
    std::uint32_t seed = 0;
    std::uint64_t now_ns = 0;
};
// Adds the pod to the objects and returns it, or null when none was made.
using OrePodSpawner = std::function<sim::EjectedPilot*(FlightObjects&, const OrePodRequest&)>;

struct AsteroidMiningPass {
    const game::MiningRules* rules = nullptr;
    game::MiningFlightTally* tally = nullptr;
    game::MiningFieldKey field_key;
    game::MiningShipState ship_state;
    const std::vector<savegame::CargoEntry>* cargo = nullptr;
    std::vector<std::uint8_t> turret_mounts;  // per gun mount: 1 on a turret
    std::uint32_t player_id = 0;
    OrePodSpawner spawn_pod;  // empty: no pods
    const game::MiningTexts* texts = nullptr;
    std::vector<std::string> messages;
    std::int32_t pods = 0;
    std::int32_t total = 0;
    std::int32_t worn = 0;  // gate units the bursts wore out
};

inline constexpr std::uint64_t kOrePodImmuneNs = 10'000'000'000;

bool asteroid_mining_enabled(bool turret_mining_wanted, bool multiplayer, bool flight_flag, bool rocks_collide);
bool autonomous_turret_mining(bool mode_allows, bool mining_enabled, bool turrets_hold_fire, bool rule_live);
// Turret Mining setting: 1 on, 0 off, anything else on in the Modern mode only; never in the
// Classic mode (0) or in multiplayer.
bool turret_mining_wanted(std::int32_t experience_mode, bool multiplayer, std::int32_t setting);
bool is_player_turret_round(const sim::CombatEvent& event, const sim::ProjectilePool& pool,
                            const AsteroidMiningPass& pass);
bool mine_rock_burst(AsteroidMiningPass& pass, const AsteroidFieldState& field, std::int32_t rock, std::uint64_t now_ns,
                     FlightObjects& objects, std::uint8_t* outcome_code = nullptr);
bool pod_takes_rounds(const sim::EjectedPilot& pod, std::uint64_t now_ns);

}  // namespace voidhaul::screens
