#include "game/fitting/item_stat_apply.h"

#include "game/item_stat_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voidhaul::game {
namespace {

using shipstuff_mods::StatCategory;
using test::indent;
using test::override_of;
using test::row_of;
using test::stats_of;

const std::string kPlain = indent() + "stats (stock -> effective, * = changed by a mod):\n";

// Applies on fresh player tables with the test's stock tiers and components.
struct Bench {
    std::vector<shields::ShieldTier> tiers = test::stock_tiers();
    std::vector<energy::GeneratorComponent> components = test::stock_components();
    std::vector<std::string> report;
    ItemStatTables tables;

    Bench() { tables.shield_tiers = tiers; }
    void apply(const std::string& label, const shipstuff_mods::ItemOverride& o, const RowSources& sources = {}) {
        std::uint16_t strongest = 0;
        for (const auto& t : tiers) {
            for (std::uint16_t c : t.capacity) strongest = std::max(strongest, c);
        }
        const StatApplyContext context{report, tiers, strongest, components,
                                       engine_level_pool(components, std::nullopt).second};
        apply_item_override(context, row_of(label), o, tables_view(tables), sources);
    }
    std::string only_block() const {
        EXPECT_EQ(tables.stat_reports.size(), 1u);
        return tables.stat_reports.empty() ? std::string() : tables.stat_reports[0].second;
    }
};

TEST(ItemStatApply, ShieldBlock) {
    Bench run;
    run.apply("Shield Generator 1", override_of("Shield Generator 1", stats_of(StatCategory::shield_generator,
                                                                                "{capacity: 200, regen: {mul: 2}}")));
    EXPECT_EQ(run.only_block(),
              kPlain + indent() +
                  "capacity L/R/F/B 100/100/150/80 (10.0/10.0/15.0/8.0 cm) -> 200/200/200/200 (20.0/20.0/20.0/20.0 "
                  "cm)*\n" +
                  indent() + "total capacity 430 (43.0 cm) -> 800 (80.0 cm)*\n" + indent() + "regen 10 -> 20*\n" +
                  indent() + "power 2000\n" + indent() + "damage_factor 1.000\n" + indent() + "ramp_steps 4\n");
    EXPECT_EQ(run.tables.stat_reports[0].first, "Shield Generator 1");
    EXPECT_TRUE(run.tables.changed);
    EXPECT_EQ(run.tables.shield_tiers[0].capacity, (std::array<std::uint16_t, 4>{200, 200, 200, 200}));
    EXPECT_EQ(run.tables.shield_tiers[0].regen, 20);
    EXPECT_EQ(run.tables.shield_tiers[1].capacity, run.tiers[1].capacity);
    EXPECT_TRUE(run.report.empty());
}

TEST(ItemStatApply, ShieldAboveTheStrongestAndTierSix) {
    Bench run;
    run.apply("Shield Generator 6", override_of("Shield Generator 6", stats_of(StatCategory::shield_generator,
                                                                                "{capacity: [29000, 1, 1, 1], "
                                                                                "damage_factor: 0.5}")));
    EXPECT_EQ(run.tables.shield_tiers[11].capacity, (std::array<std::uint16_t, 4>{29000, 1, 1, 1}));
    EXPECT_EQ(run.tables.shield_tiers[11].damage_factor, 128u);
    EXPECT_EQ(run.report, (std::vector<std::string>{
                              "m/shipstuff.json: items[\"Shield Generator 6\"].stats.capacity: 29000 is above the "
                              "strongest shield in SHIELDS.IFF (220); allowed"}));

    // A shield generator 6 needs a twelfth tier: with the eleven stock tiers nothing changes.
    Bench eleven;
    eleven.tiers = test::stock_tiers(11);
    eleven.tables.shield_tiers = eleven.tiers;
    eleven.apply("Shield Generator 6",
                 override_of("Shield Generator 6", stats_of(StatCategory::shield_generator, "{capacity: 300}")));
    EXPECT_EQ(eleven.report,
              (std::vector<std::string>{"Shield Generator 6: SHIELDS.IFF has no tier 6; stats not applied"}));
    EXPECT_TRUE(eleven.tables.stat_reports.empty());
    EXPECT_FALSE(eleven.tables.changed);
}

TEST(ItemStatApply, ShieldCapacityClampedThenAllowed) {
    Bench run;
    auto o = override_of("Shield Generator 2", stats_of(StatCategory::shield_generator, "{capacity: {add: 30000}}"));
    run.apply("Shield Generator 2", o);
    EXPECT_EQ(run.tables.shield_tiers[1].capacity, (std::array<std::uint16_t, 4>{30000, 30000, 30000, 30000}));
    const std::string place = "m/shipstuff.json: items[\"Shield Generator 2\"].stats.capacity";
    EXPECT_EQ(run.report, (std::vector<std::string>{place + ": the result 30110 is outside 1 to 30000; 30000 is used",
                                                    place + ": the result 30110 is outside 1 to 30000; 30000 is used",
                                                    place + ": the result 30150 is outside 1 to 30000; 30000 is used",
                                                    place + ": the result 30080 is outside 1 to 30000; 30000 is used",
                                                    place + ": 30000 is above the strongest shield in SHIELDS.IFF "
                                                            "(220); allowed"}));
}

TEST(ItemStatApply, EngineBlock) {
    Bench run;
    auto o = override_of("Engine Upgrade 1", stats_of(StatCategory::engine_upgrade, "{capacity: 900}"));
    o.hull_stats[0] = stats_of(StatCategory::engine_upgrade, "{recharge: 10}");
    run.apply("Engine Upgrade 1", o);
    const std::string head = indent() +
                             "stats (stock -> effective, * = changed by a mod; refill = capacity / recharge):\n" +
                             indent() + "hull       capacity          recharge/s          refill s\n";
    EXPECT_EQ(run.only_block(),
              head + indent() + "dozeva     450 -> 900*        45.00 -> 10.00*    10.00 -> 90.00*   \n" + indent() +
                  "zaziz      450 -> 900*        45.00              10.00 -> 20.00*   \n" + indent() +
                  "dazivazaz  450 -> 900*        45.00              10.00 -> 20.00*   \n" + indent() +
                  "zadave     450 -> 900*        45.00              10.00 -> 20.00*   \n");
    EXPECT_EQ(run.report, (std::vector<std::string>{"m/shipstuff.json: items[\"Engine Upgrade 1\"].hull_stats.dozeva."
                                                    "recharge: 10.00 per second is below the stock pool without an "
                                                    "engine upgrade (20.00)"}));
    const EnginePoolStat& dozeva = run.tables.engine_pools[0][1];
    EXPECT_TRUE(dozeva.set);
    EXPECT_EQ(dozeva.capacity, 900.0f);
    EXPECT_EQ(dozeva.recharge, 10.0f);
    // Only the capacity: the stock recharge of the level stays in the cell.
    const EnginePoolStat& zaziz = run.tables.engine_pools[1][1];
    EXPECT_TRUE(zaziz.set);
    EXPECT_EQ(zaziz.recharge, engine_level_pool(run.components, 1).second);
    EXPECT_FALSE(run.tables.engine_pools[0][2].set);
}

TEST(ItemStatApply, EngineWithoutComponents) {
    Bench run;
    run.components.clear();
    run.apply("Engine Upgrade 3",
              override_of("Engine Upgrade 3", stats_of(StatCategory::engine_upgrade, "{capacity: 900}")));
    EXPECT_EQ(run.report, (std::vector<std::string>{
                              "Engine Upgrade 3: no ENERGY.IFF components to build the pool from; stats not applied"}));
    EXPECT_TRUE(run.tables.stat_reports.empty());
}

TEST(ItemStatApply, LauncherBlock) {
    Bench run;
    auto o = override_of("Missile Launcher", stats_of(StatCategory::launcher, "{rounds: 25}"));
    o.hull_stats[3] = stats_of(StatCategory::launcher, "{rounds: 20}");
    run.apply("Missile Launcher", o);
    EXPECT_EQ(run.only_block(), kPlain + indent() + "hull       rounds a launcher\n" + indent() +
                                    "dozeva     20 -> 25*\n" + indent() + "zaziz      20 -> 25*\n" + indent() +
                                    "dazivazaz  20 -> 25*\n" + indent() + "zadave     20\n");
    EXPECT_EQ(run.tables.player.launcher_rounds[0], (LauncherRounds{25, std::nullopt}));
    EXPECT_EQ(run.tables.player.launcher_rounds[3], (LauncherRounds{20, std::nullopt}));

    Bench torpedo;
    torpedo.apply("Torpedo Launcher", override_of("Torpedo Launcher", stats_of(StatCategory::launcher, "{rounds: 20}")));
    EXPECT_EQ(torpedo.tables.stat_reports.size(), 1u);  // a block although nothing differs
    EXPECT_EQ(torpedo.tables.stat_reports[0].second.find("20 ->"), std::string::npos);
    EXPECT_EQ(torpedo.tables.player.launcher_rounds[2], (LauncherRounds{std::nullopt, 20}));

    Bench tractor;
    tractor.apply("Tractor Beam", override_of("Tractor Beam", stats_of(StatCategory::launcher, "{rounds: 5}")));
    EXPECT_TRUE(tractor.tables.stat_reports.empty());
    EXPECT_EQ(tractor.tables.player, PlayerItemStats{});
}

TEST(ItemStatApply, TurretBlock) {
    Bench run;
    run.apply("Top Turret", override_of("Top Turret", stats_of(StatCategory::turret,
                                                                "{traverse_dps: {mul: 1.5, add: -10}, yaw: null, "
                                                                "pitch: [-10, 45], rest: [0, 5]}")));
    EXPECT_EQ(run.only_block(), indent() + "stats (laid over each seat's mount, * = changed by a mod):\n" + indent() +
                                    "traverse_dps the seat's -> x1.5-10*\n" + indent() + "yaw the seat's -> free*\n" +
                                    indent() + "pitch the seat's -> [-10, 45]*\n" + indent() +
                                    "rest the seat's -> [0, 5]*\n");
    const TurretStats& top = run.tables.player.turrets[1];
    EXPECT_TRUE(top.traverse_set && !top.traverse_absolute && top.yaw_set);
    EXPECT_EQ(top.traverse_mul, 1.5f);
    EXPECT_EQ(top.traverse_add, -10.0f);
    EXPECT_FALSE(top.yaw);
    EXPECT_EQ(top.pitch, (std::pair<float, float>{-10, 45}));
    EXPECT_EQ(top.rest, (std::pair<float, float>{0, 5}));
    EXPECT_EQ(run.tables.player.turrets[0], TurretStats{});

    Bench absolute;
    absolute.apply("Tail Turret", override_of("Tail Turret", stats_of(StatCategory::turret, "{traverse_dps: 90}")));
    EXPECT_NE(absolute.only_block().find("traverse_dps the seat's -> 90*\n"), std::string::npos);
    EXPECT_EQ(absolute.tables.player.turrets[0].traverse_mul, 1.0f);

    // A pitch without a pair does not count; with nothing else there is no block.
    shipstuff_mods::StatList single;
    shipstuff_mods::Sourced<shipstuff_mods::StatChange> change;
    change.value.emplace();
    change.value->absolute = true;
    change.value->value = 12;
    single.emplace_back("pitch", change);
    Bench bare;
    bare.apply("Bottom Turret", override_of("Bottom Turret", single));
    EXPECT_TRUE(bare.tables.stat_reports.empty());
    EXPECT_EQ(bare.tables.player.turrets[2], TurretStats{});
}

TEST(ItemStatApply, CargoBlock) {
    Bench run;
    run.apply("Cargo Expansion",
              override_of("Cargo Expansion", stats_of(StatCategory::cargo_expansion, "{capacity_percent: 200}")));
    EXPECT_EQ(run.only_block(), kPlain + indent() + "capacity_percent 150 -> 200*\n" + indent() +
                                    "hold with it T/O/C/G 150/75/75/225 -> 200/100/100/300*\n");
    EXPECT_EQ(run.tables.player.cargo_expansion_percent, 200);
}

TEST(ItemStatApply, ArmourFacings) {
    const struct {
        const char* name;
        const char* stats;
        std::array<float, 4> ratings;
    } kCases[] = {
        {"four values", "{rating: [100, 200, 300, 400]}", {100, 200, 300, 400}},
        {"one value", "{rating: 700}", {700, 700, 700, 700}},
        {"mul and add", "{rating: {mul: 2, add: 10}}", {1010, 1010, 1010, 1010}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Bench run;
        run.apply("Tungsten Armor", override_of("Tungsten Armor", stats_of(StatCategory::armour, c.stats)));
        EXPECT_EQ(run.tables.player.armour[1], c.ratings);
        EXPECT_FALSE(run.tables.player.armour[0]);
    }
    Bench run;
    run.apply("Plasteel Armor", override_of("Plasteel Armor", stats_of(StatCategory::armour, "{rating: [100, 200, 300, 400]}")));
    EXPECT_EQ(run.only_block(), kPlain + indent() +
                                    "rating L/R/F/B 250/250/250/250 (25.0/25.0/25.0/25.0 cm) -> 100/200/300/400 "
                                    "(10.0/20.0/30.0/40.0 cm)*\n" +
                                    indent() + "total 1000 (100.0 cm)\n");
}

TEST(ItemStatApply, SmallKinds) {
    const struct {
        const char* label;
        StatCategory category;
        const char* stats;
        std::string block;
    } kCases[] = {
        {"ECM Package 2", StatCategory::ecm_package, "{percent: 80}", indent() + "lock-break chance % 50 -> 80*\n"},
        {"Advanced Droid", StatCategory::repair_droid, "{period: 100}",
         indent() + "period (raw ticks) 200 -> 100*\n" + indent() + "seconds per repair 1.23 -> 0.61*\n"},
        {"Thrust Enhancer", StatCategory::improver, "{multiplier: 1.5}", indent() + "multiplier 1.1719 -> 1.5000*\n"},
        {"Jump Drive", StatCategory::jump_drive, "{jumps: 9}", indent() + "jumps a full tank 6 -> 9*\n"},
        {"Afterburner", StatCategory::afterburner, "{drain_per_s: 10}",
         indent() + "speed factor 1.000\n" + indent() + "drain per second 25.41 -> 10.00*\n" + indent() +
             "accel factor 1.000\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        Bench run;
        run.apply(c.label, override_of(c.label, stats_of(c.category, c.stats)));
        EXPECT_EQ(run.only_block(), kPlain + c.block);
    }
    Bench run;
    run.apply("Advanced Droid", override_of("Advanced Droid", stats_of(StatCategory::repair_droid, "{period: 100}")));
    run.apply("ECM Package 2", override_of("ECM Package 2", stats_of(StatCategory::ecm_package, "{percent: 80}")));
    run.apply("Thrust Enhancer", override_of("Thrust Enhancer", stats_of(StatCategory::improver, "{multiplier: 1.5}")));
    run.apply("Afterburner", override_of("Afterburner", stats_of(StatCategory::afterburner, "{drain_per_s: 10}")));
    run.apply("Jump Drive", override_of("Jump Drive", stats_of(StatCategory::jump_drive, "{jumps: 9}")));
    PlayerItemStats want;
    want.repair_period[1] = 100.0f;
    want.ecm_lock_break[1] = 80;
    want.improver_multiplier[3] = 1.5f;
    want.afterburner_drain = 10.0f;
    want.jump_drive_jumps = 9;
    EXPECT_EQ(run.tables.player, want);
}

TEST(ItemStatApply, NothingForOtherKindsAndIds) {
    Bench run;
    for (const char* label : {"Laser", "DF Missile"}) {
        run.apply(label, override_of(label, stats_of(StatCategory::launcher, "{rounds: 5}")));
    }
    DealerRowRef jets{"Maneuvering Jets", ShipItemKind::maneuvering_jets};
    shipstuff_mods::ItemOverride o = override_of("x", stats_of(StatCategory::armour, "{rating: 5}"));
    const StatApplyContext context{run.report, run.tiers, 0, run.components, 0.0f};
    apply_item_override(context, jets, o, tables_view(run.tables), {});
    DealerRowRef bad_armour{"Plasteel Armor", ShipItemKind::armour, 3};
    apply_item_override(context, bad_armour, o, tables_view(run.tables), {});
    EXPECT_TRUE(run.tables.stat_reports.empty());
    EXPECT_TRUE(run.report.empty());
    EXPECT_EQ(run.tables.player, PlayerItemStats{});
}

// A change no reader can make (NaN, huge) never reaches a field.
TEST(ItemStatApply, NonFiniteChanges) {
    auto list_with = [](const char* stat, double mul, double add) {
        shipstuff_mods::StatList list;
        shipstuff_mods::Sourced<shipstuff_mods::StatChange> change;
        change.value.emplace();
        change.value->mul = mul;
        change.value->add = add;
        change.mod = "m";
        list.emplace_back(stat, change);
        return list;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Bench run;
    run.apply("Jump Drive", override_of("Jump Drive", list_with("jumps", inf, 0)));
    run.apply("ECM Package 1", override_of("ECM Package 1", list_with("percent", nan, 0)));
    run.apply("Shield Generator 1", override_of("Shield Generator 1", list_with("power", 1, -inf)));
    run.apply("Cargo Expansion", override_of("Cargo Expansion", list_with("capacity_percent", 1e300, 1e300)));
    EXPECT_EQ(run.tables.player.jump_drive_jumps, 60);
    EXPECT_FALSE(run.tables.player.ecm_lock_break[0]);
    EXPECT_EQ(run.tables.shield_tiers[0].power, 0u);
    EXPECT_EQ(run.tables.player.cargo_expansion_percent, 1000);
    EXPECT_EQ(run.report,
              (std::vector<std::string>{
                  "m/shipstuff.json: items[\"Jump Drive\"].stats.jumps: the result inf is outside 1 to 60; 60 is used",
                  "m/shipstuff.json: items[\"ECM Package 1\"].stats.percent: the result is not a number; the stock "
                  "value is kept",
                  "m/shipstuff.json: items[\"Shield Generator 1\"].stats.power: the result -inf is outside 0 to "
                  "100000; 0 is used",
                  "m/shipstuff.json: items[\"Cargo Expansion\"].stats.capacity_percent: the result 1.51e+302 is outside "
                  "100 to 1000; 1000 is used"}));
    EXPECT_NE(run.tables.stat_reports[1].second.find("lock-break chance % 25\n"), std::string::npos);
}

}  // namespace
}  // namespace voidhaul::game
