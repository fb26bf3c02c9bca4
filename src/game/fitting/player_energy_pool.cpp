#include "game/fitting/player_energy_pool.h"

#include "formats/saves/savegame_engine.h"
#include "game/fitting/hull_profile.h"

namespace voidhaul::game {
namespace {

constexpr float kRechargeDivisor = 402.98102f;

std::optional<EnergyPool> overridden_pool(const ShipLoadout& loadout, const EnginePoolOverrides& overrides) {
    const HullProfile* profile = hull_profile(loadout.hull);
    if (profile == nullptr || profile->stock_slot >= overrides.pools.size()) return std::nullopt;
    if (!loadout.engine_level || *loadout.engine_level >= overrides.pools[0].size()) return std::nullopt;
    return overrides.pools[profile->stock_slot][*loadout.engine_level];
}

}  // namespace

EnergyPool player_energy_pool(const ShipLoadout& loadout, const std::vector<energy::GeneratorComponent>& generators,
                              const EnginePoolOverrides* overrides) {
    if (overrides != nullptr)
        if (const std::optional<EnergyPool> pool = overridden_pool(loadout, *overrides)) return *pool;
    EnergyPool pool;
    for (const savegame::SaveEnergyComponentRef& ref : savegame::engine_energy_components(loadout.engine_level)) {
        if (ref.count == 0) continue;
        const std::optional<energy::GeneratorComponent> component = energy::component_for_id(generators, ref.id);
        if (!component) continue;
        pool.capacity += static_cast<float>(component->capacity) * static_cast<float>(ref.count);
        pool.recharge += static_cast<float>(component->recharge) * static_cast<float>(ref.count) / kRechargeDivisor;
    }
    return pool;
}

}  // namespace voidhaul::game
