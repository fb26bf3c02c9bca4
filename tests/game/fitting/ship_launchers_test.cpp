#include "game/fitting/ship_launchers.h"

#include <gtest/gtest.h>

#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"
#include "game/session/ship_loadout.h"

namespace voidhaul::game {
namespace {

using H = savegame::HullClass;
using Bytes = std::vector<std::uint8_t>;
using Entry = guns::OrdnanceHold::Entry;

ShipLoadout ship(H hull, std::vector<std::uint8_t> launcher_types) {
    ShipLoadout s;
    s.hull = hull;
    std::uint8_t hardpoint = 1;
    for (std::uint8_t t : launcher_types) s.launchers.push_back({t, hardpoint++, 0});
    return s;
}

ModLauncher mod_launcher(std::uint8_t id, std::uint8_t alias, std::string family, std::optional<std::int32_t> rounds,
                         bool dispenser = false) {
    ModLauncher l;
    l.key = "m/launcher" + std::to_string(id);
    l.id = id;
    l.alias = alias;
    l.family = std::move(family);
    l.rounds = rounds;
    l.dispenser = dispenser;
    return l;
}

ModOrdnance mod_round(std::uint8_t id, std::string family) {
    ModOrdnance r;
    r.key = "m/round" + std::to_string(id);
    r.id = id;
    r.family = std::move(family);
    return r;
}

TEST(OrdnanceSlots, FamiliesAndLauncherKinds) {
    EXPECT_EQ(ordnance_rounds_per_launcher(true), 10);
    EXPECT_EQ(ordnance_rounds_per_launcher(false), 20);
    const struct {
        int slot;
        std::uint8_t launcher;
        std::string_view family;
    } kSlots[] = {{0, 51, "torpedo"}, {1, 50, "missile"}, {4, 50, "missile"}, {5, 50, "missile"}, {-1, 50, "missile"},
                  {7, 50, "missile"}};
    for (const auto& c : kSlots) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(ordnance_launcher_kind(c.slot), c.launcher);
        EXPECT_EQ(ordnance_slot_family(c.slot), c.family);
    }
    test::GameStateGuard guard;
    EXPECT_TRUE(mod_family_rounds_trimmed("missile"));
    EXPECT_TRUE(mod_family_rounds_trimmed("torpedo"));
    EXPECT_FALSE(mod_family_rounds_trimmed("decoy"));
    EXPECT_FALSE(mod_family_rounds_trimmed(""));
    set_mod_ordnance_in_effect(true);
    EXPECT_TRUE(mod_family_rounds_trimmed("decoy"));
}

TEST(LauncherRules, InEffectCopyIsSetAndEmptied) {
    test::GameStateGuard guard;
    EXPECT_EQ(launcher_rules_in_effect(), nullptr);
    LauncherRules rules;
    rules.launcher_rounds[0][0] = 12;
    set_launcher_rules_in_effect(&rules);
    const LauncherRules* stored = launcher_rules_in_effect();
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &rules);
    EXPECT_EQ(*stored, rules);
    rules.launcher_rounds[0][0] = 14;
    set_launcher_rules_in_effect(&rules);
    EXPECT_EQ(launcher_rules_in_effect()->launcher_rounds[0][0], 14);
    set_launcher_rules_in_effect(nullptr);
    EXPECT_EQ(launcher_rules_in_effect(), nullptr);
}

