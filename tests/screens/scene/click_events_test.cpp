#include "screens/scene/click_events.h"

#include <gtest/gtest.h>

#include "game/fitting/hull_profile.h"
#include "game/npc_hull_test_support.h"
#include "game/universe/base_dock.h"
#include "game/universe/mod_base.h"
#include "game/universe/mod_base_fixtures.h"
#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"
#include "screens/scene_click_fixture.h"
#include "screens/mfd/weapons_geometry.h"
#include "support/experience_mode.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

using test::mouse_press;
using test::rect_region;
using Calls = std::vector<std::string>;

constexpr std::uint16_t kCtrl = 0x0040;
constexpr std::int32_t kFlightScreen = 10;

using test::ExperienceMode;

void click(test::SceneClicks& s, float x, float y, std::uint16_t mods = 0, std::uint32_t which = 0) {
    handle_scene_click(s.context(), mouse_press(x, y, 1, which), mods, 5000);
}

TEST(SceneClicks, TheFirstRegionThatTakesTheClickWins) {
    const struct {
        const char* name;
        bool first_active;
        std::uint16_t mods;
        Calls calls;
    } kCases[] = {
        {"the earlier region wins", true, 0, {"script first", "navigate first"}},
        {"an inactive region lets the later one take it", false, 0, {"script second", "navigate second"}},
        {"Ctrl takes the inactive region, which does nothing", false, kCtrl, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::SceneClicks s;
        s.screens[0].regions = {rect_region(0, 0, 100, 100, 0, "first", c.first_active),
                                rect_region(50, 50, 100, 100, 0, "second")};
        click(s, 60, 60, c.mods);
        EXPECT_EQ(s.calls, c.calls);
    }
}

// A region the screen switched off and Ctrl alone made hittable buys, accepts or launches
// nothing: no handler beyond the portrait shortcut is reached.
TEST(SceneClicks, ACtrlTakenRegionBypassesNoRule) {
    const struct {
        const char* name;
        std::int32_t screen;
        std::int32_t action;
    } kCases[] = {
        {"launch", 0, 7},
        {"hull purchase", 0, 47},
        {"mod ship dealer", 0, 48},
        {"dealer purchase", 1, 12},
        {"guild board accept", 3, 5},
        {"midgame link", 8, 46},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::SceneClicks s;
        s.session.flown_ship.hull = savegame::HullClass::dozeva;
        s.current_screen = c.screen;
        ClickRegion region = rect_region(0, 0, 100, 100, c.action, "off", false);
        region.parameter = kFlightScreen;
        s.screens[static_cast<std::size_t>(c.screen)].regions = {region};
        stand_ins::clear();
        click(s, 10, 10, kCtrl);
        EXPECT_TRUE(s.calls.empty());
        EXPECT_EQ(s.current_screen, c.screen);
        EXPECT_EQ(s.world.player, nullptr);
        EXPECT_TRUE(stand_ins::calls().empty());
    }
}

TEST(SceneClicks, CtrlOnAnActiveRegionRunsItsActionButNoScript) {
    test::SceneClicks s;
    s.click_script_takes = true;
    ClickRegion region = rect_region(0, 0, 100, 100, 47, "hull");
    region.parameter = 2;
    s.screens[0].regions = {region};
    click(s, 10, 10, kCtrl);
    EXPECT_EQ(s.calls, Calls{"buy hull 2"});

    // A conversation or a running click script keeps the purchase back.
    s.calls.clear();
    s.conversation = true;
    click(s, 10, 10, kCtrl);
    EXPECT_TRUE(s.calls.empty());
}

TEST(SceneClicks, ScreenHandlersGetTheClickOnTheirScreen) {
    test::SceneClicks s;
    s.current_screen = s.vendor_screen;
    s.screens[1].regions = {rect_region(0, 0, 100, 100, 12, "buy")};
    stand_ins::clear();
    click(s, 10, 10);
    EXPECT_EQ(stand_ins::count(stand_ins::with_subject("screens::vendor_handle_click", &s.vendor)), 1u);
}

TEST(SceneClicks, APendingSpriteClickBlocksEveryClick) {
    test::SceneClicks s;
    s.pending.pending = true;
    s.screens[0].regions = {rect_region(0, 0, 100, 100, 0, "door")};
    click(s, 10, 10);
    click(s, 10, 10, kCtrl);
    EXPECT_TRUE(s.calls.empty());
}

TEST(SceneClicks, ASpriteAnimatedRegionWaitsForItsAnimationUnlessTheClickWasSynthesised) {
    for (const bool synthesised : {false, true}) {
        SCOPED_TRACE(synthesised);
        test::SceneClicks s;
        s.screens[0].regions = {rect_region(0, 0, 100, 100, 0, "lift")};
        GpuAnimatedSprite sprite;
        sprite.name = "lift";
        sprite.kind = 5;
        sprite.clickable = true;
        sprite.frames.resize(1);
        s.screens[0].sprites = {GpuAnimatedSprite{}, sprite};
        click(s, 10, 10, 0, synthesised ? kSynthesizedClickMouseId : 0);
        if (synthesised) {
            EXPECT_FALSE(s.pending.pending);
            EXPECT_EQ(s.calls, (Calls{"script lift", "navigate lift"}));
        } else {
            EXPECT_TRUE(s.pending.pending);
            EXPECT_EQ(s.pending.sprite, 1u);
            EXPECT_EQ(s.pending.started_ns, 5000u);
            EXPECT_EQ(s.pending.region.label, "lift");
            EXPECT_TRUE(s.calls.empty());
        }
    }
}

TEST(SceneClicks, CtrlOpensTheTalkRegionsPortraitPreview) {
    const struct {
        const char* name;
        std::string caption;
        std::int32_t screen;
    } kCases[] = {
        {"the guild master", "Talk to Guild Master", 11},
        {"another 20-character caption", "Talk to Guild Mister", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::SceneClicks s;
        s.portraits = {{"merchguy", 11}};
        ClickRegion talk = rect_region(0, 0, 100, 100, 51, "talk");
        talk.caption = c.caption;
        s.screens[0].regions = {talk};
        click(s, 10, 10, kCtrl);
        EXPECT_EQ(s.current_screen, c.screen);
        EXPECT_EQ(s.history.size(), c.screen == 0 ? 0u : 1u);
    }
}

TEST(SceneClicks, ClicksOffThePictureDoNothing) {
    test::SceneClicks s;
    s.screens[0].regions = {rect_region(300, 0, 20, 200, 0, "edge")};
    click(s, 320.5f, 10);
    EXPECT_TRUE(s.calls.empty());
    click(s, 320.0f, 10);  // u = 1.0
    EXPECT_EQ(s.calls, (Calls{"script edge", "navigate edge"}));
}

void add_wingman(game::PlayerSession& session, std::uint32_t id, const std::string& name) {
    game::HiredPilot pilot;
    pilot.id = id;
    pilot.callsign = name;
    pilot.ship_instance = 10 + id;
    session.hired_pilots.push_back(pilot);
    game::ParkedShip ship;
    ship.loadout.id = static_cast<std::int32_t>(10 + id);
    ship.loadout.hull = savegame::HullClass::dozeva;
    ship.base = session.base;
    session.parked_ships.push_back(ship);
}

TEST(SceneLaunch, ThreeWingmenWithCreditsForTwo) {
    const ExperienceMode mode(1);
    test::SceneClicks s;
    s.session.flown_ship.hull = savegame::HullClass::dozeva;
    s.session.base = 3;
    s.session.credits = 2500;
    add_wingman(s.session, 1, "Alpha");
    add_wingman(s.session, 2, "Bravo");
    add_wingman(s.session, 3, "Charlie");
    ClickRegion launch = rect_region(0, 0, 100, 100, 7, "launch");
    launch.parameter = kFlightScreen;
    s.screens[0].regions = {launch};
    test::LogCapture log;
    click(s, 10, 10);

    EXPECT_EQ(s.session.credits, 500u);
    ASSERT_EQ(s.owned.ships.size(), 2u);
    EXPECT_EQ(s.owned.ships[0].pilot_id, 1u);
    EXPECT_EQ(s.owned.ships[1].pilot_id, 2u);
    const auto logged = [&log](const char* severity, const std::string& text) {
        for (const std::string& line : log.lines())
            if (line.find(severity) != std::string::npos && line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("INFO", "launch: wingman Alpha flies ship 11 as object 100, sortie fee 1000 credits, "
                               "pilot now holds 500"));
    EXPECT_TRUE(logged("INFO", "launch: wingman Bravo flies ship 12 as object 101, sortie fee 1000 credits, "
                               "pilot now holds 500"));
    EXPECT_TRUE(
        logged("WARNING", "launch: wingman Charlie stays at the base: the 1000-credit sortie fee could not be paid"));
    EXPECT_EQ(s.current_screen, kFlightScreen);
    // The flown ship and the two that fly with it are kept for the next landing's service.
    ASSERT_EQ(s.session.launch_loadouts.size(), 3u);
    EXPECT_EQ(s.session.launch_loadouts[1].id, 11);
    EXPECT_EQ(s.session.launch_loadouts[2].id, 12);
    ASSERT_NE(s.world.player, nullptr);
    EXPECT_EQ(s.landing_requested, 0);
    EXPECT_EQ(s.charge_up_reported, 0);
    EXPECT_EQ(s.multiplayer, 0);
    EXPECT_EQ(s.calls, (Calls{"script launch", "leave interior", "return ships launch", "connect", "rebuild bodies",
                              "enter system", "midgame GFMIDGAM.IFF 1 2"}));
}

TEST(SceneLaunch, AModBaseLaunchStartsAboveItsDock) {
    test::ModBaseWorld w;
    ASSERT_TRUE(w.add(test::base_nav("Port", 3, 1000, "port")));
    test::SceneClicks s;
    s.jumps = &w.registry;
    s.session.flown_ship.hull = savegame::HullClass::dozeva;
    s.session.mod_base = "Rim/Built#port";
    ClickRegion launch = rect_region(0, 0, 100, 100, 7, "launch");
    launch.parameter = kFlightScreen;
    s.screens[0].regions = {launch};
    click(s, 10, 10);

    const std::optional<game::ModBase> base = game::resolve_mod_base(w.registry, "Rim/Built#port");
    ASSERT_TRUE(base);
    const sim::Vector3 dock = game::mod_base_dock_position(base->nav_point);
    ASSERT_NE(s.world.player, nullptr);
    EXPECT_FLOAT_EQ(s.world.player->position.x, dock.x);
    EXPECT_FLOAT_EQ(s.world.player->position.y, dock.y + 7000.0f);
    EXPECT_FLOAT_EQ(s.world.player->position.z, dock.z);
    ASSERT_TRUE(s.flight.launch_base_position);
    EXPECT_FLOAT_EQ(s.flight.launch_base_position->y, dock.y);
    EXPECT_EQ(s.flight.current_system, std::optional<std::uint8_t>(test::ModBaseWorld::kBuilt));
}

TEST(SceneLaunch, TheFlightTakesTheEnginesEnergyPool) {
    for (const bool with_generators : {true, false}) {
        SCOPED_TRACE(with_generators);
        test::SceneClicks s;
        s.session.flown_ship.hull = savegame::HullClass::dozeva;
        s.session.flown_ship.engine_level = 1;  // two of generator 1, one each of 4 and 5
        if (with_generators) {
            energy::GeneratorComponent main;
            main.id = 1;
            main.capacity = 100;
            main.recharge = 4030;
            s.generators = {main};
        }
        ClickRegion launch = rect_region(0, 0, 100, 100, 7, "launch");
        launch.parameter = kFlightScreen;
        s.screens[0].regions = {launch};
        test::LogCapture log;
        click(s, 10, 10);
        EXPECT_FLOAT_EQ(s.flight.energy_pool_capacity, with_generators ? 200.0f : 0.0f);
        EXPECT_EQ(log.contains("no energy pool: ENERGY.IFF is missing or names none of the ship's generators"),
                  !with_generators);
        EXPECT_EQ(s.current_screen, kFlightScreen);  // the launch goes on
    }
}

TEST(SceneLaunch, TheKeptViewReturnsOutsideClassicOnly) {
    for (const int experience : {0, 1}) {
        SCOPED_TRACE(experience);
        const ExperienceMode mode(experience);
        test::SceneClicks s;
        s.session.flown_ship.hull = savegame::HullClass::dozeva;
        s.session.view_at_launch.cockpit_view = 1;
        s.session.view_at_launch.camera_view = 1;
        ClickRegion launch = rect_region(0, 0, 100, 100, 7, "launch");
        launch.parameter = kFlightScreen;
        s.screens[0].regions = {launch};
        click(s, 10, 10);
        EXPECT_EQ(s.flight.cockpit_hidden, experience != 0 ? 1 : 0);
        EXPECT_EQ(s.flight.chase_hud_shown, experience != 0 ? 1 : 0);
    }
}

TEST(SceneLaunch, TheFlightTakesTheShipsEquipment) {
    for (const bool fitted : {true, false}) {
        SCOPED_TRACE(fitted);
        test::SceneClicks s;
        s.session.flown_ship.hull = savegame::HullClass::dozeva;
        s.session.flown_ship.afterburner = fitted;
        s.session.flown_ship.jump_drive = fitted;
        s.session.flown_ship.jump_fuel = 3;
        ClickRegion launch = rect_region(0, 0, 100, 100, 7, "launch");
        launch.parameter = kFlightScreen;
        s.screens[0].regions = {launch};
        click(s, 10, 10);
        EXPECT_EQ(s.flight.afterburner_fitted, fitted ? 1 : 0);
        EXPECT_EQ(s.flight.jump_drive_fitted, fitted ? 1 : 0);
        EXPECT_EQ(s.flight.jump_fuel, 3);
    }
}

TEST(SceneLaunch, TheHullsSkeletonGivesTheHardpoints) {
    test::SceneClicks s;
    s.session.flown_ship.hull = savegame::HullClass::dozeva;
    skeleton::Entry entry;
    entry.present = true;
    entry.gun_hardpoints.resize(2);
    entry.launcher_hardpoints.resize(1);
    s.skeletons = {entry};  // the fixture's hull uses skeleton 0
    ClickRegion launch = rect_region(0, 0, 100, 100, 7, "launch");
    launch.parameter = kFlightScreen;
    s.screens[0].regions = {launch};
    click(s, 10, 10);
    EXPECT_EQ(s.flight.fire_state.gun_hardpoints.size(), 2u);
    EXPECT_EQ(s.flight.fire_state.launcher_hardpoints.size(), 1u);
    EXPECT_EQ(s.flight.weapons_mfd_points,
              weapons_mfd_for_flown_hull(*game::hull_profile(savegame::HullClass::dozeva), &s.skeletons[0], nullptr)
                  .points);
}

TEST(SceneLaunch, TheHullsDefenceComesFromItsAppearanceAndTheSessionsArmour) {
    test::SceneClicks s;
    s.session.flown_ship.hull = savegame::HullClass::dozeva;
    s.session.flown_ship.armor = 1;
    s.session.flown_ship.armor_current = std::array<float, 4>{100, 200, 300, 400};
    game::testing::HullArchive archive;
    archive.appearance(game::hull_profile(savegame::HullClass::dozeva)->appearance, 37, 33);
    archive.build();
    s.archive_bytes = archive.image;
    s.archive_entries = archive.entries;
    ClickRegion launch = rect_region(0, 0, 100, 100, 7, "launch");
    launch.parameter = kFlightScreen;
    s.screens[0].regions = {launch};
    click(s, 10, 10);
    EXPECT_FLOAT_EQ(s.flight.ship_radius, 33.0f);
    const float full = savegame::armor_facing_value(savegame::ArmorType::tungsten);
    EXPECT_EQ(s.flight.shields.armour_capacity, (std::array<float, 4>{full, full, full, full}));
    EXPECT_EQ(s.flight.shields.armour, (std::array<float, 4>{100, 200, 300, 400}));
}

TEST(SceneLaunch, AHullWithoutAProfileIsRefused) {
    test::SceneClicks s;
    ClickRegion launch = rect_region(0, 0, 100, 100, 7, "launch");
    launch.parameter = kFlightScreen;
    s.screens[0].regions = {launch};
    test::LogCapture log;
    click(s, 10, 10);
    EXPECT_TRUE(log.contains("launch refused: the ship's hull 0 has no hull profile"));
    EXPECT_EQ(s.current_screen, 0);
    EXPECT_EQ(s.world.player, nullptr);
    EXPECT_EQ(s.calls, Calls{"script launch"});
}

TEST(SceneClicks, AnEmptyCallbackIsAProgrammingError) {
    test::SceneClicks s;
    s.screens[0].regions = {rect_region(0, 0, 100, 100, 0, "door")};
    SceneClickContext context = s.context();
    context.begin_navigation = nullptr;
    EXPECT_THROW(handle_scene_click(context, mouse_press(10, 10), 0, 0), std::bad_function_call);
    // The named optional ones are skipped when empty.
    SceneClickContext dealer = s.context();
    dealer.open_ship_dealer_list = nullptr;
    s.screens[0].regions = {rect_region(0, 0, 100, 100, 48, "dealer")};
    EXPECT_NO_THROW(handle_scene_click(dealer, mouse_press(10, 10), 0, 0));
}

}  // namespace
}  // namespace voidhaul::screens
