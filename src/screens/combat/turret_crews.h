#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "screens/space/asteroid_field.h"
#include "screens/flight/state.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

// The crews of the player's turret seats: each seat the player does not man picks the nearest
// hostile ship, a rock on a collision course or a rock to mine, tracks it and says whether it
// would fire. The player's manned seat turns by hand. Main thread.
namespace voidhaul::screens {

inline constexpr float kRockThreatMargin = 50.0f;   // beyond rock size plus ship radius
inline constexpr float kRockThreatHorizon = 8.0f;   // seconds ahead
inline constexpr float kObstacleClearance = 30.0f;  // beyond the obstacle's radius
inline constexpr float kRockBearTolerance = 2.0f;   // degrees

// A rock of the asteroid field as the crews see it.
struct TurretRock {
    sim::Vector3 position;
    sim::Vector3 velocity;
    float size = 0.0f;
};

// An ejected pilot or canister that a mining seat must not shoot through.
struct TurretObstacle {
    sim::Vector3 position;
    float radius = 0.0f;
};

// What the crews may do this frame, decided by the caller from the settings and the mode.
struct TurretCrewRules {
    bool crews = false;        // Enhanced or Modern with local combat
    bool hold_fire = false;    // TurretsHoldFire
    bool shoot_rocks = false;  // TurretsShootRocks on, hold fire off, rocks collide
    bool mine = false;         // autonomous turret mining
};

struct TurretCrewFrame {
    TurretCrewRules rules;
    std::int32_t manned_seat = -1;  // -1 the player flies
    float control_yaw = 0.0f;
    float control_pitch = 0.0f;
    float dt = 0.0f;
    const std::vector<savegame::GunMount>* guns = nullptr;
    const std::vector<guns::GunType>* gun_types = nullptr;
    std::vector<TurretRock> rocks;
    std::vector<TurretObstacle> obstacles;
};

// A live NPC ship, not destroyed, in a combat state below 2.
bool crew_hostile(const sim::NpcShip& ship);
// The nearest such ship to the player; null without a player or a hostile.
const sim::NpcShip* nearest_hostile_ship(const sim::World& world);

// The rocks worth a look: live, not gone, of a kind (0 or 1) whose body has a size.
std::vector<TurretRock> turret_rocks(const AsteroidFieldState& field, std::uint64_t now_ns);
// Every live ejected pilot or canister with a radius above 0.
std::vector<TurretObstacle> turret_obstacles(const sim::World& world);

// Closes within rock size + ship radius + 50 within 8 s (bearing and range not asked).
bool rock_on_collision_course(const TurretRock& rock, const sim::GameObject& ship, float ship_radius);
// No obstacle lies strictly between the two points within its radius + 30 of the line.
bool line_of_fire_clear(const sim::Vector3& from, const sim::Vector3& to, const std::vector<TurretObstacle>& obstacles);

// Turns every present seat and returns the seats whose crew would fire.
std::array<bool, 8> update_turret_crews(FlightState& state, const sim::World& world, const TurretCrewFrame& frame);

}  // namespace voidhaul::screens