TEST(LauncherHardpoints, StockRulesAndPlayerHulls) {
    test::GameStateGuard guard;
    EXPECT_EQ(hull_launcher_hardpoints(H::dozeva), (Bytes{1, 4}));
    EXPECT_EQ(hull_launcher_hardpoints(H::dazivazaz), (Bytes{2, 3}));
    EXPECT_EQ(hull_launcher_hardpoints(H::zadave), (Bytes{2, 3}));
    EXPECT_EQ(hull_launcher_hardpoints(H::zaziz), (Bytes{0}));
    EXPECT_TRUE(hull_launcher_hardpoints(H::none).empty());

    LauncherRules rules;
    rules.launcher_hardpoints[0] = Bytes{4};  // save code 0: the Dozeva
    EXPECT_EQ(hull_launcher_hardpoints(H::dozeva, &rules), (Bytes{4}));
    EXPECT_EQ(hull_launcher_hardpoints(H::zaziz, &rules), (Bytes{0}));
    EXPECT_EQ(hull_launcher_hardpoints(H::dozeva, nullptr), (Bytes{1, 4}));

    HullProfile over = test::override_of(0);
    over.launcher_hardpoints = {1, 2, 4};
    EXPECT_EQ(hull_launcher_hardpoints(&over, nullptr), (Bytes{1, 4}));
    EXPECT_EQ(hull_launcher_hardpoints(&over, &rules), (Bytes{4}));
    HullProfile mod = test::mod_hull_on(0, "m/hauler");
    mod.launcher_hardpoints = {1, 2, 4};
    EXPECT_EQ(hull_launcher_hardpoints(&mod, &rules), (Bytes{1, 2, 4}));
    EXPECT_EQ(hull_launcher_hardpoints(hull_profile(H::dozeva), &rules), (Bytes{4}));
    EXPECT_TRUE(hull_launcher_hardpoints(nullptr, &rules).empty());
}

