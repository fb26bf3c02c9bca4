#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Energy generator components of TYPES\ENERGY.IFF.
namespace voidhaul::energy {

struct GeneratorComponent {
    std::uint8_t id = 0;
    std::uint32_t recharge = 0;  // the energy rules divide it by 402.98102 for units a second
    std::uint16_t capacity = 0;
    std::int16_t damage = 0;
    std::vector<std::uint32_t> damage_table;
};

std::vector<GeneratorComponent> parse_generator_components(std::span<const std::uint8_t> bytes);
std::optional<GeneratorComponent> component_for_id(const std::vector<GeneratorComponent>& components,
                                                   std::uint8_t id);

}  // namespace voidhaul::energy
