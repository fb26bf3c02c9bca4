#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace voidhaul::sim {

// The shield and armour of one ship, by facing (0 left, 1 right, 2 front, 3 rear), in
// damage units (a tenth of a centimetre of armour).
struct ShieldArmourState {
    std::array<float, 4> shield{};
    std::array<float, 4> armour{};
    std::array<float, 4> shield_capacity{};
    std::array<float, 4> armour_capacity{};  // all 0 or less: the ship cannot be hit
    float shield_damage_percent = 0.0f;
    std::int32_t shield_hit_points = 0;  // 0: the generator cannot be damaged
    std::vector<std::int32_t> shield_table;  // facings at which a hit reaches the generator
    std::int32_t shield_level = 0;
    std::int32_t shield_levels = 0;  // 0: the shield has no power levels
    float shield_damage_factor = 256.0f;  // shield points lost per unit absorbed, in 256ths
    float shield_regen = 0.0f;
    float shield_power = 0.0f;
    std::uint8_t has_shield = 0;
    float skeleton_armour = 1.0f;  // armour points lost per unit that reaches the armour
    std::uint8_t shield_phase = 0;

    bool operator==(const ShieldArmourState&) const = default;
};

// A phase shield, fitted, not destroyed and not powered down.
bool phase_shield_up(const ShieldArmourState& state);

}  // namespace voidhaul::sim
