#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "formats/tables/maneuver.h"
#include "sim/npc/upkeep.h"
#include "sim/weapons/projectile.h"
#include "sim/values/rng.h"
#include "sim/values/vector3.h"

// One AI step for every non-player ship of a flight world, and the provocation that spreads
// a ship's hostility to its spawn group and faction.
namespace voidhaul::sim {

struct World;
struct GameObject;
struct NpcShip;
class NpcRelations;
namespace comms {
struct CommSimContext;
}

struct NpcSimPlayer {
    GameObject* ship = nullptr;  // null: the player has no ship here (id 0)
    float radius = 0.0f;
};

// A guided round in flight aimed at a ship.
struct NpcIncomingRound {
    Vector3 position;
    std::uint32_t target_id = 0;
};

// Built by the caller for one call; nothing is owned.
struct NpcSimContext {
    const maneuver::Tables* maneuver_tables = nullptr;  // null: an empty set
    Rng* rng = nullptr;                                 // null: nothing happens
    const NpcSimPlayer* players = nullptr;
    std::size_t player_count = 0;
    NpcRelations* relations = nullptr;  // null: a warning, nothing simulated
    const NpcIncomingRound* incoming = nullptr;
    std::size_t incoming_count = 0;
    RoundInFlight round_in_flight;  // may be empty
    float activation_range = 15000.0f;
    float default_speed = 250.0f;
    comms::CommSimContext* comms = nullptr;  // null: no comm logic
};

// What one ship wants after its step.
struct NpcStepResult {
    GameObject* target = nullptr;
    float target_distance = 0.0f;
    float nearest_player_distance = 0.0f;
    std::uint8_t hostile = 0;
    std::uint8_t tier = 255;
    std::uint8_t close = 0;
    std::uint8_t jettison = 0;
    float speed_limit = 0.0f;
};

// Whether the pool's slot still holds the round spawned at that stamp.
RoundInFlight round_in_flight_of(const ProjectilePool& pool);

using NpcStepCallback = std::function<void(NpcShip&, const NpcStepResult&)>;

void npc_simulation_step(World& world, const NpcSimContext& context, float dt, const NpcStepCallback& on_step);

// Lowers the ship's tier toward the player (to 0 when `to_hostile`) and makes every live ship
// sharing its spawn name's first 8 characters follow.
void propagate_disposition_flip(World& world, NpcRelations& relations, NpcShip& ship, std::uint32_t player,
                                bool to_hostile);

// A ship a player had shot died: the rest of its faction turns hostile to that player.
void provoke_faction_on_kill(World& world, NpcRelations& relations, const NpcShip& destroyed);

// The AI state of a newly built pilot, keeping the target timer.
void reset_npc_pilot(NpcShip& ship, World& world);

}  // namespace voidhaul::sim
