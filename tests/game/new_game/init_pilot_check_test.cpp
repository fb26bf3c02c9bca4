#include "game/new_game/init_ship_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"
#include "game/init_mod_fixtures.h"
#include "game/fitting/ship_launchers.h"
#include "game/fitting/turret_seats.h"

namespace voidhaul::game::init_mods {
namespace {

using H = savegame::HullClass;

struct Checked {
    bool ok = false;
    std::string error;
    std::vector<std::string> notes;
};

PlayerSession pilot_on(H hull) {
    PlayerSession s;
    s.flown_ship.hull = hull;
    return s;
}

Checked check(const PlayerSession& s, const InitShip& ship, const LauncherRules* rules = nullptr,
              const InitModContext& ctx = test::stock_init_context()) {
    Checked c;
    c.ok = check_pilot(s, ship, ctx, hull_profile(s.flown_ship.hull), "ship", rules, c.notes, c.error);
    return c;
}

InitShip with_missiles(int dumbfire) {
    InitShip ship;
    ship.missiles.emplace();
    ship.missiles->counts[1] = dumbfire;
    return ship;
}

TEST(CheckPilot, MissilesAgainstLaunchers) {
    test::GameStateGuard guard;
    PlayerSession s = pilot_on(H::dazivazaz);
    s.flown_ship.launchers = {{50, 2, 0}};

    s.flown_ship.ordnance.counts[1] = 20;
    const Checked twenty = check(s, with_missiles(20));
    EXPECT_TRUE(twenty.ok) << twenty.error;
    EXPECT_EQ(twenty.notes, std::vector<std::string>{"ship.missiles: 20 missiles are more than the original's 10 a "
                                                     "Missile Launcher (Enhanced/Modern's dealer allows 20)"});

    s.flown_ship.ordnance.counts[1] = 21;
    const Checked too_many = check(s, with_missiles(21));
    EXPECT_FALSE(too_many.ok);
    EXPECT_EQ(too_many.error, "ship.missiles: 21 missiles need 2 Missile Launchers, 20 each; the ship has 1");

    LauncherRules none;
    none.launcher_rounds[2][0] = 0;
    s.flown_ship.ordnance.counts[1] = 1;
    EXPECT_EQ(check(s, with_missiles(1), &none).error,
              "ship.missiles: 1 missile does not fit: a Missile Launcher on the Dazivazaz carries none (the "
              "dealer-items mods' rounds)");

    LauncherRules ten;
    ten.launcher_rounds[2][0] = 10;
    s.flown_ship.launchers = {{50, 2, 0}, {50, 3, 0}};
    s.flown_ship.ordnance.counts[1] = 24;
    EXPECT_EQ(check(s, with_missiles(24), &ten).error,
              "ship.missiles: 24 missiles need 3 Missile Launchers, 10 each; the ship has 2");
    s.flown_ship.ordnance.counts[1] = 0;
    s.flown_ship.ordnance.counts[0] = 1;
    EXPECT_EQ(check(s, InitShip{}, &ten).error,
              "ship.hull: 1 torpedo needs 1 Torpedo Launcher, 20 each; the ship has 0");
}

TEST(CheckPilot, LauncherPositions) {
    test::GameStateGuard guard;
    PlayerSession s = pilot_on(H::dazivazaz);
    s.flown_ship.turret_slots = {{ShipLoadout::TurretSlot::kKindRecord, 0, true, ""}};
    const HullProfile* profile = hull_profile(H::dazivazaz);
    const TurretBayList middle = hull_turret_bays(profile, fitted_turret_seats(profile, s.flown_ship), true);
    ASSERT_EQ(middle.size(), 1u);
    const std::uint8_t bay = middle.front().second;

    InitShip ship;
    ship.launchers = std::vector<InitLauncher>{{bay, 52, "", "tractor_beam"}};
    s.flown_ship.launchers = {{52, bay, 0}};
    const Checked tractor = check(s, ship);
    EXPECT_TRUE(tractor.ok) << tractor.error;

    s.flown_ship.launchers = {{50, bay, 0}};
    EXPECT_EQ(check(s, ship).error,
              "ship.launchers[\"" + std::to_string(bay) + "\"]: hardpoint " + std::to_string(bay) +
                  " is not a launcher position of the Dazivazaz (2, 3; a turret's middle bay takes a Tractor Beam "
                  "only)");
    EXPECT_EQ(check(s, InitShip{}).error,
              "ship.launchers: the seed's launcher on hardpoint " + std::to_string(bay) +
                  " is not a launcher position of the Dazivazaz (2, 3; a turret's middle bay takes a Tractor Beam "
                  "only); set ship.launchers");

    // Two launchers on one hardpoint would count twice towards the capacity.
    s.flown_ship.launchers = {{50, 2, 0}, {50, 2, 0}};
    ship.launchers = std::vector<InitLauncher>{{2, 50, "", "missile_launcher"}, {2, 50, "", "missile_launcher"}};
    EXPECT_EQ(check(s, ship).error, "ship.launchers[\"2\"]: the same hardpoint as another launcher");
    EXPECT_EQ(check(s, InitShip{}).error,
              "ship.launchers: the seed has two launchers on hardpoint 2; set ship.launchers");

    s.flown_ship.launchers = {{50, 255, 0}};
    EXPECT_EQ(check(s, InitShip{}).error,
              "ship.launchers[\"internal\"]: \"internal\" takes a weapons mod's internal dispenser only");
}

TEST(CheckPilot, DispensersAndRestrictedModLaunchers) {
    test::GameStateGuard guard;
    ModOrdnanceRegistry reg;
    ModLauncher flares;
    flares.key = "pack/flares";
    flares.id = 140;
    flares.dispenser = true;
    flares.internal = true;
    ModLauncher mines = flares;
    mines.key = "pack/mines";
    mines.id = 141;
    mines.internal = false;
    ModLauncher rail;
    rail.key = "pack/rail";
    rail.id = 142;
    rail.alias = 50;
    rail.family = "missile";
    rail.positions = std::vector<std::uint8_t>{3};
    reg.launchers = {flares, mines, rail};
    set_mod_ordnance_registry(reg);

    PlayerSession s = pilot_on(H::dazivazaz);
    s.flown_ship.launchers = {{140, 255, 0}};
    EXPECT_TRUE(check(s, InitShip{}).ok);
    s.flown_ship.launchers = {{140, 2, 0}};
    EXPECT_EQ(check(s, InitShip{}).error,
              "ship.launchers[\"2\"]: the dispenser pack/flares is internal: list it under \"internal\", not on a "
              "launcher position");
    s.flown_ship.launchers = {{141, 255, 0}};
    EXPECT_EQ(check(s, InitShip{}).error,
              "ship.launchers[\"internal\"]: the dispenser pack/mines goes on a launcher position, not \"internal\"");
    s.flown_ship.launchers = {{142, 2, 0}};
    EXPECT_EQ(check(s, InitShip{}).error,
              "ship.launchers[\"2\"]: the launcher pack/rail goes on launcher positions 3 only (its hardpoints), not 2");
}

TEST(CheckPilot, GunsTurretsAndCargo) {
    test::GameStateGuard guard;
    PlayerSession s = pilot_on(H::zadave);
    s.flown_ship.guns = {{5, 1, 0}};
    InitShip ship;
    ship.hull = H::zadave;
    EXPECT_EQ(check(s, ship).error,
              "ship.hull: the seed's gun on hardpoint 1 is not a gun hardpoint of the Zadave (2, 3; turret gun bays "
              "need the turret); set ship.guns");
    ship.guns = std::vector<InitGun>{{1, 5, "", "laser"}};
    EXPECT_EQ(check(s, ship).error,
              "ship.guns[\"1\"]: hardpoint 1 is not a gun hardpoint of the Zadave (2, 3; turret gun bays need the "
              "turret)");

    s.flown_ship.guns.clear();
    s.flown_ship.turret_slots = {{ShipLoadout::TurretSlot::kKindRecord, 0, true, ""}};
    ship.turrets = std::array<bool, 3>{true, false, false};
    EXPECT_EQ(check(s, ship).error, "ship.turrets: the Tail Turret does not fit a Zadave");

    PlayerSession d = pilot_on(H::dozeva);
    d.cargo = {{"Grain", 0, 60, false, 1}, {"Iron", 5, 40, false, 2}, {"Slaves", 37, 500, true, 7}};
    InitShip cargo;
    cargo.cargo = std::vector<InitCargo>{};
    EXPECT_TRUE(check(d, cargo).ok);
    d.cargo[0].quantity = 61;
    EXPECT_EQ(check(d, cargo).error, "ship.cargo: 101 tons of cargo do not fit the Dozeva's hold of 100");
    d.flown_ship.cargo_capacity = 150;
    EXPECT_TRUE(check(d, cargo).ok);

    EXPECT_EQ(check(pilot_on(H::none), InitShip{}).error, "");
    PlayerSession nowhere = pilot_on(H::none);
    nowhere.flown_ship.guns = {{5, 2, 0}};
    EXPECT_EQ(check(nowhere, InitShip{}).error,
              "ship.guns: the seed's gun on hardpoint 2 is not a gun hardpoint of the unknown hull (none; turret gun "
              "bays need the turret); set ship.guns");
}

TEST(CheckPilot, DealerNotes) {
    test::GameStateGuard guard;
    InitModContext ctx = test::stock_init_context();
    for (InitDealerRow& row : ctx.dealer_rows) {
        if (row.label == "Tungsten Armor" || row.label == "Laser") row.sold_for_hull = {true, true, false, true};
    }
    ctx.new_items = {{"pack/aegis", ShipItemKind::shield, 2, {true, true, false, true}}};
    PlayerSession s = pilot_on(H::dazivazaz);
    s.flown_ship.guns = {{5, 1, 0}};
    InitShip ship;
    ship.guns = std::vector<InitGun>{{1, 5, "", "laser"}};
    ship.armour = 1;
    ship.shield = 2;
    ship.new_items = {{ItemBay::shield, "pack/aegis"}};
    ship.jump_drive = true;
    const Checked c = check(s, ship, nullptr, ctx);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.notes, (std::vector<std::string>{
                           "ship.guns[\"1\"]: the dealer does not sell the Laser for the Dazivazaz (LIMITS.IFF); it is "
                           "fitted anyway",
                           "ship.armour: the dealer does not sell the Tungsten Armor for the Dazivazaz (LIMITS.IFF); it "
                           "is fitted anyway",
                           "ship.shield: the dealer does not sell pack/aegis for the Dazivazaz; it is fitted anyway"}));

    ctx.dealer_sells = [](const std::string& item) { return item != "Jump Drive"; };
    const Checked sells = check(s, ship, nullptr, ctx);
    EXPECT_EQ(sells.notes, std::vector<std::string>{
                               "ship.jump_drive: the dealer does not sell the Jump Drive for the Dazivazaz; it is "
                               "fitted anyway"});
}

}  // namespace
}  // namespace voidhaul::game::init_mods
