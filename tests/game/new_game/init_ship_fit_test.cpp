#include "game/new_game/init_ship_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"
#include "game/init_mod_fixtures.h"
#include "game/mod_records/mod_guns.h"

namespace voidhaul::game::init_mods {
namespace {

using H = savegame::HullClass;
using Slot = ShipLoadout::TurretSlot;

TEST(ApplyInitShip, AnEmptyShipChangesNothing) {
    test::GameStateGuard guard;
    PlayerSession s = test::template_pilot();
    s.flown_ship.guns[0].wear_pct = 30;
    const PlayerSession before = s;
    std::vector<std::string> notes;
    apply_init_ship(s, InitShip{}, false, "ship", notes);
    EXPECT_EQ(s, before);

    InitShip same;
    same.guns = std::vector<InitGun>{{2, 5, "", "laser"}, {3, 5, "", "Laser"}};
    apply_init_ship(s, same, false, "ship", notes);
    EXPECT_EQ(s, before);  // the seed's gun records, wear included, stay
    EXPECT_TRUE(notes.empty());
}

TEST(ApplyInitShip, AWeaponsModGunThatIsNotLoaded) {
    test::GameStateGuard guard;
    PlayerSession s = test::template_pilot();
    InitShip ship;
    ship.guns = std::vector<InitGun>{{2, -1, "pack/rail", "pack/rail"}, {4, -1, "pack/rail", "pack/rail"}};
    std::vector<std::string> notes;
    apply_init_ship(s, ship, true, "ship", notes);
    EXPECT_EQ(s.flown_ship.guns, (std::vector<savegame::GunMount>{{5, 2, 0}}));
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "ship.guns[\"2\"]: the weapons-mod gun \"pack/rail\" is not loaded; the seed's Laser there "
                         "instead",
                         "ship.guns[\"4\"]: the weapons-mod gun \"pack/rail\" is not loaded; no gun there instead"}));

    ModGunRegistry reg;
    ModGun rail;
    rail.key = "pack/rail";
    rail.type = 128;
    rail.alias = 3;
    reg.guns = {rail};
    set_mod_gun_registry(reg);
    notes.clear();
    apply_init_ship(s, ship, true, "ship", notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(s.flown_ship.guns, (std::vector<savegame::GunMount>{{128, 2, 0}, {128, 4, 0}}));
    EXPECT_EQ(s.flown_ship.mod_guns, (std::vector<ShipLoadout::ModGunSlot>{{2, "pack/rail"}, {4, "pack/rail"}}));
}

TEST(ApplyInitShip, Equipment) {
    test::GameStateGuard guard;
    PlayerSession s = test::template_pilot();
    std::vector<std::string> notes;

    InitShip engine_off;
    engine_off.engine = 0;
    PlayerSession without = s;
    apply_init_ship(without, engine_off, false, "ship", notes);
    EXPECT_EQ(without, s);

    InitShip ship;
    ship.hull = H::dazivazaz;
    ship.launchers = std::vector<InitLauncher>{{2, 50, "", "missile_launcher"}};
    ship.missiles.emplace();
    ship.missiles->counts[1] = 6;
    ship.armour = 1;
    ship.shield = 2;
    ship.engine = 3;
    ship.ecm = 1;
    ship.repair_droid = 0;
    ship.turrets = std::array<bool, 3>{true, false, false};
    ship.afterburner = true;
    ship.jump_drive = true;
    ship.scanner = std::optional<InitScanner>(InitScanner{0, 2});
    ship.cargo = std::vector<InitCargo>{{9, 3}};
    ship.new_items = {{ItemBay::shield, "pack/aegis"}};
    s.flown_ship.jump_fuel = 0;
    apply_init_ship(s, ship, false, "ship", notes);
    const ShipLoadout& l = s.flown_ship;
    EXPECT_EQ(l.hull, H::dazivazaz);
    EXPECT_EQ(l.cargo_capacity, 50);
    EXPECT_EQ(l.launchers, (std::vector<savegame::LauncherMount>{{50, 2, 0}}));
    EXPECT_EQ(l.ordnance.counts[1], 6);
    EXPECT_EQ(l.armor, 1);
    EXPECT_EQ(l.shield_tier, 2);
    EXPECT_EQ(l.engine_level, 3);
    EXPECT_EQ(l.generators, savegame::engine_energy_components(std::uint8_t{3}));
    EXPECT_EQ(l.ecm_tier, 1);
    EXPECT_EQ(l.repair_droid, 0);
    EXPECT_EQ(l.turret_slots, (std::vector<Slot>{{Slot::kKindRecord, 0, true, ""}}));
    EXPECT_TRUE(l.afterburner);
    EXPECT_TRUE(l.jump_drive);
    EXPECT_EQ(l.jump_fuel, 6);
    EXPECT_EQ(l.scanner, (savegame::Scanner{savegame::ScannerType::divu, 2}));
    EXPECT_EQ(s.cargo, (std::vector<savegame::CargoEntry>{{"Food Dispensers", 9, 3, false, 3}}));
    EXPECT_EQ(l.mod_items, (std::vector<ShipLoadout::ModItemSlot>{{ItemBay::shield, "pack/aegis"}}));

    InitShip undo;
    undo.engine = 0;
    undo.armour = -1;
    undo.shield = 0;
    undo.scanner = std::optional<InitScanner>();
    undo.cargo = std::vector<InitCargo>{};
    undo.cargo_expansion = true;
    apply_init_ship(s, undo, false, "ship", notes);
    EXPECT_FALSE(s.flown_ship.engine_level);
    EXPECT_EQ(s.flown_ship.generators, savegame::engine_energy_components(std::nullopt));
    EXPECT_EQ(s.flown_ship.armor, -1);
    EXPECT_EQ(s.flown_ship.shield_tier, 0);
    EXPECT_TRUE(s.flown_ship.mod_items.empty());  // the shield was set without a new item
    EXPECT_FALSE(s.flown_ship.scanner);
    EXPECT_TRUE(s.cargo.empty());
    EXPECT_EQ(s.flown_ship.cargo_capacity, 75);
    EXPECT_TRUE(notes.empty());
}

