#include "game/fitting/item_stat_tables.h"

#include "game/fitting/fitted_equipment.h"
#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"
#include "game/item_stat_fixtures.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

using shipstuff_mods::ItemOverride;
using shipstuff_mods::StatCategory;
using test::indent;
using test::override_of;
using test::row_of;
using test::stats_of;

std::vector<DealerRowRef> stock_rows() {
    std::vector<DealerRowRef> rows;
    for (const StockItem& item : kStockItems) rows.push_back(row_of(item.label));
    return rows;
}

// Builds with the test's stock tiers and components.
struct Build {
    std::vector<DealerRowRef> rows = stock_rows();
    std::vector<ItemOverride> overrides;
    std::array<shipstuff_mods::HullOverride, 4> hull_overrides{};
    std::vector<shipstuff_mods::NewItem> new_items;
    std::vector<HullStatSource> sources;
    std::vector<std::string> report;

    ItemStatTables run() {
        return build_item_stat_tables(rows, overrides, test::stock_tiers(), test::stock_components(), report,
                                      hull_overrides, new_items, sources);
    }
};

shipstuff_mods::NewItem new_item(std::string id, std::string stock_label, StatCategory category) {
    shipstuff_mods::NewItem n;
    n.id = std::move(id);
    n.stock_label = std::move(stock_label);
    n.category = category;
    return n;
}

json::Value json_of(std::string_view text) {
    auto v = json5::parse(text);
    EXPECT_TRUE(v);
    return v ? std::move(*v) : json::Value{};
}

HullStatSource mod_source(std::string key, std::int32_t save_code) {
    HullStatSource s;
    s.hull = std::move(key);
    s.save_code = save_code;
    s.mod_hull = true;
    return s;
}

TEST(ItemStatTables, EmptyInputs) {
    Build b;
    const ItemStatTables t = b.run();
    EXPECT_EQ(t.shield_tiers.size(), test::stock_tiers().size());
    EXPECT_EQ(t.player, PlayerItemStats{});
    for (const auto& slot : t.engine_pools) {
        for (const EnginePoolStat& cell : slot) EXPECT_FALSE(cell.set);
    }
    EXPECT_TRUE(t.stat_reports.empty());
    EXPECT_FALSE(t.changed);
    EXPECT_TRUE(t.new_items.empty());
    EXPECT_TRUE(t.hulls.empty());
    EXPECT_TRUE(b.report.empty());
    for (const TurretStats& turret : t.player.turrets) EXPECT_EQ(turret.traverse_mul, 1.0f);
}

TEST(ItemStatTables, UnknownKeysAndModRowsAreIgnored) {
    Build b;
    b.rows.push_back({"m/gun", ShipItemKind::armour, 1, true});
    b.overrides = {override_of("Railgun", stats_of(StatCategory::armour, "{rating: 700}")),
                   override_of("m/gun", stats_of(StatCategory::armour, "{rating: 700}"))};
    const ItemStatTables t = b.run();
    EXPECT_EQ(t.player, PlayerItemStats{});
    EXPECT_FALSE(t.changed);
    EXPECT_TRUE(b.report.empty());
}

TEST(ItemStatTables, TheLaterOfTwoRowsIsUsed) {
    Build b;
    b.rows.push_back({"Tungsten Armor", ShipItemKind::armour, 0});
    b.overrides = {override_of("Tungsten Armor", stats_of(StatCategory::armour, "{rating: 700}"))};
    const ItemStatTables t = b.run();
    EXPECT_TRUE(t.player.armour[0]);
    EXPECT_FALSE(t.player.armour[1]);
}

