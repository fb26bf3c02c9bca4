#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/fitting/hull_profile.h"
#include "game/npc/hull_data.h"
#include "game/mod_records/ship_mods.h"
#include "sim/ship/shield_armour.h"
#include "sim/world/sub_volume.h"

// The stock ship facts the ships mods read, behind one locked cache, and the defence of a
// player's hull.
namespace voidhaul::game {

// Empty when TYPES\<type key>.IFF is absent.
std::optional<ship_mods::StockShipFacts> stock_ship_facts(const NpcArchive& archive, const NpcStockTables& tables,
                                                          const std::string& type_key, const std::string& ship_class);

// A lookup that calls `compute` once for each (type key, class) under one mutex, misses
// included, whatever the threads; every copy shares the cache.
ship_mods::StockShipFactsLookup shared_facts_lookup(ship_mods::StockShipFactsLookup compute);

// The same over the archive's stock ship facts: a lookup that computes each (type key, class) once under one mutex, misses included; every
// copy shares the cache. The archive and tables must outlive it.
ship_mods::StockShipFactsLookup shared_stock_facts_lookup(const NpcArchive& archive, const NpcStockTables& tables);

ship_mods::ShipModsContext archive_ship_mods_context(const NpcArchive& archive, const std::vector<sectors::System>& systems,
                                                     const NpcStockTables& tables, bool expansion,
                                                     const std::string& language);

struct PlayerHullDefence {
    sim::ShieldArmourState defence;
    float radius = 0.0f;
    std::vector<sim::SubVolume> volumes;
};

// The SHIELDS.IFF byte of a generator level: 90 to 94 for 1 to 5, 101 and 102 for 6 and 7.
std::optional<std::uint8_t> shield_byte_for_level(int level);

PlayerHullDefence build_player_hull_defence(const NpcArchive& archive, const NpcStockTables& tables,
                                            const HullProfile* profile, int shield_level, int armour_type,
                                            const std::optional<std::array<float, 4>>& current_armour,
                                            float shield_damage_percent,
                                            const std::optional<std::array<float, 4>>& armour_ratings);

}  // namespace voidhaul::game
