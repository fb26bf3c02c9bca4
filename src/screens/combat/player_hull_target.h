#pragma once

#include <cstdint>
#include <vector>

#include "formats/saves/savegame_cargo.h"
#include "sim/ship/equipment_condition.h"
#include "sim/ship/player_hit_state.h"
#include "sim/ship/shield_armour.h"
#include "sim/world/sub_volume.h"
#include "sim/values/vector3.h"

// The player's ship as hit and contact resolution see it; built by the flight frame.
namespace voidhaul::screens {

struct PlayerHullTarget {
    sim::ShieldArmourState* shield_armour = nullptr;
    float hull_size = 0.0f;  // 0 or less: out of hull contacts
    const std::vector<sim::SubVolume>* sub_volumes = nullptr;
    const bool* exempt = nullptr;  // while true the ship is no target
    sim::PlayerCockpitDamageState* cockpit_damage = nullptr;
    std::int32_t crack_slots = 0;
    sim::PlayerHitFlashState* hit_flash = nullptr;
    sim::Vector3* contact_state = nullptr;  // the hull-contact memory (its tumble)
    sim::EquipmentCondition* condition = nullptr;     // may be null
    std::vector<savegame::CargoEntry>* cargo = nullptr;  // may be null
    std::int32_t* hit_counter = nullptr;                 // may be null

    bool is_exempt() const { return exempt && *exempt; }
};

}  // namespace voidhaul::screens
