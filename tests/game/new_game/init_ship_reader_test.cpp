#include "game/new_game/init_mod_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state_guard.h"
#include "game/init_mod_fixtures.h"
#include "game/new_game/init_ship_fit.h"

namespace voidhaul::game::init_mods {
namespace {

using H = savegame::HullClass;

struct Read {
    bool ok = false;
    InitShip ship;
    std::string error;
    std::vector<std::string> notes;
};

Read read_ship_of(const json::Value& v, const InitModContext& ctx, bool fit = false, bool lenient = false,
                  bool resolve = true) {
    Read r;
    const SectionReader reader{ctx, resolve, "tessarine", r.notes, lenient};
    r.ok = reader.read_ship(v, "tessarine.ship", r.ship, r.error, fit);
    return r;
}

Read read_ship_text(std::string_view text, const InitModContext& ctx, bool fit = false) {
    return read_ship_of(test::json5_of(text), ctx, fit);
}

TEST(InitShipReader, Faults) {
    const InitModContext ctx = test::stock_init_context();
    const struct {
        const char* name;
        const char* ship;
        const char* error;
    } kCases[] = {
        {"hardpoint with a leading zero", R"({guns: {"01": "laser"}})",
         "tessarine.ship.guns[\"01\"]: a hardpoint is \"0\" to \"10\" (1-4 wing, 0 the Zaziz's centre bay, 5-10 turret "
         "bays)"},
        {"hardpoint 11", R"({guns: {"11": "laser"}})",
         "tessarine.ship.guns[\"11\"]: a hardpoint is \"0\" to \"10\" (1-4 wing, 0 the Zaziz's centre bay, 5-10 turret "
         "bays)"},
        {"negative hardpoint", R"({guns: {"-1": "laser"}})",
         "tessarine.ship.guns[\"-1\"]: a hardpoint is \"0\" to \"10\" (1-4 wing, 0 the Zaziz's centre bay, 5-10 turret "
         "bays)"},
        {"a slash first", R"({guns: {"2": "/laser"}})", "tessarine.ship.guns[\"2\"]: expected \"<mod>/<key>\""},
        {"a slash last", R"({guns: {"2": "pack/"}})", "tessarine.ship.guns[\"2\"]: expected \"<mod>/<key>\""},
        {"fusion is the expansion's", R"({guns: {"2": "fusion"}})",
         "tessarine.ship.guns[\"2\"]: \"fusion\" is not sold in Tessarine"},
        {"Fusion Cannon label", R"({guns: {"2": "Fusion Cannon"}})",
         "tessarine.ship.guns[\"2\"]: \"Fusion Cannon\" is not sold in Tessarine"},
        {"a Quennari gun", R"({guns: {"2": "quennari_drone"}})",
         "tessarine.ship.guns[\"2\"]: the Quennari guns are story items and cannot be fitted by an init mod"},
        {"a gun label in the wrong case", R"({guns: {"2": "LASER"}})",
         "tessarine.ship.guns[\"2\"]: not a Ship Dealer label of this kind (exact text, e.g. \"Fusion Cannon\")"},
        {"a gun that is no string", R"({guns: {"2": 5}})",
         "tessarine.ship.guns[\"2\"]: expected a gun: a weapons key (\"laser\"), a dealer label (\"Laser\") or "
         "\"<mod>/<key>\""},
        {"internal with a stock launcher", R"({launchers: {internal: "missile_launcher"}})",
         "tessarine.ship.launchers[\"internal\"]: \"internal\" takes a weapons mod's internal dispenser "
         "\"<mod>/<key>\""},
        {"an unloaded mod launcher", R"({launchers: {"2": "pack/rack"}})",
         "tessarine.ship.launchers[\"2\"]: no loaded weapons mod defines the launcher \"pack/rack\""},
        {"dumbfire and its dealer label", R"({missiles: {dumbfire: 2, "DF Missile": 1}})",
         "tessarine.ship.missiles.DF Missile: the same missile as another entry"},
        {"a count of 65536", R"({missiles: {torpedo: 65536}})",
         "tessarine.ship.missiles.torpedo: must be between 0 and 65535"},
        {"an unknown missile", R"({missiles: {nuke: 1}})",
         "tessarine.ship.missiles.nuke: unknown missile (torpedo, dumbfire, heat_seeker, image_rec, friend_or_foe, a "
         "dealer label such as \"DF Missile\" or a weapons mod's new round \"<mod>/<key>\")"},
        {"an unloaded mod round", R"({missiles: {"pack/flare": 1}})",
         "tessarine.ship.missiles.pack/flare: no loaded weapons mod defines the round \"pack/flare\""},
        {"Tail Turret twice", R"({turrets: ["Tail Turret", "Tail Turret"]})",
         "tessarine.ship.turrets[1]: listed twice (one entry per turret kind)"},
        {"turrets not a list", R"({turrets: "Tail Turret"})",
         "tessarine.ship.turrets: expected a list of turrets (\"Tail Turret\", \"Top Turret\", \"Bottom Turret\" or a "
         "turret item's \"<mod>/<key>\")"},
        {"a cargo name in the wrong case", R"({cargo: {"grain": 10}})",
         "tessarine.ship.cargo[\"grain\"]: not a tradeable commodity (the Commodity Exchange's name, exact letter "
         "case, e.g. \"Grain\" or \"Food Dispensers\")"},
        {"cargo of 0", R"({cargo: {"Grain": 0}})", "tessarine.ship.cargo[\"Grain\"]: must be between 1 and 65535"},
        {"an unknown scanner", R"({scanner: "Veru Zo. ZIII"})",
         "tessarine.ship.scanner: expected null or a Software Booth scanner (\"Veru Zo. Z\", \"Veru Zo. ZI\", "
         "\"Veru Zo. ZII\", \"Vozoze ZI-6\", \"Vozoze ZI-6i\", \"Huvora AW Infinity\", \"Z azu D Ovizoder\", "
         "\"R ado D E.Y.E.\", \"R ado D Omniscience\")"},
        {"an afterburner word", R"({afterburner: "yes"})", "tessarine.ship.afterburner: expected true or false"},
        {"a flag the dealer does not sell", R"({gun_cooler: true})",
         "tessarine.ship.gun_cooler: the Gun Cooler is not sold in Tessarine"},
        {"an unknown hull", R"({hull: "Dozeva"})",
         "tessarine.ship.hull: unknown hull (dozeva, zaziz, dazivazaz, zadave, or a ships mod's player hull "
         "\"<mod>/<key>\")"},
        {"an unloaded mod hull", R"({hull: "pack/hauler"})",
         "tessarine.ship.hull: no loaded ships mod defines the player hull \"pack/hauler\" (a ships.json entry with a "
         "player block)"},
        {"armour of another kind", R"({armour: "Laser"})",
         "tessarine.ship.armour: not a Ship Dealer label of this kind (exact text, e.g. \"Duraplate Armor\")"},
        {"an unloaded new item", R"({shield: "pack/aegis"})",
         "tessarine.ship.shield: no loaded items mod defines the new item \"pack/aegis\" (a shipstuff.json "
         "new_items entry)"},
        {"an unknown key", R"({guns: {}, wings: 2})", "tessarine.ship.wings: unknown field"},
        {"not an object", "[]", "tessarine.ship: expected an object { ... }"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Read r = read_ship_text(c.ship, ctx);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(InitShipReader, RepeatedHardpointKeys) {
    const InitModContext ctx = test::stock_init_context();
    const json::Value laser = json::Value::string("laser");
    const json::Value launcher = json::Value::string("missile_launcher");
    const Read guns = read_ship_of(test::object_of({{"guns", test::object_of({{"4", laser}, {"4", laser}})}}), ctx);
    EXPECT_EQ(guns.error, "tessarine.ship.guns[\"4\"]: the same hardpoint as another entry");
    // Launcher hardpoints are not checked for repeats by the reader: both entries are read,
    // and the pilot check refuses the second launcher on one hardpoint.
    const json::Value torpedoes = json::Value::string("torpedo_launcher");
    const Read launchers = read_ship_of(
        test::object_of({{"launchers", test::object_of({{"2", launcher}, {"1", torpedoes}, {"2", torpedoes}})}}), ctx);
    ASSERT_TRUE(launchers.ok) << launchers.error;
    ASSERT_EQ(launchers.ship.launchers->size(), 3u);
    EXPECT_EQ((*launchers.ship.launchers)[0].hardpoint, 1);
    EXPECT_EQ((*launchers.ship.launchers)[1].hardpoint, 2);
    EXPECT_EQ((*launchers.ship.launchers)[1].kind, 50);
    EXPECT_EQ((*launchers.ship.launchers)[2].hardpoint, 2);
    EXPECT_EQ((*launchers.ship.launchers)[2].kind, 51);

    // "internal" takes one dispenser an entry.
    InitModContext with_dispenser = ctx;
    with_dispenser.mod_launcher_id = [](const std::string& key) { return key == "pack/flares" ? 140 : -1; };
    const json::Value flares = json::Value::string("pack/flares");
    const Read internal = read_ship_of(
        test::object_of({{"launchers", test::object_of({{"internal", flares}, {"internal", flares}})}}), with_dispenser);
    ASSERT_TRUE(internal.ok) << internal.error;
    ASSERT_EQ(internal.ship.launchers->size(), 2u);
    EXPECT_EQ((*internal.ship.launchers)[1].hardpoint, InitLauncher::kInternal);
    EXPECT_EQ((*internal.ship.launchers)[1].kind, 140);
    EXPECT_EQ((*internal.ship.launchers)[1].mod_key, "pack/flares");
}

TEST(InitShipReader, ReadsAWholeShip) {
    const InitModContext ctx = test::stock_init_context();
    const Read r = read_ship_text(R"({
        hull: "dazivazaz",
        guns: { "4": "laser", "0": "Mass Driver", "10": "pack/railgun" },
        launchers: { "3": "Torpedo Launcher", "2": "missile_launcher" },
        missiles: { "HS Missile": 4, torpedo: 2 },
        armour: null, shield: null, engine: "Engine Upgrade 3", ecm: "ECM Package 2", repair_droid: "Repair Droid",
        turrets: ["Top Turret"],
        afterburner: true, jump_drive: false,
        scanner: "Huvora AW Infinity",
        cargo: { "Food Dispensers": 3, "Grain": 1 },
    })", ctx);
    ASSERT_TRUE(r.ok) << r.error;
    const InitShip& s = r.ship;
    EXPECT_EQ(s.hull, H::dazivazaz);
    EXPECT_EQ(s.mod_hull_key, "");
    const std::vector<InitGun> guns{{0, 3, "", "Mass Driver"}, {4, 5, "", "laser"}, {10, -1, "pack/railgun", "pack/railgun"}};
    EXPECT_EQ(s.guns, guns);
    const std::vector<InitLauncher> launchers{{2, 50, "", "missile_launcher"}, {3, 51, "", "Torpedo Launcher"}};
    EXPECT_EQ(s.launchers, launchers);
    EXPECT_EQ(s.missiles->counts, (std::array<std::int32_t, 5>{2, 0, 4, 0, 0}));
    EXPECT_EQ(s.armour, -1);
    EXPECT_EQ(s.shield, 0);
    EXPECT_EQ(s.engine, 3);
    EXPECT_EQ(s.ecm, 2);
    EXPECT_EQ(s.repair_droid, 0);
    EXPECT_EQ(s.turrets, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(s.afterburner, true);
    EXPECT_EQ(s.jump_drive, false);
    EXPECT_FALSE(s.gun_cooler);
    EXPECT_EQ(s.scanner, std::optional<std::optional<InitScanner>>(InitScanner{1, 3}));
    EXPECT_EQ(s.cargo, (std::vector<InitCargo>{{9, 3}, {0, 1}}));
    EXPECT_TRUE(s.new_items.empty());

    const Read empty = read_ship_text("{scanner: null, guns: {}, cargo: {}}", ctx);
    ASSERT_TRUE(empty.ok);
    EXPECT_EQ(empty.ship.scanner, std::optional<std::optional<InitScanner>>(std::optional<InitScanner>()));
    EXPECT_EQ(empty.ship.guns, std::vector<InitGun>{});
    EXPECT_EQ(empty.ship.cargo, std::vector<InitCargo>{});
}

TEST(InitShipReader, ASectionOnlyValidatedResolvesNothing) {
    const InitModContext ctx = test::stock_init_context();
    const Read r = read_ship_of(test::json5_of(R"({guns: {"2": "fusion"}, launchers: {"2": "pack/rack"},
                                                  missiles: {"pack/flare": 3}, gun_cooler: true, turrets: ["pack/t"]})"),
                                ctx, false, false, false);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.ship.guns->front().gun, 8);
    EXPECT_EQ(r.ship.launchers, std::vector<InitLauncher>{});
    EXPECT_TRUE(r.ship.missiles->mod_rounds.empty());
    EXPECT_EQ(r.ship.turrets, (std::array<bool, 3>{}));
    const Read bad = read_ship_of(test::json5_of(R"({guns: {"2": "/x"}})"), ctx, false, false, false);
    EXPECT_EQ(bad.error, "tessarine.ship.guns[\"2\"]: expected \"<mod>/<key>\"");
}

TEST(InitShipReader, ModRoundsAndNewItems) {
    InitModContext ctx = test::stock_init_context();
    ctx.mod_round_id = [](const std::string& key) { return key == "pack/flare" ? 140 : key == "pack/df" ? 4 : -1; };
    ctx.new_items = {{"pack/aegis", ShipItemKind::shield, 2, {true, true, true, true}},
                     {"pack/tail", ShipItemKind::turret, 0, {true, true, true, true}}};
    const Read r = read_ship_text(R"({missiles: {"pack/flare": 7}, shield: "pack/aegis", turrets: ["pack/tail"]})", ctx);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.ship.missiles->mod_rounds, (std::vector<guns::OrdnanceHold::Entry>{{140, 7}}));
    EXPECT_EQ(r.ship.shield, 2);
    EXPECT_EQ(r.ship.turrets, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(r.ship.new_items, (std::vector<ShipLoadout::ModItemSlot>{{ItemBay::shield, "pack/aegis"},
                                                                        {ItemBay::tail_turret, "pack/tail"}}));

    EXPECT_EQ(read_ship_text(R"({missiles: {"pack/df": 1}})", ctx).error,
              "tessarine.ship.missiles.pack/df: the same missile as another entry");
    EXPECT_EQ(read_ship_text(R"({engine: "pack/aegis"})", ctx).error,
              "tessarine.ship.engine: \"pack/aegis\" is a new item of another kind (like \"Shield Generator 2\")");

    ctx.new_item_mode = 2;
    const Read noted = read_ship_text(R"({engine: "pack/aegis", afterburner: "pack/boost"})", ctx);
    ASSERT_TRUE(noted.ok) << noted.error;
    EXPECT_FALSE(noted.ship.engine);
    EXPECT_FALSE(noted.ship.afterburner);
    EXPECT_EQ(noted.notes,
              (std::vector<std::string>{
                  "tessarine.ship.engine: \"pack/aegis\" is a new item of another kind (like \"Shield Generator 2\"); "
                  "the hull comes without it",
                  "tessarine.ship.afterburner: no loaded items mod defines the new item \"pack/boost\" (a "
                  "shipstuff.json new_items entry); the hull comes without it"}));
}

TEST(InitShipReader, Fits) {
    test::GameStateGuard guard;
    const InitModContext ctx = test::stock_init_context();
    const Read scanner = read_ship_text(R"({wings: 1, cargo: {"Grain": 1}, scanner: null})", ctx, true);
    EXPECT_EQ(scanner.error, "tessarine.ship.cargo: not in a fit: the hold is the pilot's and moves with the pilot");
    EXPECT_EQ(read_ship_text(R"({scanner: "Veru Zo. Z"})", ctx, true).error,
              "tessarine.ship.scanner: not in a fit: the Software Booth sells the scanner");
    EXPECT_EQ(read_ship_text(R"({hull: "zaziz"})", ctx, true).error,
              "tessarine.ship.hull: not in a fit: the fit is the hull's own");

    const Read lenient = read_ship_of(test::json5_of(R"({launchers: {"2": "pack/rack"}, guns: {"2": "quennari"}})"),
                                      ctx, true, true);
    EXPECT_EQ(lenient.error, "tessarine.ship.guns[\"2\"]: the Quennari guns are story items and no hull is sold with one");
    const Read rack = read_ship_of(test::json5_of(R"({launchers: {"2": "pack/rack"}})"), ctx, true, true);
    ASSERT_TRUE(rack.ok);
    EXPECT_EQ(rack.ship.launchers, std::vector<InitLauncher>{});
    EXPECT_EQ(rack.notes, std::vector<std::string>{"tessarine.ship.launchers[\"2\"]: no loaded weapons mod defines the "
                                                   "launcher \"pack/rack\"; the hull comes without it"});

    test::register_hull(test::mod_hull_on(1, "pack/hauler"));
    const Read mod_hull = read_ship_text(R"({hull: "pack/hauler"})", ctx);
    ASSERT_TRUE(mod_hull.ok) << mod_hull.error;
    EXPECT_EQ(mod_hull.ship.hull, H::dazivazaz);
    EXPECT_EQ(mod_hull.ship.mod_hull_key, "pack/hauler");
}

TEST(InitModHelpers, WholeNumbersAndFlags) {
    const struct {
        const char* name;
        const char* json;
        const char* error;  // empty: read as 5
    } kCases[] = {
        {"whole", "5", ""},
        {"hexadecimal", "0x5", ""},
        {"a plus sign", "+5", ""},
        {"a fraction", "5.0", "x: expected a whole number"},
        {"an exponent", "1e3", "x: expected a whole number"},
        {"NaN", "NaN", "x: expected a whole number"},
        {"Infinity", "Infinity", "x: expected a whole number"},
        {"a string", "\"5\"", "x: expected a whole number"},
        {"a half", "2.5", "x: expected a whole number"},
        {"above the range", "300", "x: must be between 0 and 255"},
        {"beyond 64 bits", "99999999999999999999999", "x: must be between 0 and 255"},
        {"below the range", "-1", "x: must be between 0 and 255"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::int64_t out = -7;
        std::string error;
        const bool ok = read_int_in(test::json5_of(c.json), "x", 0, 255, out, error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(ok, *c.error == '\0');
        EXPECT_EQ(out, ok ? 5 : -7);
    }
    bool flag = false;
    std::string error;
    EXPECT_FALSE(read_bool(test::json5_of("1"), "f", flag, error));
    EXPECT_EQ(error, "f: expected true or false");
    EXPECT_TRUE(read_bool(test::json5_of("true"), "f", flag, error));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(expect_object(test::json5_of("[]"), "o", error));
    EXPECT_EQ(error, "o: expected an object { ... }");
}

TEST(InitModHelpers, LabelFor) {
    EXPECT_EQ(label_for(ShipItemKind::turret, 0), "Tail Turret");
    EXPECT_EQ(label_for(ShipItemKind::gun, 5), "Laser");
    EXPECT_EQ(label_for(ShipItemKind::gun, 99), "");
    EXPECT_EQ(list_text({}), "none");
}

}  // namespace
}  // namespace voidhaul::game::init_mods
