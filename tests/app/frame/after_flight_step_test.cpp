// The after-flight step: what flight leaves in the session, the chosen comm lines, the
// landing, and the timed ends of the death, fly-by and jump sequences.
#include "app/frame/after_flight_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/npc/ship.h"
#include "support/fake_mixer.h"

namespace voidhaul::app {
namespace {

// A fake multiplayer game client: records what would go to the server.
struct FakeGameClient {
    SessionLink link;
    std::vector<game::netmsg::CommSendRequest> comm_lines;
    std::vector<std::pair<int, int>> landings;
    int charge_up_reports = 0;
    std::map<std::uint32_t, std::uint32_t> server_ids{{21, 9001}};
    FakeGameClient() {
        link.state = 3;
        link.server_ids = &server_ids;
        link.send_comm_line = [this](const game::netmsg::CommSendRequest& r) { comm_lines.push_back(r); };
        link.request_landing = [this](std::uint8_t code, std::uint8_t alias) { landings.emplace_back(code, alias); };
        link.report_jump_charge_up_complete = [this] { ++charge_up_reports; };
    }
};

struct Rig {
    screens::FlightState flight;
    sim::World world;
    game::PlayerSession session;
    bool death = false, flyby = false, jump = false, charge_up_reported = false, landing_requested = false;
    bool in_flight = true;
    std::vector<std::string> calls;
    AfterFlightContext c{flight, world, session, FlightSequences{death, flyby, jump}};
    Rig() {
        world.player = &world.add(std::make_unique<sim::GameObject>());
        flight.shields.armour = {50, 60, 70, 80};
        flight.shields.armour_capacity = {100, 100, 100, 100};
        c.sequences.jump_charge_up_reported = &charge_up_reported;
        c.landing_requested = &landing_requested;
        const auto note = [this](const char* name) { return [this, name] { calls.emplace_back(name); }; };
        c.hooks.in_flight = [this] { return in_flight; };
        c.hooks.rebuild_mfds = [this](std::uint64_t) { calls.emplace_back("mfds"); };
        c.hooks.give_wing_orders = note("wing orders");
        c.hooks.service_piracy = note("piracy");
        c.hooks.service_refuel = note("refuel");
        c.hooks.landing_cutscene = note("landing cutscene");
        c.hooks.landing_target = [] { return std::optional<LandingTarget>(LandingTarget{12, 3}); };
        c.hooks.dismiss_death = note("dismiss death");
        c.hooks.dismiss_flyby = note("dismiss flyby");
        c.hooks.begin_jump_midgame = [this] {
            calls.emplace_back("jump midgame");
            return false;
        };
        c.hooks.complete_jump_transition = note("complete jump");
    }
    bool called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }
};

TEST(AfterFlightStep, ArmourIsCarriedOnlyWithEveryFacingArmoured) {
    struct Case {
        const char* name;
        std::array<float, 4> maxima;
        bool killed;
        bool carried;
    };
    const Case cases[] = {
        {"all four armoured", {100, 100, 100, 100}, false, true},
        {"a facing without armour", {0, 100, 100, 100}, false, false},
        {"the player was killed", {100, 100, 100, 100}, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        r.flight.shields.armour_capacity = k.maxima;
        r.flight.shields.shield_damage_percent = 12.5f;
        r.flight.player_killed = k.killed ? 1 : 0;
        r.flight.equipment_condition.mobility.damage[0] = 40;
        run_after_flight_step(r.c);
        EXPECT_EQ(r.session.flown_ship.armor_current.has_value(), k.carried);
        EXPECT_EQ(r.session.flown_ship.shield_generator_damage_pct, k.carried ? 12.5f : 0.0f);
        // The equipment's wear goes with the armour.
        EXPECT_EQ(r.session.flown_ship.drive_damage_pct[0], k.carried ? 40.0f : 0.0f);
    }
}

TEST(AfterFlightStep, ArmourIsScaledToTheFittedArmourOverTheStockMaxima) {
    struct Case {
        const char* name;
        std::int32_t armour_type;
        bool stock_known;
        std::array<float, 4> expected;
    };
    const Case cases[] = {
        {"tungsten over stock 100", 1, true, {250, 300, 70, 400}},
        {"a type of 3 or more stays unscaled", 3, true, {50, 60, 70, 80}},
        {"no armour fitted", -1, true, {50, 60, 70, 80}},
        {"stock maxima unknown", 1, false, {50, 60, 70, 80}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        r.session.flown_ship.armor = k.armour_type;
        if (k.stock_known) r.c.stock_armour_maxima = std::array<float, 4>{100, 100, 0, 100};
        run_after_flight_step(r.c);
        ASSERT_TRUE(r.session.flown_ship.armor_current.has_value());
        EXPECT_EQ(*r.session.flown_ship.armor_current, k.expected);
    }
}

TEST(AfterFlightStep, AMultiplayerSessionNeverStoresTheEquipmentCondition) {
    Rig r;
    FakeGameClient client;
    r.c.link = &client.link;
    r.flight.local_ship_damage = 0;
    r.flight.equipment_condition.mobility.damage[3] = 70;
    r.flight.equipment_condition.generators.resize(2);
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.session.flown_ship.armor_current.has_value());
    EXPECT_EQ(r.session.flown_ship.drive_damage_pct[3], 0.0f);
    EXPECT_TRUE(r.session.flown_ship.generator_damage_pct.empty());
}

TEST(AfterFlightStep, WeaponSwitchesViewAndShieldLevelAreRemembered) {
    Rig r;
    r.flight.gun_toggles = {1, 0, 1, 0, 1, 1, 1, 1};
    r.flight.selected_ordnance = 2;
    r.flight.itts_on = 1;
    r.flight.chase_hud_shown = true;
    r.flight.generic_hud_chosen = true;
    r.flight.cockpit_choice.generic_hud_on = true;
    r.flight.shields.has_shield = 1;
    r.flight.shields.shield_levels = 3;
    r.flight.shields.shield_level = 7;
    run_after_flight_step(r.c);
    const game::RememberedWeaponState& w = r.session.remembered_weapons;
    EXPECT_TRUE(w.captured);
    EXPECT_EQ(w.gun_switches, (std::array<bool, 8>{true, false, true, false, true, true, true, true}));
    EXPECT_EQ(w.selected_ordnance, 2);
    EXPECT_TRUE(w.extra_switch);
    EXPECT_EQ(r.session.view_at_launch.camera_view, 1);
    EXPECT_EQ(r.session.view_at_launch.generic_hud, 1);
    EXPECT_TRUE(r.session.hud_choice_recorded);
    EXPECT_EQ(r.session.flown_ship.shield_level, 3);  // clamped to the levels

    Rig broken;
    broken.flight.shields.has_shield = 1;
    broken.flight.shields.shield_levels = 3;
    broken.flight.shields.shield_damage_percent = 100.0f;
    run_after_flight_step(broken.c);
    EXPECT_FALSE(broken.session.flown_ship.shield_level.has_value());
}

TEST(AfterFlightStep, OffTheFlightScreenTheSessionIsLeftAlone) {
    Rig r;
    r.in_flight = false;
    r.flight.sim_step_due = 1;
    run_after_flight_step(r.c);
    EXPECT_FALSE(r.session.remembered_weapons.captured);
    EXPECT_FALSE(r.session.flown_ship.armor_current.has_value());
    EXPECT_FALSE(r.called("mfds"));
    EXPECT_FALSE(r.called("piracy"));
    EXPECT_TRUE(r.called("refuel"));  // on every screen
}

TEST(AfterFlightStep, MfdsAreRebuiltOnSimulationTicksOnly) {
    Rig r;
    run_after_flight_step(r.c);
    EXPECT_FALSE(r.called("mfds"));
    r.flight.sim_step_due = 1;
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.called("mfds"));
}

TEST(AfterFlightStep, TheFlybyEndsAfter4Point09765625Seconds) {
    const std::uint64_t start = 10'000'000'000;
    EXPECT_FALSE(flyby_due(start + 4'097'000'000, start));
    EXPECT_FALSE(flyby_due(start + 4'097'656'249, start));
    EXPECT_TRUE(flyby_due(start + 4'097'656'250, start));
    EXPECT_TRUE(flyby_due(start + 4'097'700'000, start));

    Rig r;
    r.flyby = true;
    r.c.sequences.flyby_start_ns = start;
    r.c.now_ns = start + 4'097'000'000;
    run_after_flight_step(r.c);
    EXPECT_FALSE(r.called("dismiss flyby"));
    r.c.now_ns = start + 4'097'700'000;
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.called("dismiss flyby"));
}

TEST(AfterFlightStep, TheDeathSequenceEndsAfterItsDuration) {
    Rig r;
    r.death = true;
    r.c.sequences.death_start_ns = 1'000;
    r.c.now_ns = 1'000'000'000;
    run_after_flight_step(r.c);
    EXPECT_FALSE(r.called("dismiss death"));  // no duration: no timed end
    r.c.sequences.death_duration_ns = 999'999'001;
    run_after_flight_step(r.c);
    EXPECT_FALSE(r.called("dismiss death"));
    r.c.sequences.death_duration_ns = 999'999'000;
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.called("dismiss death"));
}

TEST(AfterFlightStep, TheJumpEndsIntoItsMidgameOrCompletesAtOnce) {
    Rig r;
    FakeGameClient client;
    client.link.hyperjump_granted = true;
    r.c.link = &client.link;
    r.jump = true;
    r.c.sequences.jump_end_ns = 500;
    r.c.now_ns = 499;
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.jump);
    r.c.now_ns = 500;
    run_after_flight_step(r.c);
    EXPECT_FALSE(r.jump);
    EXPECT_TRUE(r.charge_up_reported);
    EXPECT_EQ(client.charge_up_reports, 1);
    const std::vector<std::string> tail(r.calls.end() - 2, r.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"jump midgame", "complete jump"}));
}

TEST(AfterFlightStep, ALandingStartsTheCutSceneInSinglePlayer) {
    Rig r;
    r.c.land_now = true;
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.called("landing cutscene"));

    Rig held;
    held.c.land_now = true;
    held.c.landing_midgame = true;
    run_after_flight_step(held.c);
    EXPECT_FALSE(held.called("landing cutscene"));
}

TEST(AfterFlightStep, AMultiplayerLandingIsRequestedOnceWhileItIsPending) {
    Rig r;
    FakeGameClient client;
    r.c.link = &client.link;
    r.c.land_now = true;
    r.flight.current_system = 2;
    run_after_flight_step(r.c);
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.landing_requested);
    EXPECT_EQ(client.landings, (std::vector<std::pair<int, int>>{{12, 3}}));
    EXPECT_FALSE(r.called("landing cutscene"));

    struct Case {
        const char* name;
        int state;
        bool answered, alive, system;
    };
    const Case refused[] = {
        {"not yet flying", 2, false, true, true},
        {"the server answered already", 3, true, true, true},
        {"the ship is lost", 3, false, false, true},
        {"no current system", 3, false, true, false},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.name);
        Rig m;
        FakeGameClient other;
        other.link.state = k.state;
        other.link.landing_answered = k.answered;
        m.c.link = &other.link;
        m.c.land_now = true;
        m.flight.ship_alive = k.alive ? 1 : 0;
        if (k.system) m.flight.current_system = 2;
        run_after_flight_step(m.c);
        EXPECT_TRUE(other.landings.empty());
        EXPECT_FALSE(m.landing_requested);
    }
}

TEST(AfterFlightStep, CommLinesAreSentDeliveredOrDropped) {
    screens::FlightState flight;
    game::BaseCommBinding profiled;
    profiled.base_record = 4;
    profiled.comm_profile = "ALPHA";
    flight.base_comm_bindings.push_back(profiled);
    FakeGameClient client;
    const auto base_line = [](std::int32_t record, std::uint16_t code) {
        sim::comms::CommLine line;
        line.kind = sim::comms::SpeakerKind::kBase;
        line.base_id = record;
        line.code = code;
        return line;
    };
    sim::comms::CommLine ship_line;
    ship_line.speaker_id = 21;
    ship_line.code = 3;
    sim::comms::CommLine unknown_ship = ship_line;
    unknown_ship.speaker_id = 22;

    struct Case {
        const char* name;
        sim::comms::CommLine line;
        bool multiplayer;
        CommLineRoute route;
        game::netmsg::CommSendRequest request;
    };
    const Case cases[] = {
        {"single player: a base", base_line(4, 2), false, CommLineRoute::deliver_locally, {}},
        {"single player: a ship", ship_line, false, CommLineRoute::deliver_locally, {}},
        {"landing to a base without a profile", base_line(5, 10), true, CommLineRoute::deliver_locally, {}},
        {"landing to a profiled base goes out", base_line(4, 10), true, CommLineRoute::send, {true, 0, 4, 10}},
        {"a base line goes out", base_line(5, 2), true, CommLineRoute::send, {true, 0, 5, 2}},
        {"no base record", base_line(-1, 2), true, CommLineRoute::drop, {}},
        {"a ship the server knows", ship_line, true, CommLineRoute::send, {false, 9001, 0, 3}},
        {"a ship without a server id", unknown_ship, true, CommLineRoute::drop, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        game::netmsg::CommSendRequest request;
        EXPECT_EQ(route_comm_line(flight, k.line, k.multiplayer ? &client.link : nullptr, request), k.route);
        if (k.route == CommLineRoute::send) {
            EXPECT_EQ(request, k.request);
        }
    }

    Rig r;
    r.c.link = &client.link;
    r.flight.queued_comm_lines = {ship_line, unknown_ship, base_line(6, 1)};
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.flight.queued_comm_lines.empty());
    EXPECT_EQ(client.comm_lines, (std::vector<game::netmsg::CommSendRequest>{{false, 9001, 0, 3}, {true, 0, 6, 1}}));
}

TEST(AfterFlightStep, WingOrdersRunOnlyWhenQueued) {
    Rig r;
    run_after_flight_step(r.c);
    EXPECT_FALSE(r.called("wing orders"));
    r.flight.queued_wing_orders.push_back(3);
    run_after_flight_step(r.c);
    EXPECT_TRUE(r.called("wing orders"));
}

TEST(AfterFlightStep, AShipComingCloseSoundsTheWarningOnce) {
    test::FakeMixer mixer;
    voc::Sample ship_warning;
    Rig r;
    r.c.ship_warning = &ship_warning;
    auto npc = std::make_unique<sim::NpcShip>();
    npc->position = {0, 0, 100};
    r.world.add(std::move(npc));
    run_after_flight_step(r.c);
    run_after_flight_step(r.c);
    EXPECT_EQ(mixer.count(ship_warning), 1u);
}

}  // namespace
}  // namespace voidhaul::app
