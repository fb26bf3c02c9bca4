#include "formats/saves/savegame_engine.h"

namespace voidhaul::savegame {

namespace {

constexpr std::uint8_t kNone = 255;

constexpr std::array<EngineSlots, 8> kEngineRows = {{
    {2, kNone, kNone, kNone, kNone, 1, kNone},
    {2, kNone, kNone, 1, 1, kNone, kNone},
    {2, kNone, 1, 1, 1, kNone, kNone},
    {2, kNone, 1, 1, 1, 2, kNone},
    {2, 1, 1, 1, 1, 2, kNone},
    {2, 2, 1, 1, 1, 2, kNone},
    {2, 3, 1, 1, 1, 2, kNone},
    {2, 4, 1, 1, 1, 2, kNone},
}};

}  // namespace

const std::array<EngineSlots, 8>& engine_template_rows() { return kEngineRows; }

std::optional<std::uint8_t> engine_level_for_slots(const EngineSlots& slots) {
    for (std::uint8_t level = 1; level < kEngineRows.size(); ++level) {
        if (kEngineRows[level] == slots) return level;
    }
    return std::nullopt;
}

std::vector<SaveEnergyComponentRef> engine_energy_components(std::optional<std::uint8_t> level) {
    const EngineSlots& row = kEngineRows[level && *level < kEngineRows.size() ? *level : 0];
    std::vector<SaveEnergyComponentRef> refs;
    for (std::uint8_t i = 0; i < row.size(); ++i) {
        if (row[i] != kNone) refs.push_back({static_cast<std::uint8_t>(i + 1), row[i]});
    }
    return refs;
}

std::uint16_t armor_facing_value(ArmorType type) {
    switch (type) {
    case ArmorType::plasteel: return 250;
    case ArmorType::tungsten: return 500;
    case ArmorType::duraplate: return 3000;
    }
    return 0;
}

std::int32_t repair_droid_period_raw(RepairDroidTier tier) { return tier == RepairDroidTier::advanced ? 200 : 400; }

}  // namespace voidhaul::savegame