TEST(ItemStatTables, PerStockHullArmourOnlyInThatHull) {
    test::GameStateGuard guard;
    Build b;
    ItemOverride o = override_of("Tungsten Armor");
    o.hull_stats[2] = stats_of(StatCategory::armour, "{rating: 800}");
    b.overrides = {o};
    b.sources = registered_hull_stat_sources();
    const ItemStatTables t = b.run();
    EXPECT_FALSE(t.player.armour[1]);
    EXPECT_TRUE(t.stat_reports.empty());
    EXPECT_TRUE(t.changed);
    ASSERT_EQ(t.hulls.size(), 4u);
    const HullItemTables* dazivazaz = t.find_hull("dazivazaz");
    ASSERT_TRUE(dazivazaz);
    EXPECT_EQ(dazivazaz->save_code, 2);
    EXPECT_EQ(dazivazaz->player.armour[1], (std::array<float, 4>{800, 800, 800, 800}));
    EXPECT_TRUE(dazivazaz->changed);
    ASSERT_EQ(dazivazaz->stat_reports.size(), 1u);
    EXPECT_EQ(dazivazaz->stat_reports[0].second,
              indent() + "stats (stock -> effective, * = changed by a mod):\n" + indent() +
                  "rating L/R/F/B 500/500/500/500 (50.0/50.0/50.0/50.0 cm) -> 800/800/800/800 (80.0/80.0/80.0/80.0 "
                  "cm)*\n" +
                  indent() + "total 2000 (200.0 cm) -> 3200 (320.0 cm)*\n" + indent() +
                  "set by: rating m/shipstuff.json: items[\"Tungsten Armor\"].hull_stats.dazivazaz.rating\n");
    for (const char* other : {"dozeva", "zadave", "zaziz"}) {
        SCOPED_TRACE(other);
        const HullItemTables* h = t.find_hull(other);
        ASSERT_TRUE(h);
        EXPECT_FALSE(h->changed);
        EXPECT_TRUE(h->stat_reports.empty());
        EXPECT_EQ(h->player, t.player);
    }
}

TEST(ItemStatTables, HullWithoutStockProfileCopiesThePlayerTables) {
    Build b;
    b.overrides = {override_of("Tungsten Armor", stats_of(StatCategory::armour, "{rating: 700}"))};
    b.sources = {mod_source("odd/hull", 7)};
    const ItemStatTables t = b.run();
    ASSERT_EQ(t.hulls.size(), 1u);
    EXPECT_EQ(t.hulls[0].hull, "odd/hull");
    EXPECT_EQ(t.hulls[0].save_code, 7);
    EXPECT_EQ(t.hulls[0].player, t.player);
    EXPECT_TRUE(t.hulls[0].stat_reports.empty());
    EXPECT_FALSE(t.hulls[0].changed);
}

TEST(ItemStatTables, AWarningOfManyHullsIsListedOnce) {
    test::GameStateGuard guard;
    for (const char* key : {"a/one", "a/two", "a/three", "a/four"}) test::register_hull(test::mod_hull_on(0, key));
    Build b;
    ItemOverride o = override_of("ECM Package 1");
    o.hull_stats[0] = stats_of(StatCategory::ecm_package, "{percent: {add: 100}}");
    b.overrides = {o};
    b.sources = registered_hull_stat_sources();
    ASSERT_EQ(b.sources.size(), 8u);
    const ItemStatTables t = b.run();
    EXPECT_EQ(b.report, (std::vector<std::string>{"m/shipstuff.json: items[\"ECM Package 1\"].hull_stats.dozeva.percent: "
                                                  "the result 125 is outside 0 to 100; 100 is used"}));
    int changed = 0;
    for (const HullItemTables& h : t.hulls) {
        if (h.player.ecm_lock_break[0] == 100) ++changed;
    }
    EXPECT_EQ(changed, 5);  // the Dozeva and the four hulls on it
}

TEST(ItemStatTables, ShipsJsonEntries) {
    test::GameStateGuard guard;
    Build b;
    b.new_items = {new_item("m/shield", "Shield Generator 3", StatCategory::shield_generator),
                   new_item("m/orphan", "Railgun", StatCategory::armour)};
    b.overrides = {override_of("m/shield", stats_of(StatCategory::shield_generator, "{regen: 50}"))};
    HullStatSource s = mod_source("fleet/gladiator", 1);
    s.items.push_back({"m/none", {}, {json_of("{rating: 5}")}});
    s.items.push_back({"m/orphan", {}, {json_of("{rating: 5}")}});
    s.items.push_back({"m/shield", {}, {json_of("{regen: 5}"), json_of("{speed: 1}")}});
    s.items.push_back({"m/shield", {}, {json_of("{regen: 60}"), json_of("{regen: 77, power: 9}")}});
    b.sources = {s};
    const ItemStatTables t = b.run();
    EXPECT_EQ(b.report,
              (std::vector<std::string>{
                  "fleet/ships.json: fleet/gladiator: player.item_stats[\"m/none\"]: no new item \"m/none\" is "
                  "loaded; its stats are not used",
                  "fleet/ships.json: fleet/gladiator: player.item_stats[\"m/orphan\"]: no new item \"m/orphan\" is "
                  "loaded; its stats are not used",
                  "fleet/ships.json: fleet/gladiator: player.item_stats[\"m/shield\"].speed: unknown stat for a "
                  "shield generator (capacity, regen, power, damage_factor, ramp_steps); its stats are not used"}));
    // The player tables: the new item alone changes its own tier.
    ASSERT_EQ(t.new_items.size(), 1u);
    EXPECT_EQ(t.new_items[0].key, "m/shield");
    EXPECT_EQ(t.new_items[0].kind, ShipItemKind::shield);
    ASSERT_TRUE(t.new_items[0].shield_tier);
    EXPECT_EQ(t.new_items[0].shield_tier->regen, 50);
    EXPECT_EQ(t.shield_tiers[2].regen, 10);
    ASSERT_EQ(t.stat_reports.size(), 1u);
    EXPECT_EQ(t.stat_reports[0].first, "m/shield");
    // The hull: the ships.json blocks laid in order; the hull's own item wins.
    ASSERT_EQ(t.hulls.size(), 1u);
    const HullItemTables& h = t.hulls[0];
    const NewItemStats* item = h.find_new_item("m/shield");
    ASSERT_TRUE(item && item->shield_tier);
    EXPECT_EQ(item->shield_tier->regen, 77);
    EXPECT_EQ(item->shield_tier->power, 9u);
    EXPECT_TRUE(h.changed);
    ASSERT_EQ(h.stat_reports.size(), 1u);
    const std::string& text = h.stat_reports[0].second;
    EXPECT_NE(text.find(indent() + "regen 10 -> 77*\n"), std::string::npos);
    EXPECT_NE(text.find(indent() + "set by: regen fleet/ships.json: fleet/gladiator: player.item_stats[\"m/shield\"]."
                                   "regen, power fleet/ships.json: fleet/gladiator: player.item_stats[\"m/shield\"]."
                                   "power\n"),
              std::string::npos);
}

