// What of a ship the stock save can hold: stock guns and launchers, the stock rounds, and a
// ships-mod hull as its stock alias.
#include "game/saves/alias_projection.h"
#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/saves/ordnance_in_saves.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

using Gun = savegame::GunMount;
using Launcher = savegame::LauncherMount;

ModLauncher mod_launcher(std::uint8_t id, std::uint8_t alias, bool dispenser, std::uint16_t alias_wear_limit = 0) {
    ModLauncher l;
    l.key = "arms/l" + std::to_string(id);
    l.id = id;
    l.alias = alias;
    l.dispenser = dispenser;
    l.alias_wear_limit = alias_wear_limit;
    return l;
}

ModOrdnance mod_round(std::uint8_t id, std::uint8_t alias) {
    ModOrdnance o;
    o.key = "arms/r" + std::to_string(id);
    o.id = id;
    o.alias = alias;
    return o;
}

TEST(StockGunMounts, ModGunsBecomeTheirAlias) {
    test::GameStateGuard state;
    ModGunRegistry guns;
    ModGun plasma;
    plasma.key = "arms/plasma";
    plasma.type = 128;
    plasma.alias = 6;
    guns.guns.push_back(plasma);
    set_mod_gun_registry(guns);
    EXPECT_EQ(stock_gun_mounts({{3, 1, 5}, {128, 2, 7}, {129, 3, 9}, {11, 4, 0}}),
              (std::vector<Gun>{{3, 1, 5}, {6, 2, 7}, {0, 3, 9}, {11, 4, 0}}));
}

TEST(StockLauncherMounts, AliasesWearLimitsAndLeftOut) {
    test::GameStateGuard state;
    ModOrdnanceRegistry registry;
    registry.launchers = {mod_launcher(130, 51, false, 200), mod_launcher(131, 50, false), mod_launcher(132, 0, true)};
    set_mod_ordnance_registry(registry);
    EXPECT_EQ(stock_launcher_mounts({{50, 1, 3}, {130, 2, 300}, {130, 3, 150}, {131, 4, 900}, {132, 255, 0},
                                     {140, 5, 0}, {52, 6, 1}}),
              (std::vector<Launcher>{{50, 1, 3}, {51, 2, 200}, {51, 3, 150}, {50, 4, 900}, {52, 6, 1}}));
}

