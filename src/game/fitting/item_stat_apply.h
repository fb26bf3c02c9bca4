#pragma once

#include "formats/tables/energy.h"
#include "formats/tables/shields.h"
#include "game/fitting/dealer_rows.h"
#include "game/fitting/item_stat_rules.h"
#include "game/fitting/item_stat_tables.h"
#include "game/mod_records/shipstuff_mods.h"

#include <cstdint>
#include <string>
#include <vector>

// Laying one item override over one stock dealer row in one set of item stat tables, kind by
// kind, with the report block "stock -> effective" of the dealer report.
namespace voidhaul::game {

// The members the player tables and a hull's tables share.
struct StatTablesView {
    std::vector<shields::ShieldTier>& shield_tiers;
    EnginePoolTable& engine_pools;
    PlayerItemStats& player;
    std::vector<StatReport>& stat_reports;
    bool& changed;
};

StatTablesView tables_view(ItemStatTables& tables);
StatTablesView tables_view(HullItemTables& tables);

// Shared by every application of one build.
struct StatApplyContext {
    std::vector<std::string>& report;  // warning lines are appended
    const std::vector<shields::ShieldTier>& stock_tiers;
    std::uint16_t strongest_shield = 0;  // the largest facing capacity of the stock tiers
    const std::vector<energy::GeneratorComponent>& components;
    float stock_recharge = 0.0f;  // of the pool without an engine upgrade
};

// Changes only the tables and the context's report. Guns, missiles, the repair-only row, kinds
// above 16 and ids outside each kind's range do nothing.
void apply_item_override(const StatApplyContext& context, const DealerRowRef& row,
                         const shipstuff_mods::ItemOverride& item, StatTablesView tables,
                         const RowSources& sources);

}  // namespace voidhaul::game
