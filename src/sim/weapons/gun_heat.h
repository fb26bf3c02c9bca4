#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "sim/ship/equipment_condition.h"
#include "sim/weapons/gun_mount_state.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/ship/player_hardpoint_layout.h"

// The player's gun mounts between shots: heat that cools after a delay, and the charge of
// charge guns built while the trigger is held. Run once per 0.0515-s step; no allocation.
namespace voidhaul::sim {

// Cools one mount's heat for one step of dt seconds by the gun's heat block.
void cool_heat(GunMountState& mount, const guns::GunHeat& heat, float dt);

// One charge step of the player's guns.
struct PilotChargeStep {
    const std::vector<savegame::GunMount>* mounts = nullptr;
    const std::vector<guns::GunType>* guns = nullptr;
    bool vowfire = false;  // gun 8 reads catalogue entry 11
    const PlayerHardpointLayout* layout = nullptr;
    std::uint8_t pilot_selection = 0;     // bit n - 1: the gun on slot n
    std::uint16_t turret_selection = 0;   // bit 2 seat: the seat's first gun, 2 seat + 1 its second
    std::int32_t seat = -1;               // -1 the pilot's seat, 0-7 a turret seat
    bool fire_held = false;
    bool firing_allowed = false;
    const GunMountState* mount_states = nullptr;
    std::size_t mount_state_count = 0;
    const std::vector<MountWear>* wear = nullptr;
    const std::vector<GunRounds>* rounds = nullptr;  // null: ammunition guns are short
    ChargeState* charges = nullptr;
    std::size_t charge_count = 0;
};

// The seat of a gun on a hardpoint slot and whether the step's selections enable it.
struct GunSelection {
    std::int32_t seat = -1;
    bool selected = false;
};
GunSelection gun_slot_selection(const PilotChargeStep& step, std::uint32_t slot);

// Advances every charge record; returns the catalogue index of the last gun whose charge
// reached its maximum in this step, or -1.
std::int32_t advance_pilot_gun_charges(const PilotChargeStep& step, float& energy_pool, float dt);

}  // namespace voidhaul::sim