TEST(SavedStockOrdnance, ModRoundsFillTheRoomLeft) {
    test::GameStateGuard state;
    ModOrdnanceRegistry registry;
    registry.ordnance = {mod_round(129, 4), mod_round(130, 4), mod_round(131, 1), mod_round(133, 0)};
    registry.launchers = {mod_launcher(140, 51, false)};
    set_mod_ordnance_registry(registry);
    const struct {
        const char* name;
        std::vector<Launcher> launchers;
        std::array<std::int32_t, 5> counts;
        std::vector<guns::OrdnanceHold::Entry> rounds;
        std::array<std::int32_t, 5> saved;
        std::vector<std::pair<std::uint8_t, std::int32_t>> folded;
    } kCases[] = {
        {"two missile launchers", {{50, 1, 0}, {50, 2, 0}}, {0, 30, 0, 0, 0}, {{130, 15}}, {0, 40, 0, 0, 0},
         {{130, 10}}},
        {"launchers already full", {{50, 1, 0}}, {0, 15, 5, 0, 0}, {{130, 15}}, {0, 15, 5, 0, 0}, {}},
        {"no stock-family launcher", {{52, 1, 0}}, {0, 0, 0, 0, 0}, {{130, 15}}, {0, 0, 0, 0, 0}, {}},
        {"lowest id first", {{50, 1, 0}}, {0, 15, 0, 0, 0}, {{130, 9}, {129, 9}}, {0, 20, 0, 0, 0}, {{129, 5}}},
        {"torpedoes through a mod launcher", {{140, 1, 0}}, {3, 0, 0, 0, 0}, {{131, 30}, {133, 4}}, {20, 0, 0, 0, 0},
         {{131, 17}}},
        {"unregistered rounds", {{50, 1, 0}}, {0, 0, 0, 0, 0}, {{200, 5}}, {0, 0, 0, 0, 0}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShipLoadout l;
        l.launchers = c.launchers;
        l.ordnance.counts = c.counts;
        l.ordnance.mod_rounds = c.rounds;
        const OrdnanceSaveFold fold = fold_ordnance_for_save(l);
        EXPECT_EQ(fold.stock_rounds, c.saved);
        EXPECT_EQ(fold.folded, c.folded);
        const guns::OrdnanceHold hold = saved_stock_ordnance(l);
        EXPECT_EQ(hold.counts, c.saved);
        EXPECT_TRUE(hold.mod_rounds.empty());
    }
}

TEST(LoadoutForSave, StockHullsAndUnknownKeysAreCopied) {
    test::GameStateGuard state;
    ShipLoadout stock = test::loadout_of(savegame::HullClass::zaziz);
    stock.guns = {{2, 9, 0}};  // not a Zaziz position: still copied
    bool lost = true;
    EXPECT_EQ(loadout_for_save(stock, &lost), stock);
    EXPECT_FALSE(lost);
    const ShipLoadout unknown = test::loadout_of(savegame::HullClass::zaziz, "yard/ghost");
    EXPECT_EQ(loadout_for_save(unknown, &lost), unknown);
    test::register_hull(test::mod_hull_on(0, "yard/other"));  // a Dozeva: not of the ship's class
    EXPECT_EQ(loadout_for_save(test::loadout_of(savegame::HullClass::zaziz, "yard/other")),
              test::loadout_of(savegame::HullClass::zaziz, "yard/other"));
}

TEST(LoadoutForSave, AModHullBecomesItsAlias) {
    test::GameStateGuard state;
    HullProfile mod = test::mod_hull_on(0, "yard/skiff");  // on the Dozeva: guns 2, 3; launchers 1, 4
    mod.gun_hardpoints = {2, 3, 6};
    mod.launcher_hardpoints = {1, 4};
    mod.cargo_capacity = 200;
    test::register_hull(mod);

    ShipLoadout l = test::loadout_of(savegame::HullClass::dozeva, "yard/skiff");
    l.guns = {{1, 6, 4}, {2, 2, 0}};
    l.mod_guns = {{6, "arms/plasma"}};
    l.launchers = {{50, 1, 0}};
    l.cargo_capacity = 300;  // above the mod hull's 200: an expansion
    bool lost = false;
    const ShipLoadout saved = loadout_for_save(l, &lost);
    EXPECT_TRUE(lost);  // the gun on 6 moved
    EXPECT_TRUE(saved.mod_hull_key.empty());
    EXPECT_EQ(saved.hull, savegame::HullClass::dozeva);
    EXPECT_EQ(saved.guns, (std::vector<Gun>{{1, 3, 4}, {2, 2, 0}}));
    ASSERT_EQ(saved.mod_guns.size(), 1u);
    EXPECT_EQ(saved.mod_guns[0].hardpoint, 3);
    EXPECT_EQ(saved.launchers, l.launchers);
    EXPECT_EQ(saved.cargo_capacity, std::optional<std::uint16_t>(150));

    l.guns = {{1, 6, 4}, {2, 2, 0}, {3, 3, 0}};  // no free place left for the gun on 6
    const ShipLoadout full = loadout_for_save(l, &lost);
    EXPECT_TRUE(lost);
    EXPECT_EQ(full.guns, (std::vector<Gun>{{2, 2, 0}, {3, 3, 0}}));
    EXPECT_TRUE(full.mod_guns.empty());

    l.guns = {{2, 2, 0}};
    l.cargo_capacity = 200;
    const ShipLoadout same = loadout_for_save(l, &lost);
    EXPECT_FALSE(lost);
    EXPECT_EQ(same.guns, l.guns);
    EXPECT_EQ(same.cargo_capacity, std::optional<std::uint16_t>(100));
}

TEST(LoadoutForSave, DispensersStayAndTurretsGoByKind) {
    test::GameStateGuard state;
    ModOrdnanceRegistry registry;
    registry.launchers = {mod_launcher(150, 0, true)};
    set_mod_ordnance_registry(registry);
    test::register_hull(test::mod_hull_on(2, "yard/hauler"));  // on the Zadave: top and bottom turrets

    ShipLoadout l = test::loadout_of(savegame::HullClass::zadave, "yard/hauler");
    l.launchers = {{150, 255, 0}, {51, 2, 0}};
    l.mod_launchers = {{255, "arms/l150"}};
    l.turret_slots = {{ShipLoadout::TurretSlot::kKindRecord, 0, true, {}},
                      {ShipLoadout::TurretSlot::kKindRecord, 2, true, {}}};
    const ShipLoadout saved = loadout_for_save(l);
    EXPECT_EQ(saved.launchers, (std::vector<Launcher>{{51, 2, 0}, {150, 255, 0}}));
    EXPECT_EQ(saved.mod_launchers, l.mod_launchers);
    ASSERT_EQ(saved.turret_slots.size(), 1u);  // the alias has no tail turret
    EXPECT_EQ(saved.turret_slots[0].kind, 2);
    EXPECT_TRUE(saved.turret_slots[0].fitted);
}

}  // namespace
}  // namespace voidhaul::game