TEST(ApplyInitShip, TurretItemsOnAHullCountedByKind) {
    test::GameStateGuard guard;
    PlayerSession s = test::template_pilot();
    s.flown_ship.hull = H::zadave;
    InitShip ship;
    ship.turrets = std::array<bool, 3>{false, true, true};
    ship.new_items = {{ItemBay::top_turret, "pack/top"}};
    std::vector<std::string> notes;
    apply_init_ship(s, ship, false, "ship", notes);
    EXPECT_EQ(s.flown_ship.turret_slots,
              (std::vector<Slot>{{Slot::kKindRecord, 1, true, "pack/top"}, {Slot::kKindRecord, 2, true, ""}}));
    ship.turrets = std::array<bool, 3>{false, false, true};
    ship.new_items.clear();
    apply_init_ship(s, ship, false, "ship", notes);
    EXPECT_EQ(s.flown_ship.turret_slots, (std::vector<Slot>{{Slot::kKindRecord, 2, true, ""}}));
}

TEST(ParseHullFit, FitsAndChecksAModHull) {
    test::GameStateGuard guard;
    const HullProfile hauler = test::register_hull(test::mod_hull_on(1, "pack/hauler"));
    InitModContext ctx = test::stock_init_context();
    ctx.new_item_mode = 2;
    ctx.mod_gun_loaded = [](const std::string&) { return false; };
    const std::string path = "ships[0].player.fit";
    InitShip ship;
    ship.armour = 7;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(parse_hull_fit(test::json5_of(R"({guns: {"1": "laser", "4": "pack/rail"},
                                                 launchers: {"2": "missile_launcher"}, missiles: {dumbfire: 20},
                                                 shield: "pack/none"})"),
                               path, ctx, hauler, ship, notes, error))
        << error;
    EXPECT_EQ(ship.guns->size(), 2u);
    EXPECT_FALSE(ship.armour);
    EXPECT_FALSE(ship.shield);
    EXPECT_EQ(notes, (std::vector<std::string>{
                         path + ".shield: no loaded items mod defines the new item \"pack/none\" (a shipstuff.json "
                                "new_items entry); the hull comes without it",
                         path + ".guns[\"4\"]: the weapons-mod gun \"pack/rail\" is not loaded; no gun there instead",
                         path + ".guns[\"4\"]: the weapons-mod gun \"pack/rail\" is not loaded; the hull comes without "
                                "it",
                         path + ".missiles: 20 missiles are more than the original's 10 a Missile Launcher "
                                "(Enhanced/Modern's dealer allows 20)"}));

    InitShip kept;
    kept.armour = 7;
    EXPECT_FALSE(parse_hull_fit(test::json5_of(R"({guns: {"6": "laser"}})"), path, ctx, hauler, kept, notes, error));
    EXPECT_EQ(error, path + ".guns[\"6\"]: hardpoint 6 is not a gun hardpoint of the pack/hauler (1, 2, 3, 4; turret "
                            "gun bays need the turret)");
    EXPECT_EQ(kept.armour, 7);
    EXPECT_FALSE(parse_hull_fit(test::json5_of(R"({cargo: {}})"), path, ctx, hauler, kept, notes, error));
    EXPECT_EQ(error, path + ".cargo: not in a fit: the hold is the pilot's and moves with the pilot");
}

}  // namespace
}  // namespace voidhaul::game::init_mods
