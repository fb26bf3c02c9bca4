#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/weapons/blasts.h"
#include "sim/values/vector3.h"

// The records of the player's beam guns: what each gun slot's beam fired during the energy
// steps, what the hit pass makes of it, and what the view shows of it.
namespace voidhaul::screens {

inline constexpr std::size_t kPlayerBeamSlots = 24;

// One gun slot's beam: the energy steps fire it and count the steps; the frame's beam fire
// list turns the counted steps into beam fire and empties them.
struct PlayerBeamSlot {
    std::uint8_t fired = 0;            // fired in the last step
    std::int32_t fired_steps = 0;      // since the last beam fire list
    std::vector<float> damage_scales;  // one per fired pulse step
    float charge_time = 0.0f;
    std::uint8_t charging = 0;
    std::uint8_t full = 0;
    std::uint8_t release_latched = 0;
    float release_fraction = -1.0f;  // -1 none
    std::uint8_t pulse_active = 0;
    float pulse_length = 0.0f;
    float pulse_left = 0.0f;
    float damage_multiplier = 1.0f;
    float rest_left = 0.0f;
};

// How one gun slot's beam shows: from the muzzle along the direction, as far as it reached.
struct BeamMark {
    bool firing = false;
    sim::Vector3 muzzle;     // offset from the ship's position, world axes
    sim::Vector3 direction;  // unit
    float strength = 0.0f;   // the length the beam reached on its last step
    bool hit = false;
    std::int32_t gun = -1;           // gun catalogue index
    std::uint64_t last_fire_ns = 0;  // 0 never
};

// One beam of the frame for the hit pass: `steps` steps of `step`, a step's damage taken
// from `step_damage` while it has one.
struct PlayerBeamFire {
    sim::BeamStep step;
    std::int32_t steps = 0;
    std::vector<float> step_damage;
    bool shows_impacts = false;  // a fresh beam shows its first impact of the frame
    bool turret = false;         // a turret seat's: its rock hits count for turret mining
    // Written by the hit pass
    bool impact_shown = false;
    bool hit = false;         // by the last step
    float end_length = 0.0f;  // where the last step ended
};

}  // namespace voidhaul::screens
