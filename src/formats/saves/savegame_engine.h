#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Engine upgrades, armour and repair droids as the stock save numbers them.
namespace voidhaul::savegame {

// One record of a ship record's ENER INFO: an energy component id and how many the ship has.
struct SaveEnergyComponentRef {
    std::uint8_t id = 0;
    std::uint8_t count = 0;

    std::uint16_t raw() const { return static_cast<std::uint16_t>(id | (count << 8)); }
    bool operator==(const SaveEnergyComponentRef&) const = default;
};

enum class ArmorType : std::uint8_t { plasteel = 0, tungsten = 1, duraplate = 2 };
enum class RepairDroidTier : std::uint8_t { repair_droid = 0, advanced = 1 };

// Counts of the energy component ids 1 to 7 (255: none of that id).
using EngineSlots = std::array<std::uint8_t, 7>;

// Rows for engine levels 0 (no upgrade) to 7.
const std::array<EngineSlots, 8>& engine_template_rows();
// The level 1 to 7 whose row equals the slots exactly; row 0 matches no level.
std::optional<std::uint8_t> engine_level_for_slots(const EngineSlots& slots);
// The records of a level's row in id order; no level or a level above 7 uses row 0.
std::vector<SaveEnergyComponentRef> engine_energy_components(std::optional<std::uint8_t> level);

std::uint16_t armor_facing_value(ArmorType type);
std::int32_t repair_droid_period_raw(RepairDroidTier tier);

}  // namespace voidhaul::savegame
