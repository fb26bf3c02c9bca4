#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "sim/ship/player_hardpoint_layout.h"

// Which switch a gun hardpoint answers to, and the gun groups (all guns of one type) the keys
// and the control wheel step through. Main thread.
namespace voidhaul::screens {

using ForwardGunSwitches = std::array<std::uint8_t, 8>;               // hardpoints 1-8
using TurretGunSwitches = std::array<std::array<std::uint8_t, 2>, 8>;  // positions 0 and 2 of each seat
using GunMounts = std::vector<savegame::GunMount>;

enum class HardpointRole : std::uint8_t { kNone, kForward, kTurret };

struct HardpointClass {
    HardpointRole role = HardpointRole::kNone;
    std::int32_t seat = -1;      // turret guns
    std::int32_t position = -1;  // 0-2 in the seat; 1 is the launcher's, without a gun switch
    bool operator==(const HardpointClass&) const = default;
};

HardpointClass classify_hardpoint(const sim::PlayerHardpointLayout& layout, std::int32_t hardpoint);

// The switch of a classified gun, or null when it has none.
std::uint8_t* gun_switch(const HardpointClass& hardpoint, std::int32_t hardpoint_number,
                         ForwardGunSwitches& forward, TurretGunSwitches& turret);

// Gun type ids in the order of the lowest forward hardpoint carrying them; returns the count.
std::int32_t forward_gun_group_types(const GunMounts& mounts, const sim::PlayerHardpointLayout& layout,
                                     std::array<std::uint8_t, 8>& types);
void toggle_gun_group(ForwardGunSwitches& switches, const GunMounts& mounts, std::int32_t group,
                      const sim::PlayerHardpointLayout& layout);
std::uint32_t flight_gun_toggle_mask(const GunMounts& mounts, const sim::PlayerHardpointLayout& layout, bool grouping);
// Counts the groups' on-states up by one in binary, group 0 the lowest bit, wrapping.
void advance_gun_enable_mask(ForwardGunSwitches& switches, const GunMounts& mounts,
                             const sim::PlayerHardpointLayout& layout);
void advance_turret_gun_enable_mask(TurretGunSwitches& switches, const GunMounts& mounts, std::int32_t seat,
                                    const sim::PlayerHardpointLayout& layout);

}  // namespace voidhaul::screens
