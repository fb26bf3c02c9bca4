#include "screens/dialogue/flight_comm_menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/world/factions.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

namespace voidhaul::screens {
namespace {

using Rows = std::vector<std::string>;

struct MenuScene {
    sim::comms::CommData data;
    sim::World world;
    FlightState state;
    std::map<std::int32_t, std::string> body_names;
    voc::Sample sound;
    CommMenuRefs refs;

    MenuScene() {
        aids::DialogueProfile base;
        base.kind = aids::ProfileKind::kBusr;
        base.name = "Station";
        base.base_send = {{{3, "Request landing"}, {4, "Thanks"}}};
        data.profiles["BASE"] = base;
        aids::DialogueProfile pilot;
        pilot.kind = aids::ProfileKind::kPusr;
        pilot.name = "Trader";
        for (auto& block : pilot.send) block = {{1, "Hello"}};
        data.profiles["PILOT"] = pilot;
        world.player = &world.add(std::make_unique<sim::GameObject>());
        refs.world = &world;
        refs.comm_data = &data;
        refs.relations = &sim::local_player_relations();
        refs.body_names = &body_names;
        refs.menu_sound = &sound;
    }
    sim::NavigableBody& base(float z) {
        auto b = std::make_unique<sim::NavigableBody>();
        b->position = {0, 0, z};
        b->comm_profile = "base";
        b->base_id = static_cast<std::int32_t>(z);
        return world.add(std::move(b));
    }
    sim::NpcShip& ship() {
        auto s = std::make_unique<sim::NpcShip>();
        s->spawn_name = "pilot";
        return world.add(std::move(s));
    }
    bool open() { return comm_menu_page_activate(state, refs); }
    const voc::Sample* press(int position) { return flight_comm_menu_entry(state, position, refs); }
    Rows rows() const { return comm_menu_rows(state.comm_menu); }
};

TEST(FlightCommMenu, StageZeroRowsAndTheirChoices) {
    struct Case {
        const char* name;
        bool wing;
        bool refuel;
        std::uint32_t pilot;
        int bases;
        Rows rows;
    };
    const Case cases[] = {
        {"wing and two bases", true, false, 0, 2, {"1 Wing", "2 Station", "3 Station", "4 Never mind"}},
        {"wing leaves three rows", true, false, 0, 5, {"1 Wing", "2 Station", "3 Station", "4 Station", "5 Never mind"}},
        {"four rows without the wing", false, true, 0, 5,
         {"1 Station", "2 Station", "3 Station", "4 Station", "5 Fuel Service", "6 Never mind"}},
        {"pilot before the tender", false, true, 7, 1, {"1 Station", "2 Pilot Ace", "3 Fuel Service", "4 Never mind"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene s;
        for (int i = 0; i < c.bases; ++i) s.base(100.0f * static_cast<float>(i + 1));
        s.state.wing_contact_offered = c.wing ? 1 : 0;
        s.state.refuel_tender_callable = c.refuel;
        s.state.whisper_pilot_id = c.pilot;
        s.state.whisper_pilot_callsign = c.pilot ? "Ace" : "";
        ASSERT_TRUE(s.open());
        EXPECT_EQ(s.state.comm_menu.stage, 0);
        EXPECT_EQ(s.rows(), c.rows);
        // The last row closes; one beyond it chooses nothing.
        const int last = static_cast<int>(c.rows.size()) - 1;
        EXPECT_EQ(s.press(last + 1), nullptr);
        EXPECT_FALSE(s.state.comm_menu.closing);
        EXPECT_EQ(s.press(last), &s.sound);
        EXPECT_TRUE(s.state.comm_menu.closing);
        EXPECT_TRUE(comm_menu_page_finished(s.state));
        EXPECT_FALSE(comm_menu_page_tick(s.state, s.refs));
        EXPECT_EQ(s.press(0), nullptr);  // swallowed while closing
    }
}

TEST(FlightCommMenu, NobodyToTalkToOrNoShipKeepsThePageOff) {
    MenuScene s;
    EXPECT_FALSE(s.open());
    s.base(100.0f);
    s.world.player = nullptr;
    EXPECT_FALSE(s.open());
}

TEST(FlightCommMenu, ASingleChoiceOpensAtOnce) {
    struct Case {
        const char* name;
        bool wing;
        bool refuel;
        bool base;
        Rows rows;
    };
    const Case cases[] = {
        {"a base", false, false, true, {"1 - Request landing", "2 - Thanks", "3 - Never mind"}},
        {"the tender", false, true, false, {"1 - Hail to refuel", "2 - Never mind"}},
        {"the wing", true, false, false,
         {"1 - Form on me", "2 - Break, attack", "3 - Attack target", "4 - Help me out", "5 - Status report",
          "6 - Return to base", "7 - Radio silence", "8 - Never mind"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene s;
        if (c.base) s.base(100.0f);
        s.state.wing_contact_offered = c.wing ? 1 : 0;
        s.state.refuel_tender_callable = c.refuel;
        ASSERT_TRUE(s.open());
        EXPECT_EQ(s.state.comm_menu.stage, 1);
        EXPECT_EQ(s.rows(), c.rows);
    }
}

TEST(FlightCommMenu, StageOneChoicesQueueAndClose) {
    {
        SCOPED_TRACE("a line");
        MenuScene s;
        const auto& base = s.base(100.0f);
        ASSERT_TRUE(s.open());
        EXPECT_EQ(s.press(1), &s.sound);
        ASSERT_EQ(s.state.comm_send_queue.size(), 1u);
        EXPECT_EQ(s.state.comm_send_queue[0].contact, static_cast<std::int32_t>(base.id));
        EXPECT_EQ(s.state.comm_send_queue[0].base, 1);
        EXPECT_EQ(s.state.comm_send_queue[0].event, 4);
        EXPECT_TRUE(s.state.comm_menu.closing);
    }
    {
        SCOPED_TRACE("a wing order, silence on");
        MenuScene s;
        s.state.wing_contact_offered = 1;
        s.state.wing_radio_silence = true;
        ASSERT_TRUE(s.open());
        EXPECT_EQ(s.rows()[6], "7 - End silence");
        EXPECT_EQ(s.press(2), &s.sound);
        EXPECT_EQ(s.state.queued_wing_orders, (std::vector<std::int32_t>{0}));  // attack target
    }
    {
        SCOPED_TRACE("the tender");
        MenuScene s;
        s.state.refuel_tender_callable = true;
        ASSERT_TRUE(s.open());
        EXPECT_EQ(s.press(2), nullptr);
        EXPECT_EQ(s.press(0), &s.sound);
        EXPECT_TRUE(s.state.refuel_call_requested);
    }
    {
        SCOPED_TRACE("a whisper");
        MenuScene s;
        s.state.whisper_pilot_id = 3;
        s.state.whisper_pilot_callsign = "Ace";
        ASSERT_TRUE(s.open());
        EXPECT_EQ(s.rows(), (Rows{"1 - Send a message", "2 - Never mind"}));
        EXPECT_EQ(s.press(0), &s.sound);
        EXPECT_EQ(s.state.whisper_request_callsign, "Ace");
        EXPECT_EQ(s.state.whisper_request_time, -1.0);
    }
}

TEST(FlightCommMenu, AChosenContactThatDiesGoesBackToStageZero) {
    MenuScene s;
    s.base(100.0f);
    auto& doomed = s.base(200.0f);
    s.state.wing_contact_offered = 1;
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.press(2), &s.sound);  // the second base
    EXPECT_EQ(s.state.comm_menu.stage, 1);
    EXPECT_EQ(s.state.comm_menu.selected_contact, 1);
    EXPECT_FALSE(s.state.comm_menu.closing);
    doomed.alive = 0;
    EXPECT_TRUE(comm_menu_page_tick(s.state, s.refs));
    EXPECT_EQ(s.state.comm_menu.stage, 0);
    EXPECT_EQ(s.state.comm_menu.selected_contact, -1);
    EXPECT_EQ(s.rows(), (Rows{"1 Wing", "2 Station", "3 Never mind"}));
    // The wing going away withdraws its row.
    s.state.wing_contact_offered = 0;
    EXPECT_TRUE(comm_menu_page_tick(s.state, s.refs));
    EXPECT_EQ(s.rows(), (Rows{"1 Station", "2 Never mind"}));
}

TEST(FlightCommMenu, DemandRowOnlyForShipsThePiracyRulesAllow) {
    struct Case {
        const char* name;
        bool piracy;
        bool allowed;
        bool shown;
    };
    const Case cases[] = {
        {"allowed", true, true, true},
        {"no piracy now", false, true, false},
        {"refused", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene s;
        const auto& ship = s.ship();
        s.state.target_id = static_cast<std::int32_t>(ship.id);
        s.state.piracy_possible = c.piracy;
        s.refs.demand_allowed = [&](const sim::NpcShip&) { return c.allowed; };
        ASSERT_TRUE(s.open());
        ASSERT_EQ(s.state.comm_menu.stage, 1);
        const Rows expected = c.shown ? Rows{"1 - Hello", "2 - Drop your cargo. Now.", "3 - Never mind"}
                                      : Rows{"1 - Hello", "2 - Never mind"};
        EXPECT_EQ(s.rows(), expected);
        if (c.shown) {
            EXPECT_EQ(s.press(1), &s.sound);
            ASSERT_EQ(s.state.queued_cargo_demands.size(), 1u);
            EXPECT_EQ(s.state.queued_cargo_demands[0].id, ship.id);
        }
    }
}

}  // namespace
}  // namespace voidhaul::screens
