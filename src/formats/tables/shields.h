#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Shield generator tiers of TYPES\SHIELDS.IFF.
namespace voidhaul::shields {

struct ShieldTier {
    std::uint8_t ramp_steps = 0;      // power steps; levels are ramp_steps - 1
    std::uint32_t damage_factor = 0;  // 1/256 units on incoming damage
    std::uint16_t regen = 0;
    std::uint32_t power = 0;
    std::array<std::uint16_t, 4> capacity{};  // left, right, front, rear
    std::int16_t damage = 0;
    std::vector<std::uint32_t> damage_table;
};

std::vector<ShieldTier> parse_shield_tiers(std::span<const std::uint8_t> bytes);
// Tier (byte - 90) when the byte is at least 90 and that tier exists.
std::optional<ShieldTier> tier_for_byte(const std::vector<ShieldTier>& tiers, std::uint8_t generator_byte);

}  // namespace voidhaul::shields
