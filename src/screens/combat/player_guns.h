#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "audio/voc.h"
#include "screens/flight/state.h"
#include "sim/weapons/turret.h"

// The player's side of the gun step: when the gun groups start afresh, which turret seats
// fire, where a seat's muzzles point, and the gun sounds that follow what fired. Main thread.
namespace voidhaul::screens {

// A gun update more than this after the last one resets the gun groups.
inline constexpr std::uint64_t kGunGroupStaleNs = 250'000'000;

// Resets every gun group when the last update is more than 250 ms old (and not in the
// future) or the seat changed (-1 the pilot), then remembers the seat and the time. True
// when it reset.
bool refresh_gun_groups(FlightState& state, std::int32_t seat, std::uint64_t now_ns);

// The manned seat fires on the trigger, or while its guns are busy or its crew would fire;
// any other seat only when its crew would fire.
bool turret_seat_fires(bool manned, bool trigger, bool guns_busy, bool crew_fire);

// What the gun sounds need of one gun slot this frame.
struct GunSlotSound {
    std::int32_t gun = -1;  // catalogue index; -1 no gun
    bool charging = false;
    bool firing = false;
    bool continuous = false;  // a positive continuous-fire figure
};

struct GunSoundFrame {
    std::array<GunSlotSound, 24> slots{};
    const std::vector<voc::Sample>* sounds = nullptr;  // the gun sound list of the render refs
};

// Charge loop, fire loop, continuous-fire bits and the dry-fire click; clears the dry-fire mask.
void update_gun_sounds(FlightState& state, const GunSoundFrame& frame);

}  // namespace voidhaul::screens