TEST(ItemStatTables, ModHullLauncherRoundsAreListed) {
    test::GameStateGuard guard;
    Build b;
    ItemOverride o = override_of("Missile Launcher");
    o.mod_hull_stats.push_back({"fleet/gladiator", stats_of(StatCategory::launcher, "{rounds: 40}")});
    b.overrides = {o};
    b.sources = {mod_source("fleet/gladiator", 1), mod_source("fleet/plain", 1)};
    const ItemStatTables t = b.run();
    EXPECT_EQ(t.player.launcher_rounds[1], (LauncherRounds{}));
    ASSERT_EQ(t.hulls.size(), 2u);
    EXPECT_EQ(t.hulls[0].player.launcher_rounds[1], (LauncherRounds{40, std::nullopt}));
    EXPECT_FALSE(t.hulls[1].changed);
    EXPECT_EQ(t.player.hull_launcher_rounds,
              (std::vector<std::pair<std::string, LauncherRounds>>{{"fleet/gladiator", {40, std::nullopt}}}));
    EXPECT_TRUE(t.changed);
}

TEST(ItemStatTables, GeneralStatsAloneGiveAHullNoBlock) {
    Build b;
    ItemOverride o = override_of("Tungsten Armor", stats_of(StatCategory::armour, "{rating: 700}"));
    o.mod_hull_stats.push_back({"fleet/gladiator", {{"unused", {}}}});
    b.overrides = {o};
    b.sources = {mod_source("fleet/gladiator", 0)};
    const ItemStatTables t = b.run();
    EXPECT_TRUE(t.player.armour[1]);
    EXPECT_EQ(t.stat_reports.size(), 1u);
    ASSERT_EQ(t.hulls.size(), 1u);
    EXPECT_TRUE(t.hulls[0].stat_reports.empty());
    EXPECT_FALSE(t.hulls[0].changed);
    EXPECT_EQ(t.hulls[0].player.armour[1], t.player.armour[1]);
}

TEST(ItemStatTables, StockHullLauncherPositions) {
    Build b;
    b.hull_overrides[2].launcher_hardpoints.value = std::vector<std::uint8_t>{3};
    const ItemStatTables t = b.run();
    EXPECT_TRUE(t.changed);
    EXPECT_EQ(t.player.launcher_hardpoints[2], (std::vector<std::uint8_t>{3}));
    EXPECT_FALSE(t.player.launcher_hardpoints[0]);
}

TEST(EngineLevelPool, Sums) {
    const auto components = test::stock_components();
    const auto [c0, r0] = engine_level_pool(components, std::nullopt);
    EXPECT_EQ(c0, 500.0f);
    EXPECT_FLOAT_EQ(r0, 2.0f * 4030.0f / 402.98102f);
    const auto [c1, r1] = engine_level_pool(components, 1);
    EXPECT_EQ(c1, 450.0f);
    EXPECT_EQ(engine_level_pool({}, 3), (std::pair<float, float>{0, 0}));
    EXPECT_EQ(engine_level_pool(components, 200), engine_level_pool(components, std::nullopt));
}

}  // namespace
}  // namespace voidhaul::game
