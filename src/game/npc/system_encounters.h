#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/missions/mission.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "game/npc/hull_data.h"
#include "game/mod_records/ship_mods.h"
#include "sim/world/factions.h"
#include "sim/npc/ship.h"
#include "sim/values/rng.h"

// The wander groups of a star system: which appear on arrival, and their squads spawned in
// formation.
namespace voidhaul::sim {
struct World;
}

namespace voidhaul::game {

// Indices of the WAND records that appear, in roll order: one draw per (sphere, kind).
std::vector<std::size_t> roll_system_encounters(const sectors::System& system, sim::Rng& rng);

void spawn_system_encounters(sim::World& world, const sectors::System& system, const NpcHullSet& set,
                             const sectors::TeamFormation& formations, const sim::PlayerFactionState* standings,
                             sim::Rng& rng);

// Null when the record's hull is not in the set.
std::unique_ptr<sim::NpcShip> build_wand_squad_member(const sectors::System& system, const NpcHullSet& set,
                                                      const sectors::TeamFormation& formations,
                                                      const sectors::WandRecord& record, int member,
                                                      const sim::PlayerFactionState* standings, sim::Rng& rng);

// The (type key, class) pairs the wander groups fly, upper-cased, each once, first seen first.
std::vector<ship_mods::StockShipType> encounter_ship_types(const std::vector<sectors::System>& systems);

// The stock missions with a cast member of the ship type, and the classes they fly it as.
std::vector<std::string> missions_flying_type(const NpcArchive& archive, std::string_view type);
std::vector<std::string> mission_classes_flying_type(const NpcArchive& archive, std::string_view type);

}  // namespace voidhaul::game
