#include <gtest/gtest.h>

#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_hull.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/session/player_session.h"
#include "game/session/ship_loadout.h"

namespace voidhaul::game {
namespace {

using H = savegame::HullClass;
using Launchers = std::vector<savegame::LauncherMount>;
using Guns = std::vector<savegame::GunMount>;

ModLauncher launcher(std::string key, std::uint8_t id, std::uint8_t alias, bool dispenser = false) {
    ModLauncher l;
    l.key = std::move(key);
    l.id = id;
    l.alias = alias;
    l.family = dispenser ? "decoy" : "missile";
    l.dispenser = dispenser;
    return l;
}

void register_launchers() {
    ModOrdnanceRegistry registry;
    registry.launchers = {launcher("m/rack", 130, 50), launcher("m/flares", 131, 0, true),
                          launcher("m/bomb", 132, 51)};
    ModOrdnance mine;
    mine.key = "m/mine";
    mine.id = 140;
    mine.family = "mine";
    registry.ordnance = {mine};
    set_mod_ordnance_registry(registry);
}

TEST(ModOrdnanceLookups, StockAnswersWithAnEmptyRegistry) {
    const struct {
        int in, out;
    } kAmmo[] = {{0, 1}, {1, 4}, {2, 2}, {3, 5}, {4, 3}, {5, -1}, {127, -1}, {255, -1}, {-1, -1}, {128, 128}, {254, 254}};
    for (const auto& c : kAmmo) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ammo_param_ordnance_id(c.in), c.out);
    }
    EXPECT_EQ(launcher_family_of(50), "missile");
    EXPECT_EQ(launcher_family_of(51), "torpedo");
    EXPECT_EQ(launcher_family_of(52), "");
    EXPECT_EQ(launcher_family_of(130), "");
    EXPECT_EQ(ordnance_family_of(1), "torpedo");
    for (int id : {2, 3, 4, 5}) EXPECT_EQ(ordnance_family_of(id), "missile") << id;
    EXPECT_EQ(ordnance_family_of(0), "");
    EXPECT_EQ(ordnance_family_of(140), "");
    EXPECT_EQ(launcher_alias_slot_id(50), 50);
    EXPECT_EQ(launcher_alias_slot_id(127), 127);
    EXPECT_EQ(launcher_alias_slot_id(130), -1);
    EXPECT_EQ(dispenser_of(60), nullptr);
    EXPECT_FALSE(mod_ordnance_in_effect());
    EXPECT_TRUE(mod_ordnance_registry().launchers.empty());
    EXPECT_TRUE(mod_gun_registry().guns.empty());
}

TEST(ModOrdnanceLookups, RegisteredLaunchersAndRounds) {
    test::GameStateGuard guard;
    register_launchers();
    EXPECT_EQ(launcher_family_of(130), "missile");
    EXPECT_EQ(launcher_family_of(131), "decoy");
    EXPECT_EQ(launcher_alias_slot_id(132), 51);
    EXPECT_EQ(ordnance_family_of(140), "mine");
    EXPECT_EQ(dispenser_of(130), nullptr);
    ASSERT_NE(dispenser_of(131), nullptr);
    EXPECT_EQ(dispenser_of(131)->key, "m/flares");
    EXPECT_EQ(mod_ordnance_registry().launcher_by_key("m/bomb")->id, 132);
    EXPECT_EQ(mod_ordnance_registry().by_key("m/mine")->id, 140);
    EXPECT_EQ(mod_ordnance_registry().by_id(141), nullptr);
}

TEST(ModLaunchers, OrderDispensersLast) {
    test::GameStateGuard guard;
    register_launchers();
    ShipLoadout s;
    s.launchers = {{131, 255, 0}, {50, 1, 0}, {131, 3, 0}, {130, 4, 0}};
    order_dispensers_last(s);
    EXPECT_EQ(s.launchers, (Launchers{{50, 1, 0}, {130, 4, 0}, {131, 255, 0}, {131, 3, 0}}));
}

TEST(ModLaunchers, NoteMountedReplacesTheHardpointsRecord) {
    test::GameStateGuard guard;
    register_launchers();
    ShipLoadout s;
    s.mod_launchers = {{2, "m/old"}, {3, "m/keep"}, {2, "m/older"}};
    note_launcher_mounted(s, 2, 130);
    EXPECT_EQ(s.mod_launchers, (std::vector<ShipLoadout::ModLauncherSlot>{{3, "m/keep"}, {2, "m/rack"}}));
    note_launcher_mounted(s, 2, 50);
    EXPECT_EQ(s.mod_launchers, (std::vector<ShipLoadout::ModLauncherSlot>{{3, "m/keep"}}));
}

