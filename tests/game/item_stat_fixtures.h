#pragma once

// Item overrides, stock shield tiers and generator components for the item stat tests.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "formats/tables/energy.h"
#include "formats/tables/shields.h"
#include "game/fitting/dealer_rows.h"
#include "game/mod_records/shipstuff_mods.h"
#include "util/json5.h"

namespace voidhaul::test {

// The stats block as mod `mod` wrote it.
inline shipstuff_mods::StatList stats_of(shipstuff_mods::StatCategory category, std::string_view json5_text,
                                         const std::string& mod = "m") {
    std::string error;
    const auto doc = json5::parse(json5_text, &error);
    EXPECT_TRUE(doc) << error;
    shipstuff_mods::StatList list;
    EXPECT_TRUE(doc && shipstuff_mods::parse_stat_block(*doc, "", category, list, &error)) << error;
    for (auto& [key, change] : list) change.mod = mod;
    return list;
}

inline shipstuff_mods::ItemOverride override_of(std::string key, shipstuff_mods::StatList stats = {}) {
    shipstuff_mods::ItemOverride o;
    o.key = std::move(key);
    o.stats = std::move(stats);
    return o;
}

// Tier i: capacities 100 + 10 i (left, right), 150 (front), 80 (back); regen 10; power 2000;
// damage factor 1.0; 4 ramp steps.
inline std::vector<shields::ShieldTier> stock_tiers(std::size_t count = 13) {
    std::vector<shields::ShieldTier> tiers(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto side = static_cast<std::uint16_t>(100 + 10 * i);
        tiers[i].capacity = {side, side, 150, 80};
        tiers[i].regen = 10;
        tiers[i].power = 2000;
        tiers[i].damage_factor = 256;
        tiers[i].ramp_steps = 4;
    }
    return tiers;
}

// Pool without an upgrade: 500 units, 20.00 a second; Engine Upgrade 1: 450 units, 45.00.
inline std::vector<energy::GeneratorComponent> stock_components() {
    std::vector<energy::GeneratorComponent> out(4);
    const std::uint8_t ids[] = {1, 4, 5, 6};
    const std::uint16_t capacities[] = {100, 200, 50, 300};
    const std::uint32_t recharges[] = {4030, 8060, 2015, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        out[i].id = ids[i];
        out[i].capacity = capacities[i];
        out[i].recharge = recharges[i];
    }
    return out;
}

// Catalogue rows of the stock items, looked up by label.
inline game::DealerRowRef row_of(std::string label) {
    const auto& table = game::ship_item_label_table();
    const auto it = table.find(label);
    EXPECT_NE(it, table.end()) << label;
    game::DealerRowRef row;
    row.label = std::move(label);
    if (it != table.end()) {
        row.kind = it->second.first;
        row.id = it->second.second;
    }
    return row;
}

inline std::string indent() { return std::string(25, ' '); }

}  // namespace voidhaul::test