TEST(LauncherRounds, StockHulls) {
    test::GameStateGuard guard;
    LauncherRules rules;
    rules.launcher_rounds[0][0] = 12;
    rules.launcher_rounds[1][1] = 3;  // save code 1: the Zaziz's torpedo launchers
    const struct {
        const char* name;
        H hull;
        std::uint8_t type;
        bool classic;
        const LauncherRules* rules;
        std::int32_t rounds;
    } kCases[] = {
        {"no rules", H::dozeva, 50, false, nullptr, 20},
        {"classic", H::dozeva, 50, true, &rules, 10},
        {"rule 12", H::dozeva, 50, false, &rules, 12},
        {"no entry for the type", H::dozeva, 51, false, &rules, 20},
        {"no entry for the hull", H::zadave, 50, false, &rules, 20},
        {"torpedo rule", H::zaziz, 51, false, &rules, 3},
        {"tractor beam", H::dozeva, 52, false, &rules, 20},
        {"no stock hull", H::none, 50, false, &rules, 20},
        {"no stock hull, classic", H::none, 50, true, nullptr, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(launcher_kind_rounds(c.hull, c.type, c.classic, c.rules), c.rounds);
    }
    EXPECT_EQ(ordnance_rounds_per_launcher(H::zaziz, 0, false, &rules), 3);
    EXPECT_EQ(ordnance_rounds_per_launcher(H::dozeva, 3, false, &rules), 12);
    EXPECT_EQ(ordnance_rounds_per_launcher(static_cast<const HullProfile*>(nullptr), 3, true, &rules), 10);
}

TEST(LauncherRounds, ModHullRulesByLayerKey) {
    test::GameStateGuard guard;
    const HullProfile mod = test::mod_hull_on(3, "m/tug");
    HullProfile over = test::override_of(3);
    LauncherRules rules;
    rules.hull_launcher_rounds = {{"m/tug", {std::nullopt, 7}},
                                  {"m/tug", {15, std::nullopt}},
                                  {"player_hulls.zaziz", {9, 9}},
                                  {"m/tug", {16, 8}}};
    EXPECT_EQ(launcher_kind_rounds(&mod, 50, false, &rules), 15);  // the first entry with a value
    EXPECT_EQ(launcher_kind_rounds(&mod, 51, false, &rules), 7);
    EXPECT_EQ(launcher_kind_rounds(&mod, 50, true, &rules), 10);
    EXPECT_EQ(launcher_kind_rounds(&over, 50, false, &rules), 9);
    EXPECT_EQ(launcher_kind_rounds(hull_profile(H::zaziz), 50, false, &rules), 20);  // stock: no mod data
    EXPECT_EQ(ordnance_rounds_per_launcher(&mod, 0, false, &rules), 7);
}

TEST(OrdnanceCapacity, StockLaunchers) {
    test::GameStateGuard guard;
    const ShipLoadout two = ship(H::dozeva, {50, 50});
    EXPECT_EQ(ordnance_family_capacity(two, "missile", false), 40);
    EXPECT_EQ(ordnance_family_capacity(two, "missile", true), 20);
    EXPECT_EQ(ordnance_family_capacity(two, "torpedo", false), 0);
    EXPECT_EQ(ordnance_family_capacity(two, "", false), 0);
    EXPECT_EQ(ordnance_capacity(two, 7, false), 40);  // a slot outside 0-4 measures missiles
    EXPECT_EQ(ordnance_capacity(two, 0, false), 0);
    EXPECT_EQ(ordnance_type_capacity(two, 2, false), 40);
    EXPECT_EQ(ordnance_type_capacity(two, 200, false), 0);

    const ShipLoadout mixed = ship(H::dozeva, {52, 51, 50});
    EXPECT_EQ(ordnance_family_capacity(mixed, "missile", false), 20);
    EXPECT_EQ(ordnance_family_capacity(mixed, "torpedo", false), 20);

    LauncherRules rules;
    rules.launcher_rounds[0][0] = 12;
    const ShipLoadout one = ship(H::dozeva, {50});
    EXPECT_EQ(ordnance_capacity(one, 1, false, &rules), 12);
    EXPECT_EQ(ordnance_capacity(one, 1, true, &rules), 10);
    EXPECT_EQ(ordnance_capacity(one, 1, false), 20);
    set_launcher_rules_in_effect(&rules);  // the short forms use the rules in effect
    EXPECT_EQ(ordnance_capacity(one, 1, false), 12);
    EXPECT_EQ(ordnance_family_capacity(one, "missile", false), 12);
}

TEST(OrdnanceCapacity, WeaponsModLaunchers) {
    test::GameStateGuard guard;
    ModOrdnanceRegistry registry;
    registry.launchers = {mod_launcher(130, 50, "missile", 8), mod_launcher(131, 0, "decoy", std::nullopt, true),
                          mod_launcher(132, 0, "mine", 4, true), mod_launcher(133, 51, "torpedo", std::nullopt)};
    set_mod_ordnance_registry(registry);
    const struct {
        const char* name;
        std::uint8_t type;
        bool classic;
        std::int32_t rounds;
    } kCases[] = {
        {"own rounds", 130, false, 8},       {"own rounds, classic: the alias's", 130, true, 10},
        {"dispenser without rounds", 131, false, 0}, {"dispenser without rounds, classic", 131, true, 0},
        {"dispenser with rounds, classic", 132, true, 4}, {"no own rounds: the alias's", 133, false, 20},
        {"unknown mod type", 200, false, 0},  {"unknown stock type", 60, false, 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(launcher_rounds(c.type, nullptr, H::dozeva, c.classic, nullptr), c.rounds);
    }
    const ShipLoadout s = ship(H::dozeva, {130, 50, 131, 132, 132, 200, 52});
    EXPECT_EQ(ordnance_family_capacity(s, "missile", false), 28);
    EXPECT_EQ(ordnance_family_capacity(s, "decoy", true), 0);
    EXPECT_EQ(ordnance_family_capacity(s, "mine", false), 8);
}

TEST(OrdnanceHeld, ByFamily) {
    test::GameStateGuard guard;
    ModOrdnanceRegistry registry;
    registry.ordnance = {mod_round(140, "missile"), mod_round(141, "decoy"), mod_round(142, "")};
    set_mod_ordnance_registry(registry);
    ShipLoadout s = ship(H::dozeva, {});
    s.ordnance.counts = {2, 3, 4, 5, 6};
    s.ordnance.mod_rounds = {{140, 10}, {141, 7}, {142, 1}, {199, 2}};
    EXPECT_EQ(ordnance_held(s, 0), 2);
    EXPECT_EQ(ordnance_held(s, 2), 28);
    EXPECT_EQ(ordnance_held(s, 9), 28);
    EXPECT_EQ(ordnance_family_held(s, "decoy"), 7);
    EXPECT_EQ(ordnance_family_held(s, ""), 3);  // the rounds without a family
    EXPECT_EQ(ordnance_type_family_held(s, 4), 28);
    EXPECT_EQ(ordnance_type_family_held(s, 199), 0);
}

TEST(TrimOrdnance, StockCountsInSlotOrder) {
    test::GameStateGuard guard;
    LauncherRules rules;
    rules.launcher_rounds[0][0] = 40;
    ShipLoadout s = ship(H::dozeva, {50});
    s.ordnance.counts = {-5, 30, 30, 0, 7};
    trim_ordnance_to_capacity(s, false, &rules);
    EXPECT_EQ(s.ordnance.counts, (std::array<std::int32_t, 5>{0, 30, 10, 0, 0}));

    ShipLoadout negative = ship(H::dozeva, {50, 51});
    negative.ordnance.counts = {25, -3, 12, 1, 0};
    trim_ordnance_to_capacity(negative, false, nullptr);
    EXPECT_EQ(negative.ordnance.counts, (std::array<std::int32_t, 5>{20, 0, 12, 1, 0}));
}

TEST(TrimOrdnance, ModRoundsAfterTheStockOnes) {
    test::GameStateGuard guard;
    ModOrdnanceRegistry registry;
    registry.ordnance = {mod_round(150, "missile"), mod_round(140, "missile"), mod_round(141, "decoy"),
                         mod_round(142, "")};
    registry.launchers = {mod_launcher(131, 0, "decoy", 2, true)};
    set_mod_ordnance_registry(registry);
    ShipLoadout s = ship(H::dozeva, {50, 131});
    s.ordnance.counts = {0, 15, 0, 0, 0};
    s.ordnance.mod_rounds = {{150, 9}, {141, 5}, {140, 4}, {142, -2}};
    trim_ordnance_to_capacity(s, false, nullptr);
    // Missiles: 15 stock, then id 140 before id 150; decoys untouched while mod ordnance is off.
    EXPECT_EQ(s.ordnance.counts[1], 15);
    EXPECT_EQ(s.ordnance.mod_rounds, (std::vector<Entry>{{150, 1}, {141, 5}, {140, 4}, {142, -2}}));

    s.ordnance.counts[1] = 20;
    trim_ordnance_to_capacity(s, false, nullptr);  // a full hold: cut entries stay with count 0
    EXPECT_EQ(s.ordnance.mod_rounds, (std::vector<Entry>{{150, 0}, {141, 5}, {140, 0}, {142, -2}}));

    set_mod_ordnance_in_effect(true);
    trim_ordnance_to_capacity(s, false, nullptr);
    EXPECT_EQ(s.ordnance.mod_rounds, (std::vector<Entry>{{150, 0}, {141, 2}, {140, 0}, {142, -2}}));
}

TEST(TrimOrdnance, RulingProfileOfTheShip) {
    test::GameStateGuard guard;
    auto& registry = detail::hull_profile_registry();
    test::register_hull(test::mod_hull_on(0, "m/hauler"));
    LauncherRules rules;
    rules.hull_launcher_rounds = {{"m/hauler", {5, std::nullopt}}};
    ShipLoadout s = ship(H::dozeva, {50});
    s.mod_hull_key = "m/hauler";
    s.ordnance.counts = {0, 30, 0, 0, 0};
    ShipLoadout stock = s;
    trim_ordnance_to_capacity(stock, false, &rules);  // ship mods off: the stock Dozeva
    EXPECT_EQ(stock.ordnance.counts[1], 20);
    registry.ship_mods_in_effect = true;
    trim_ordnance_to_capacity(s, false, &rules);
    EXPECT_EQ(s.ordnance.counts[1], 5);
}

}  // namespace
}  // namespace voidhaul::game