TEST(ModLaunchers, Sync) {
    test::GameStateGuard guard;
    register_launchers();
    ShipLoadout s;
    s.launchers = {{130, 1, 0}, {131, 255, 0}, {200, 2, 0}};
    s.mod_launchers = {{1, "m/rack"}, {255, "m/flares"}};
    EXPECT_TRUE(sync_mod_launchers(s, false));
    EXPECT_EQ(s.launchers, (Launchers{{50, 1, 0}, {131, 255, 0}, {50, 2, 0}}));  // a dispenser keeps its id
    EXPECT_EQ(s.mod_launchers, (std::vector<ShipLoadout::ModLauncherSlot>{{1, "m/rack"}, {255, "m/flares"}}));
    EXPECT_FALSE(sync_mod_launchers(s, false));
    EXPECT_TRUE(sync_mod_launchers(s, true));
    EXPECT_EQ(s.launchers[0].type, 130);

    ShipLoadout stray;
    stray.launchers = {{132, 4, 0}, {51, 5, 0}};
    stray.mod_launchers = {{5, "m/gone"}, {4, "m/rack"}};  // unknown key; a mount of another launcher
    EXPECT_TRUE(sync_mod_launchers(stray, true));
    EXPECT_EQ(stray.launchers, (Launchers{{132, 4, 0}, {51, 5, 0}}));
    EXPECT_EQ(stray.mod_launchers, (std::vector<ShipLoadout::ModLauncherSlot>{{4, "m/bomb"}}));
}

TEST(ModGuns, NoteAndSync) {
    test::GameStateGuard guard;
    ModGunRegistry registry;
    ModGun rail;
    rail.key = "m/rail";
    rail.type = 128;
    rail.alias = 3;
    registry.guns = {rail};
    set_mod_gun_registry(registry);
    EXPECT_EQ(mod_gun_registry().by_type(127), nullptr);
    EXPECT_EQ(mod_gun_registry().by_type(129), nullptr);
    EXPECT_EQ(mod_gun_registry().by_key("m/rail"), &mod_gun_registry().guns[0]);

    ShipLoadout s;
    s.guns = {{128, 2, 0}, {130, 3, 0}, {3, 4, 0}};
    note_gun_mounted(s, 2, 128);
    EXPECT_EQ(s.mod_guns, (std::vector<ShipLoadout::ModGunSlot>{{2, "m/rail"}}));
    s.mod_guns.push_back({2, "m/rail"});  // a second record of one hardpoint
    s.mod_guns.push_back({4, "m/rail"});  // a record on the alias
    EXPECT_TRUE(sync_mod_guns(s, false));
    EXPECT_EQ(s.guns, (Guns{{3, 2, 0}, {0, 3, 0}, {3, 4, 0}}));
    EXPECT_EQ(s.mod_guns, (std::vector<ShipLoadout::ModGunSlot>{{2, "m/rail"}, {4, "m/rail"}}));
    EXPECT_TRUE(sync_mod_guns(s, true));
    EXPECT_EQ(s.guns, (Guns{{128, 2, 0}, {0, 3, 0}, {128, 4, 0}}));
    EXPECT_FALSE(sync_mod_guns(s, true));

    set_mod_gun_registry({});  // the mod is gone: the records go, the mounts keep their type
    EXPECT_TRUE(sync_mod_guns(s, true));
    EXPECT_TRUE(s.mod_guns.empty());
    EXPECT_EQ(s.guns, (Guns{{0, 2, 0}, {0, 3, 0}, {0, 4, 0}}));
}

TEST(ModGuns, SessionSyncCoversEveryShip) {
    test::GameStateGuard guard;
    PlayerSession session;
    session.flown_ship.guns = {{5, 2, 0}};
    ParkedShip parked;
    parked.loadout.guns = {{200, 1, 0}};
    parked.loadout.launchers = {{150, 1, 0}};
    session.parked_ships = {parked, parked};
    EXPECT_TRUE(sync_session_mod_guns(session, true));
    EXPECT_EQ(session.parked_ships[1].loadout.guns[0].type, 0);
    EXPECT_FALSE(sync_session_mod_guns(session, true));
    EXPECT_TRUE(sync_session_mod_launchers(session, true));
    EXPECT_EQ(session.parked_ships[1].loadout.launchers[0].type, 50);
    EXPECT_FALSE(sync_session_mod_launchers(session, false));
}

TEST(SetShipHull, ClassKeyAndHold) {
    test::GameStateGuard guard;
    HullProfile barge = test::mod_hull_on(2, "m/barge");
    barge.cargo_capacity = 43690;
    test::register_hull(barge);
    HullProfile over = test::override_of(3);
    over.cargo_capacity = 80;
    const struct {
        const char* name;
        const HullProfile* profile;
        bool expansion;
        H hull;
        const char* key;
        std::uint16_t hold;
    } kCases[] = {
        {"Dozeva", hull_profile(H::dozeva), false, H::dozeva, "", 100},
        {"Dozeva expanded", hull_profile(H::dozeva), true, H::dozeva, "", 150},
        {"mod hull expanded", mod_hull_profile("m/barge"), true, H::zadave, "m/barge", 65535},
        {"override stores its stock hull", &over, true, H::zaziz, "", 75},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShipLoadout s;
        s.mod_hull_key = "m/stale";
        set_ship_hull(s, *c.profile, c.expansion);
        EXPECT_EQ(s.hull, c.hull);
        EXPECT_EQ(s.mod_hull_key, c.key);
        EXPECT_EQ(s.cargo_capacity, c.hold);
    }
}

}  // namespace
}  // namespace voidhaul::game
