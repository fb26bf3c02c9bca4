#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/assets/skeleton.h"
#include "sim/world/game_object.h"
#include "sim/weapons/shot_contacts.h"
#include "sim/values/rng.h"

// Up to seven rocks kept around the player ship inside an asteroid field: placed ahead of it,
// drifting, recycled once out of the region worth drawing, targets of rounds, with the
// proximity cue. Client only; times are the game clock in nanoseconds.
namespace voidhaul::screens {

inline constexpr std::size_t kAsteroidSlots = 7;

struct AsteroidRock {
    sim::Vector3 position;  // at the spawn time stamp
    sim::Vector3 velocity;
    bool active = false;
    std::int32_t appearance = 0;  // 0 or 1; any other value: left alone
    std::int32_t start_frame = 0;
    std::uint64_t spawn_ns = 0;
    bool cue_latch = false;
    std::uint8_t gone = 0;  // destroyed or mined: replaced on the next update
};

// A rock appearance's collision body; radius 0 never collides.
struct AsteroidCollisionBody {
    float radius = 0.0f;
    float dpot = 0.0f;
    std::uint8_t tang = 0;
};

struct AsteroidFieldState {
    std::array<AsteroidRock, kAsteroidSlots> rocks{};
    std::int32_t spawned = 0;
    std::uint64_t spawn_timer_ns = 0;
    std::uint64_t last_update_ns = 0;
    bool field_active = false;
    // Set by scene scripts: while `control` is set the in-field decision and cap come from here.
    bool control = false;
    bool control_on = false;
    std::int32_t control_cap = 0;
    std::array<AsteroidCollisionBody, 2> bodies{};
};

sim::Vector3 asteroid_current_position(const AsteroidRock& rock, std::uint64_t now_ns);

void update_asteroid_field(AsteroidFieldState& field, bool in_field, std::int32_t cap, const sim::GameObject& ship,
                           std::int32_t frames_0, std::int32_t frames_1, sim::Rng& rng, std::uint64_t now_ns);

void place_asteroid_rock(AsteroidRock& rock, const sim::Vector3& ship_position, const sim::Matrix3x3& ship_orientation,
                         const sim::Vector3& ship_velocity, std::int32_t frame_count, sim::Rng& rng,
                         std::uint64_t now_ns);

bool asteroid_in_keep_region(const sim::Vector3& rock, const sim::Vector3& ship, const sim::Matrix3x3& orientation);

// About a + 0.34375 b + 0.25 c of the sorted absolute components.
float asteroid_fast_length(const sim::Vector3& v);

bool asteroid_proximity_cue_due(AsteroidFieldState& field, const sim::GameObject& ship, std::uint64_t now_ns);

AsteroidCollisionBody asteroid_collision_body(std::span<const std::uint8_t> appearance_file,
                                              const std::vector<skeleton::Entry>& skeletons);

bool asteroid_collision_enabled(const AsteroidFieldState& field, bool no_asteroid_collision);

float asteroid_apparent_width_px(float width, float distance);

std::int32_t roll_asteroid_appearance_index(sim::Rng& rng);

// The live rocks as shot targets: one object each (id slot - 256) at its current position;
// a hit sets the rock's gone flag and names its slot.
void asteroid_shot_targets(AsteroidFieldState& field, std::uint64_t now_ns, std::vector<sim::GameObject>& objects,
                           std::vector<sim::CombatTarget>& targets);

// A live rock as a body of hull-contact resolution: its class byte is the appearance's TANG
// byte (ships carry 4), its DPOT value is given, and a contact that destroys it raises `gone`.
struct AsteroidContactBody {
    sim::GameObject* object = nullptr;
    float radius = 0.0f;
    std::uint8_t kind = 0;
    float dpot = 0.0f;
    bool dpot_given = true;
    std::uint8_t* gone = nullptr;
};
void asteroid_contact_participants(AsteroidFieldState& field, std::uint64_t now_ns,
                                   std::vector<sim::GameObject>& objects, std::vector<AsteroidContactBody>& bodies);

}  // namespace voidhaul::screens
