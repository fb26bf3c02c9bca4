#pragma once

#include "formats/tables/energy.h"
#include "formats/tables/shields.h"
#include "game/fitting/dealer_items.h"
#include "game/fitting/dealer_rows.h"
#include "game/fitting/hull_stat_sources.h"
#include "game/fitting/player_item_stats.h"
#include "game/mod_records/shipstuff_mods.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What every stock dealer item and every loaded new item does once the items mods and the
// ships mods are laid over the stock data: for the player in general, per hull stat source and
// per new item. A hull slot is a stock hull save code: 0 Dozeva, 1 Zaziz, 2 Dazivazaz, 3 Zadave.
namespace voidhaul::game {

struct NewItemStats {
    std::string key;  // "<mod>/<key>"
    ShipItemKind kind = ShipItemKind::gun;  // of its base dealer row
    std::int32_t id = 0;
    std::optional<shields::ShieldTier> shield_tier;  // a shield generator base whose tier exists
    std::array<EnginePoolStat, 4> engine_pools;      // by hull slot; an engine upgrade base
    PlayerItemStats player;
};

using StatReport = std::pair<std::string, std::string>;  // (item key, report text)

struct HullItemTables {
    std::string hull;  // the source's hull key
    std::int32_t save_code = -1;
    std::vector<shields::ShieldTier> shield_tiers;
    EnginePoolTable engine_pools{};
    PlayerItemStats player;
    std::vector<NewItemStats> new_items;
    std::vector<StatReport> stat_reports;
    bool changed = false;

    const NewItemStats* find_new_item(std::string_view key) const;
};

struct ItemStatTables {
    std::vector<shields::ShieldTier> shield_tiers;
    EnginePoolTable engine_pools{};  // ids 1-7; id 0 stays empty
    PlayerItemStats player;
    std::vector<StatReport> stat_reports;  // in the order the changes were laid
    bool changed = false;
    std::vector<NewItemStats> new_items;  // loaded new items whose base row exists
    std::vector<HullItemTables> hulls;    // one per hull stat source

    const NewItemStats* find_new_item(std::string_view key) const;
    const HullItemTables* find_hull(std::string_view hull) const;
};

// Never fails on mod data: each problem becomes a line appended to `report` and the stats
// concerned keep their stock values.
ItemStatTables build_item_stat_tables(const std::vector<DealerRowRef>& rows,
                                      const std::vector<shipstuff_mods::ItemOverride>& overrides,
                                      const std::vector<shields::ShieldTier>& stock_tiers,
                                      const std::vector<energy::GeneratorComponent>& components,
                                      std::vector<std::string>& report,
                                      const std::array<shipstuff_mods::HullOverride, 4>& hull_overrides,
                                      const std::vector<shipstuff_mods::NewItem>& new_items,
                                      const std::vector<HullStatSource>& sources);

// Pool capacity and recharge a second of an engine upgrade id, or of the stock pool without
// one; (0, 0) when no component is found.
std::pair<float, float> engine_level_pool(const std::vector<energy::GeneratorComponent>& components,
                                          std::optional<std::uint8_t> level);

}  // namespace voidhaul::game
