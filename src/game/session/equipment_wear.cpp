#include "game/session/equipment_wear.h"

namespace voidhaul::game {

void store_equipment_condition(const sim::EquipmentCondition& condition, ShipLoadout& loadout) {
    for (std::size_t i = 0; i < loadout.drive_damage_pct.size(); ++i)
        loadout.drive_damage_pct[i] = static_cast<float>(condition.mobility.damage[i]);
    loadout.generator_damage_pct.clear();
    for (const sim::EnergyGenerator& generator : condition.generators)
        loadout.generator_damage_pct.push_back(generator.damage_percent);
    if (condition.scanner.fitted) loadout.scanner_damage_pct = condition.scanner.damage_percent;
    if (condition.jump_drive.fitted) loadout.jump_drive_damage_pct = condition.jump_drive.damage_percent;
}

}  // namespace voidhaul::game
