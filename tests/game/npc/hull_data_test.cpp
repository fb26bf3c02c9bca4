#include "game/npc/hull_data.h"

#include <gtest/gtest.h>

#include "game/npc_hull_test_support.h"
#include "sim/sim_test_support.h"

namespace voidhaul::game {
namespace {

using sim::testing::DosRandMode;
using sim::testing::SimLogCapture;
using testing::HullArchive;

TEST(NpcHullData, ClassNamesAndFlightModels) {
    EXPECT_TRUE(same_ship_class("frigate", "FRIGATE"));
    EXPECT_TRUE(same_ship_class("", ""));
    EXPECT_FALSE(same_ship_class("TAL", "TALPIR"));
    EXPECT_EQ(ship_display_name("brdsword"), "Broadsword");
    EXPECT_EQ(ship_display_name("Custom"), "Custom");
    EXPECT_FLOAT_EQ(npc_flight_model("drelmo").max_speed, 200.0f);
    EXPECT_FLOAT_EQ(npc_flight_model("DEMON").afterburner_speed, 1000.0f);
}

TEST(NpcHullData, ThirtySixFramesMakeNoHullAndSayNothing) {
    DosRandMode mode(false);
    sim::Rng rng(1);
    HullArchive a;
    a.appearance("TALPIR", 36);
    const NpcArchive archive = a.build();
    NpcHullSet set;
    SimLogCapture log(2);
    EXPECT_EQ(ensure_npc_hull(set, archive, "TALPIR", "PIRTYPE", a.tables(), rng, false), -1);
    EXPECT_TRUE(set.hulls.empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ensure_npc_hull(set, archive, "MISSING", "X", a.tables(), rng, false), -1);
    EXPECT_EQ(ensure_npc_hull(set, archive, "", "X", a.tables(), rng, false), -1);
}

TEST(NpcHullData, ThirtyGunsWarnOnceAndAreKept) {
    DosRandMode mode(false);
    sim::Rng rng(1);
    HullArchive a;
    fixtures::ShipTypeFixture type;
    for (int i = 0; i < 30; ++i) type.guns.push_back({1, static_cast<std::uint8_t>(i)});
    a.appearance("DEMON").type("DEMTYPE", type);
    const NpcArchive archive = a.build();
    NpcHullSet set;
    SimLogCapture log(0);
    const int index = ensure_npc_hull(set, archive, "demon", "demtype", a.tables(), rng, false);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(set.hulls[0].gun_mounts.size(), 30u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, "hull");
    EXPECT_EQ(log.lines()[0].text, "demtype (demon) carries 30 guns; only the first 24 fire");
    // Asked again: the same record, no new line.
    EXPECT_EQ(ensure_npc_hull(set, archive, "DEMON", "DEMTYPE", a.tables(), rng, false), 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(NpcHullData, HullFromTypeShieldsAndImprovers) {
    DosRandMode mode(false);
    sim::Rng rng(1);
    HullArchive a;
    fixtures::ShipTypeFixture type;
    type.generator_byte = 91;
    type.armour_max = {10, 20, 30, 40};
    type.armour_now = {1, 2, 3, 4};
    type.speed = 512;
    type.shield_boost = 128;
    type.turrets = {1, 2, 3};
    type.energy = {{5, 2}, {9, 1}};
    a.shield_tiers.resize(2);
    a.shield_tiers[1].ramp_steps = 3;
    a.shield_tiers[1].capacity = {50, 60, 70, 80};
    a.shield_tiers[1].damage_factor = 512;
    a.shield_tiers[1].power = 7;
    a.components.push_back({5, 403, 100, 20, {2, 3}});
    a.appearance("DRELMO", 37, 120).type("DRLTYPE", type);
    const NpcArchive archive = a.build();
    NpcHullSet set;
    ASSERT_EQ(ensure_npc_hull(set, archive, "DRELMO", "DRLTYPE", a.tables(), rng, false), 0);
    const NpcHullStats& h = set.hulls[0];
    EXPECT_TRUE(h.capital);
    EXPECT_EQ(h.display_name, "Drelmo");
    EXPECT_FLOAT_EQ(h.radius, 120.0f);
    EXPECT_EQ(h.armour_capacity, (std::array<float, 4>{10, 20, 30, 40}));
    EXPECT_EQ(h.armour, (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(h.shield_capacity, (std::array<float, 4>{50, 60, 70, 80}));
    EXPECT_EQ(h.shield, h.shield_capacity);
    EXPECT_TRUE(h.has_shield);
    EXPECT_EQ(h.shield_levels, 2);
    EXPECT_FLOAT_EQ(h.shield_damage_factor, 512.0f);
    EXPECT_FLOAT_EQ(h.flight.max_speed, 400.0f);  // heavy 200 x 512/256
    EXPECT_FLOAT_EQ(h.shield_regenerator, 0.5f);
    EXPECT_EQ(h.turret_kinds[0], 1);
    EXPECT_EQ(h.turret_kinds[1], 2);
    EXPECT_EQ(h.turret_kinds[2], 0);
    // Component 9 is missing: the others still count, but the hull does not use generators.
    EXPECT_FALSE(h.has_generators);
    EXPECT_EQ(h.generators.size(), 2u);
    EXPECT_FLOAT_EQ(h.energy_capacity, 200.0f);
    EXPECT_NEAR(h.energy_recharge, 2.0f * 403.0f / 402.98102f, 1e-4f);
    EXPECT_EQ(h.generators[0].facings, (std::vector<std::int32_t>{2, 3}));
}

TEST(NpcHullData, ModShipKeysAndOverrides) {
    DosRandMode mode(false);
    sim::Rng rng(1);
    HullArchive a;
    a.appearance("TALPIR").appearance("DEMON");
    const NpcArchive archive = a.build();
    NpcHullSet set;
    SimLogCapture log(0);
    const std::string off =
        "mymod/raider (TALPIR): the ship mods are not in effect (ShipMods off, Classic, or a multiplayer session "
        "without them); the encounter rows naming it spawn no ship";
    EXPECT_EQ(ensure_npc_hull(set, archive, "TALPIR", "mymod/raider", a.tables(), rng, false), -1);
    EXPECT_EQ(ensure_npc_hull(set, archive, "TALPIR", "mymod/raider", a.tables(), rng, false), -1);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].text, off);

    ship_mods::ShipMods mods;
    mods.variants.push_back({"mymod/raider", "TALPIR", "PIRTYPE", "DEMON", "Raider", false, {}});
    ship_mods::ShipVariant over;
    over.key = "PIRTYPE";
    over.ship_class = "TALPIR";
    over.stock_override = true;
    mods.overrides.push_back(over);
    set.ship_mods = &mods;
    log.lines().clear();
    EXPECT_EQ(ensure_npc_hull(set, archive, "DEMON", "mymod/raider", a.tables(), rng, false), -1);
    EXPECT_EQ(log.lines().back().text,
              "mymod/raider (DEMON): the ship flies as class TALPIR; the encounter rows naming it under DEMON spawn no "
              "ship");
    EXPECT_EQ(ensure_npc_hull(set, archive, "TALPIR", "mymod/other", a.tables(), rng, false), -1);
    EXPECT_EQ(log.lines().back().text,
              "mymod/other (TALPIR): no ships mod defines it; the encounter rows naming it spawn no ship");
    const int mod = ensure_npc_hull(set, archive, "TALPIR", "mymod/raider", a.tables(), rng, false);
    ASSERT_EQ(mod, 0);
    EXPECT_EQ(set.hulls[0].ship_class, "TALPIR");
    EXPECT_EQ(set.hulls[0].type_key, "mymod/raider");
    EXPECT_EQ(set.hulls[0].display_name, "Raider");
    EXPECT_TRUE(remote_npc_uses_own_hull(set, "TALPIR", "mymod/raider"));
    EXPECT_FALSE(remote_npc_uses_own_hull(set, "DEMON", "mymod/raider"));

    // The override under another class: warned, built stock.
    log.lines().clear();
    const int stock = ensure_npc_hull(set, archive, "DEMON", "PIRTYPE", a.tables(), rng, false);
    ASSERT_EQ(stock, 1);
    EXPECT_EQ(set.hulls[1].variant, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "PIRTYPE (DEMON): the type's override was checked under its other classes only; this ship stays stock");

    // The overridden type: its stock twin first (for remote ships), then the override.
    const int twin = ensure_npc_hull(set, archive, "TALPIR", "PIRTYPE", a.tables(), rng, true);
    ASSERT_EQ(twin, 2);
    EXPECT_TRUE(set.hulls[2].stock_twin);
    EXPECT_EQ(hull_index_for_type(set.hulls, "TALPIR", ""), 0);
    const int changed = ensure_npc_hull(set, archive, "TALPIR", "PIRTYPE", a.tables(), rng, false);
    ASSERT_EQ(changed, 3);
    EXPECT_EQ(set.hulls[3].variant, &mods.overrides[0]);
    EXPECT_EQ(stock_hull_index(set, "talpir", "pirtype"), 2);
    EXPECT_EQ(hull_index_for_type(set.hulls, "TALPIR", "PIRTYPE"), 3);
    EXPECT_EQ(ensure_npc_hull(set, archive, "TALPIR", "PIRTYPE", a.tables(), rng, true), 2);
}

TEST(NpcHullData, EmptyKeyFindsAStockTwinFirst) {
    std::vector<NpcHullStats> hulls(2);
    hulls[0].ship_class = "TALPIR";
    hulls[0].type_key = "A";
    hulls[0].stock_twin = true;
    hulls[1].ship_class = "TALPIR";
    hulls[1].type_key = "A";
    EXPECT_EQ(hull_index_for_type(hulls, "talpir", ""), 0);
    EXPECT_EQ(hull_index_for_type(hulls, "talpir", "a"), 1);
    EXPECT_EQ(hull_index_for_class(hulls, "DEMON"), -1);
}

TEST(NpcHullData, CargoRowsPicked) {
    DosRandMode mode(false);
    struct Case {
        bool randomize;
        std::uint8_t least;
        std::uint8_t most;
        std::size_t kept;
    };
    for (const Case& c : {Case{true, 1, 1, 1}, Case{false, 1, 1, 4}, Case{true, 4, 4, 4}, Case{true, 0, 0, 0}}) {
        SCOPED_TRACE(c.kept);
        shiptype::CargoManifest m;
        m.randomize = c.randomize;
        m.pick_min = c.least;
        m.pick_max = c.most;
        for (std::uint8_t i = 0; i < 4; ++i) m.rows.push_back({i, 1, 2, false});
        sim::Rng rng(5);
        pick_cargo_rows(m, rng);
        EXPECT_EQ(m.rows.size(), c.kept);
        for (std::size_t i = 0; i < m.rows.size(); ++i) {
            for (std::size_t j = i + 1; j < m.rows.size(); ++j) EXPECT_NE(m.rows[i].commodity, m.rows[j].commodity);
        }
    }
}

TEST(NpcHullData, LoadReadsAiFilesAndEveryWanderHull) {
    DosRandMode mode(false);
    sim::Rng rng(1);
    HullArchive a;
    a.appearance("TALPIR").appearance("DEMON");
    const NpcArchive archive = a.build();
    sectors::System system;
    system.wanders.resize(3);
    system.wanders[0].ship_class = "TALPIR";
    system.wanders[0].variant = "PIRTYPE";
    system.wanders[1].ship_class = "DEMON";
    system.wanders[1].variant = "DEMTYPE";
    system.wanders[2].ship_class = "talpir";
    system.wanders[2].variant = "pirtype";
    const NpcHullSet set = load_npc_hull_set(archive, system, a.tables(), rng, nullptr);
    EXPECT_EQ(set.hulls.size(), 2u);
    EXPECT_EQ(set.attitude_thresholds.skill0_to_1, 50);
    EXPECT_FALSE(set.maneuver_table.loaded);
}

}  // namespace
}  // namespace voidhaul::game
