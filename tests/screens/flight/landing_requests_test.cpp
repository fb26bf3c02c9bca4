#include "screens/flight/landing_requests.h"

#include <gtest/gtest.h>

#include <memory>

#include "screens/hail_settings.h"
#include "sim/npc/ship.h"

namespace voidhaul::screens {
namespace {

using Settings = testing::HailSettings;

struct Scene {
    std::unique_ptr<FlightState> state = std::make_unique<FlightState>();
    sim::World world;

    Scene() { world.player = &world.add(std::make_unique<sim::GameObject>()); }
    game::BaseCommBinding& bind(std::int32_t record, std::int32_t hostiles_within) {
        game::BaseCommBinding b;
        b.base_record = record;
        b.base_name = "Helix Dock";
        b.comm_profile = "helix";
        b.position = {0.0f, 0.0f, 4000.0f};
        b.hostiles_within = hostiles_within;
        state->base_comm_bindings.push_back(b);
        return state->base_comm_bindings.back();
    }
    void hostile_at(float z, std::uint8_t tier = 0) {
        auto ship = std::make_unique<sim::NpcShip>();
        ship->position = {0.0f, 0.0f, z};
        ship->relation.tier = tier;
        world.add(std::move(ship));
    }
};

TEST(EscLanding, AsksWithinFiveThousandUnits) {
    const struct {
        const char* name;
        int mode;
        bool hail;
        std::int32_t index;
        float distance;
        int result;
        bool request_made;
    } kCases[] = {{"4999 with HailToLand asks", 1, true, 3, 4999.0f, kEscRequested, true},
                  {"5000 does nothing", 1, true, 3, 5000.0f, kEscNotHandled, false},
                  {"Classic does nothing", 0, true, 3, 100.0f, kEscNotHandled, false},
                  {"without HailToLand lands now", 2, false, 3, 4999.0f, kEscLandNow, false},
                  {"no nearest base asks nobody", 1, true, -1, 100.0f, kEscRequested, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(c.mode, c.hail);
        Scene s;
        s.state->nearest_base_index = c.index;
        s.state->nearest_base_distance = c.distance;
        EXPECT_EQ(flight_esc_landing(*s.state, s.world), c.result);
        EXPECT_EQ(s.state->landing_replies.count(c.index) == 1, c.request_made);
        if (c.request_made) {
            const game::LandingReplyState& reply = s.state->landing_replies.at(c.index);
            EXPECT_EQ(reply.cleared, 1);
            EXPECT_EQ(reply.pending, 1);
            EXPECT_EQ(reply.event, 5);
        }
    }
}

TEST(EscLanding, ABoundBaseIsAskedThenLandsOnceCleared) {
    Settings settings(1, true);
    Scene s;
    s.bind(3, 0);
    s.state->nearest_base_index = 3;
    s.state->nearest_base_distance = 1000.0f;
    EXPECT_EQ(flight_esc_landing(*s.state, s.world), kEscRequested);
    EXPECT_EQ(s.state->base_comm_bindings[0].reply.cleared, 1);
    EXPECT_TRUE(s.state->landing_replies.empty());
    EXPECT_EQ(flight_esc_landing(*s.state, s.world), kEscLandNow);
    EXPECT_EQ(s.state->landing_base_name, "Helix Dock");
}

TEST(EscLanding, ABindingWithoutProfileCountsAsStockBase) {
    Settings settings(1, true);
    Scene s;
    s.bind(3, 0).comm_profile.clear();
    s.state->nearest_base_index = 3;
    s.state->nearest_base_distance = 1000.0f;
    EXPECT_EQ(flight_esc_landing(*s.state, s.world), kEscRequested);
    EXPECT_EQ(s.state->base_comm_bindings[0].reply.cleared, 0);
    EXPECT_EQ(s.state->landing_replies.at(3).cleared, 1);
}

TEST(BoundRequest, HostileShipsNearTheDockDeny) {
    const struct {
        const char* name;
        std::int32_t within;
        float hostile_z;
        std::uint8_t tier;
        bool cleared;
    } kCases[] = {{"hostile at the radius", 1000, 3000.0f, 0, false},
                  {"hostile beyond the radius", 1000, 2999.0f, 0, true},
                  {"radius 0 never checks", 0, 4000.0f, 0, true},
                  {"a friendly ship", 1000, 4000.0f, 2, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene s;
        game::BaseCommBinding& b = s.bind(3, c.within);
        s.hostile_at(c.hostile_z, c.tier);
        flight_request_landing(*s.state, s.world, b, "Esc");
        EXPECT_EQ(b.reply.cleared, c.cleared ? 1 : 0);
        EXPECT_EQ(b.reply.clearance_line, c.cleared ? 0 : 1);
        EXPECT_EQ(b.reply.pending, 1);
        EXPECT_EQ(b.reply.timer, 0.0f);
    }
}

TEST(BoundRequest, PendingRepliesIgnoreRepeatsAndClearedBasesSkipTheHostileCheck) {
    Scene s;
    game::BaseCommBinding& b = s.bind(3, 1000);
    flight_request_landing(*s.state, s.world, b, "Esc");
    b.reply.timer = 1.5f;
    flight_request_landing(*s.state, s.world, b, "Esc");
    EXPECT_EQ(b.reply.timer, 1.5f);  // unchanged

    b.reply.pending = 0;  // spoken
    s.hostile_at(4000.0f);
    flight_request_landing(*s.state, s.world, b, "the request line");
    EXPECT_EQ(b.reply.cleared, 1);
    EXPECT_EQ(b.reply.pending, 1);
    EXPECT_EQ(b.reply.timer, 0.0f);
}

TEST(BoundRequest, MultiplayerSendsToTheServerEvenWhilePending) {
    Scene s;
    s.state->server_authoritative = true;
    game::BaseCommBinding& b = s.bind(3, 0);
    b.reply.pending = 1;
    flight_request_landing(*s.state, s.world, b, "Esc");
    ASSERT_EQ(s.state->comm_send_queue.size(), 1u);
    const CommSendIntent& intent = s.state->comm_send_queue[0];
    EXPECT_EQ(intent.contact, 0);
    EXPECT_EQ(intent.base, 1);
    EXPECT_EQ(intent.base_record, 3);
    EXPECT_EQ(intent.comm_profile, "helix");
    EXPECT_EQ(intent.event, 10);
    EXPECT_EQ(b.reply.cleared, 0);
}

TEST(StockRequest, AHostileBaseRefusesDocking) {
    Scene s;
    s.state->refusing_base_records = {4};
    flight_request_stock_landing(*s.state, 4, "Esc");
    EXPECT_EQ(s.state->message_line_text, "Docking refused");
    EXPECT_EQ(s.state->message_line_timer, 2.0f);
    EXPECT_EQ(s.state->landing_replies.at(4).cleared, 0);
    EXPECT_EQ(s.state->landing_replies.at(4).event, 5);

    // The base's reply on the channel holds further requests.
    Scene busy;
    busy.state->comm_channel.state = sim::comms::CommChannel::kShowing;
    busy.state->comm_channel.line.kind = sim::comms::SpeakerKind::kBase;
    busy.state->comm_channel.line.base_id = 4;
    busy.state->comm_channel.line.code = 7;
    flight_request_stock_landing(*busy.state, 4, "Esc");
    EXPECT_EQ(busy.state->landing_replies.at(4).cleared, 0);
    busy.state->refusing_base_records = {4};
    flight_request_stock_landing(*busy.state, 4, "Esc");
    EXPECT_TRUE(busy.state->message_line_text.empty());  // never over a comm line
}

TEST(LandingCleared, BindingsThenRepliesThroughThePredicate) {
    Scene s;
    s.bind(3, 0).reply.cleared = 1;
    s.state->landing_replies[7].cleared = 1;
    s.state->landing_replies[9].cleared = 0;
    EXPECT_TRUE(flight_landing_cleared(*s.state));
    EXPECT_TRUE(flight_landing_cleared(*s.state, [](std::int32_t r) { return r == 7; }));
    EXPECT_FALSE(flight_landing_cleared(*s.state, [](std::int32_t r) { return r == 9; }));
    EXPECT_FALSE(flight_landing_cleared(*Scene().state));
}

TEST(MessageLine, AnotherLiveTextWins) {
    Scene s;
    show_message_line_notice(*s.state, "Docking refused");
    s.state->message_line_timer = 1.0f;
    show_message_line_notice(*s.state, "Autopilot");
    EXPECT_EQ(s.state->message_line_text, "Docking refused");
    show_message_line_notice(*s.state, "Docking refused");
    EXPECT_EQ(s.state->message_line_timer, 2.0f);
    s.state->message_line_timer = 0.0f;
    s.state->message_line_voiced = 1;
    show_message_line_notice(*s.state, "Autopilot");
    EXPECT_EQ(s.state->message_line_text, "Autopilot");
    EXPECT_EQ(s.state->message_line_voiced, 0);
}

}  // namespace
}  // namespace voidhaul::screens
