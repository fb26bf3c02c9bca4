#include "screens/flight/base_comms.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/universe/base_hosts.h"
#include "screens/hail_settings.h"
#include "screens/flight/landing_requests.h"

namespace voidhaul::screens {
namespace {

using Settings = testing::HailSettings;

// A base body at the origin speaking the base profile HELIX, the player `d` units from it.
struct BaseScene {
    std::unique_ptr<FlightState> state = std::make_unique<FlightState>();
    sim::World world;
    sim::comms::CommData data;
    std::vector<sectors::System> systems = std::vector<sectors::System>(1);
    BaseCommsRefs refs{&data, &systems};
    sim::NavigableBody* body = nullptr;

    BaseScene() {
        world.player = &world.add(std::make_unique<sim::GameObject>());
        aids::DialogueProfile profile;
        profile.kind = aids::ProfileKind::kBusr;
        profile.name = "Helix Control";
        profile.base_recv = {{5, "Helix here."}, {6, "Cleared to land."}, {7, "Landing denied."}};
        data.profiles["HELIX"] = profile;
        auto b = std::make_unique<sim::NavigableBody>();
        b->base_id = 0;
        b->name = "Helix";
        b->comm_profile = "HELIX";
        body = &world.add(std::move(b));
        systems[0].bases.push_back({"Helix", 0, 0, 0, 0, 0, true});
        state->current_system = 0;
    }
    void at(float d) { world.player->position = {0.0f, 0.0f, -d}; }
    bool frame(float dt = 0.05f) { return flight_base_comms_step(*state, world, refs, dt); }
    game::BaseCommBinding& bind() {
        game::BaseCommBinding b;
        b.base_record = 0;
        b.base_name = "Helix Dock";
        b.comm_profile = "HELIX";
        b.reply.event = 6;
        state->base_comm_bindings.push_back(b);
        return state->base_comm_bindings.back();
    }
    // Another ship's line on show.
    void channel_busy() {
        sim::comms::CommLine line;
        line.speaker_id = 999;
        line.clip = 40;
        state->comm_channel.force(line);
        state->comm_channel.state = sim::comms::CommChannel::kShowing;
    }
};

TEST(LandingZone, WithoutHailingAnOpenBaseWithin3500Lands) {
    const struct {
        const char* name;
        int mode;
        bool hail;
        float distance;
        bool open;
        bool lands;
    } kCases[] = {{"3499 with HailToLand off", 1, false, 3499.0f, true, true},
                  {"3500 with HailToLand off", 1, false, 3500.0f, true, false},
                  {"Classic ignores HailToLand", 0, true, 3499.0f, true, true},
                  {"HailToLand on never lands by the zone", 1, true, 100.0f, true, false},
                  {"a closed base", 1, false, 100.0f, false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(c.mode, c.hail);
        BaseScene s;
        s.data.profiles.clear();  // no comm line needed
        s.at(c.distance);
        s.state->base_open_marks = {c.open};
        EXPECT_EQ(s.frame(), c.lands);
        EXPECT_EQ(s.state->nearest_base_index, c.open ? 0 : -1);
        if (c.open) {
            EXPECT_EQ(s.state->nearest_base_distance, c.distance);
        }
    }
}

TEST(LandingZone, NoPlayerObjectNoZone) {
    Settings settings(1, false);
    BaseScene s;
    s.world.player = nullptr;
    EXPECT_FALSE(s.frame());
    EXPECT_EQ(s.state->nearest_base_index, -1);
}

TEST(Docking, AnAcceptingBaseLandsTheShipWithinItsRange) {
    const struct {
        const char* name;
        bool hail;
        bool server;
        float distance;
        bool lands;
    } kCases[] = {{"1999 with HailToLand", true, false, 1999.0f, true},
                  {"2000 with HailToLand", true, false, 2000.0f, false},
                  {"4999 without", false, false, 4999.0f, true},
                  {"5000 without", false, false, 5000.0f, false},
                  {"the server runs the bases", true, true, 100.0f, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(1, c.hail);
        BaseScene s;
        s.state->server_authoritative = c.server;
        s.at(c.distance);
        s.body->comms.unit.pending_reply = 3;  // the player's docking line
        EXPECT_EQ(s.frame(), c.lands);
        EXPECT_EQ(s.body->comms.unit.pending_reply, -1);
    }
}

TEST(Docking, AClearedPilotLandsWithin1000) {
    const struct {
        const char* name;
        bool bound;
        int mode;
        float distance;
        bool lands;
    } kCases[] = {{"bound, 999", true, 1, 999.0f, true},   {"bound, 1000", true, 1, 1000.0f, false},
                  {"bound, 1200", true, 1, 1200.0f, false}, {"stock, 999", false, 1, 999.0f, true},
                  {"stock, 1200", false, 1, 1200.0f, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(c.mode, true);
        BaseScene s;
        if (c.bound) {
            s.bind().reply.cleared = 1;
        } else {
            s.state->landing_replies[0].cleared = 1;
        }
        s.at(c.distance);
        EXPECT_EQ(s.frame(), c.lands);
        EXPECT_EQ(s.state->landing_base_name, c.lands && c.bound ? "Helix Dock" : "");
        EXPECT_TRUE(flight_landing_cleared(*s.state));
    }
}

TEST(Docking, ClearanceIsForgottenBeyond5000AndAtClosedBases) {
    const struct {
        const char* name;
        float distance;
        bool open;
    } kCases[] = {{"beyond 5000", 5000.0f, true}, {"closed", 1500.0f, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(1, true);
        BaseScene s;
        s.bind().reply = {1, 0, 1, 0.5f, 6};
        s.state->landing_replies[0] = {1, 0, 1, 0.5f, 5};
        s.state->base_open_marks = {c.open};
        s.at(c.distance);
        s.frame();
        EXPECT_FALSE(flight_landing_cleared(*s.state));
        EXPECT_FALSE(s.state->base_comm_bindings[0].reply.pending);
        EXPECT_EQ(s.state->base_comm_bindings[0].reply.event, 6);
    }
}

TEST(Docking, StockRepliesAreKeptOnlyWhenHailingOutsideClassic) {
    const struct {
        int mode;
        bool hail;
        bool kept;
    } kCases[] = {{1, true, true}, {1, false, false}, {0, true, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode * 10 + c.hail);
        Settings settings(c.mode, c.hail);
        BaseScene s;
        s.state->landing_replies[4] = {};
        s.at(20000.0f);
        s.frame();
        EXPECT_EQ(s.state->landing_replies.count(4), c.kept ? 1u : 0u);
    }
}

TEST(RequestLine, ARequestOverTheChannelGetsItsReply) {
    const struct {
        const char* name;
        bool bound;
        std::uint16_t reply;
    } kCases[] = {{"stock base", false, 5}, {"bound base", true, 6}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(1, true);
        BaseScene s;
        if (c.bound) s.bind();
        s.at(4000.0f);
        s.body->comms.unit.pending_reply = 10;
        EXPECT_FALSE(s.frame());
        EXPECT_TRUE(flight_landing_cleared(*s.state));
        ASSERT_EQ(s.state->comm_channel.state, sim::comms::CommChannel::kOffered);
        const sim::comms::CommLine& line = s.state->comm_channel.line;
        EXPECT_EQ(line.code, c.reply);
        EXPECT_EQ(line.kind, sim::comms::SpeakerKind::kBase);
        EXPECT_EQ(line.base_id, 0);
        EXPECT_EQ(line.speaker_id, s.body->id);
        const game::LandingReplyState& state =
            c.bound ? s.state->base_comm_bindings[0].reply : s.state->landing_replies[0];
        EXPECT_FALSE(state.pending);
    }
}

TEST(RequestLine, IgnoredInClassicAndBeyond5000) {
    const struct {
        int mode;
        float distance;
    } kCases[] = {{0, 4000.0f}, {1, 5000.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.distance);
        Settings settings(c.mode, true);
        BaseScene s;
        s.at(c.distance);
        s.body->comms.unit.pending_reply = 10;
        s.frame();
        EXPECT_FALSE(flight_landing_cleared(*s.state));
    }
}

TEST(ReplyLine, ABusyChannelIsRetriedAndTheReplyDroppedAfterOneSecond) {
    const struct {
        const char* name;
        int free_after;  // frames of 0.25 s; -1 never
        bool spoken;
    } kCases[] = {{"freed after 3 frames", 3, true}, {"busy throughout", -1, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(1, true);
        BaseScene s;
        s.state->landing_replies[0] = {1, 0, 1, 0.0f, 5};
        s.at(1500.0f);
        s.channel_busy();
        for (int i = 0; i < 3; ++i) {
            s.frame(0.25f);
            EXPECT_TRUE(s.state->landing_replies[0].pending);
        }
        if (c.free_after == 3) s.state->comm_channel.clear();
        s.frame(0.25f);
        EXPECT_FALSE(s.state->landing_replies[0].pending);
        EXPECT_EQ(s.state->landing_replies[0].timer, 0.0f);
        EXPECT_EQ(s.state->comm_channel.line.code == 5, c.spoken);
        EXPECT_TRUE(s.state->landing_replies[0].cleared);
        s.state->comm_channel.clear();
        s.frame(0.25f);
        EXPECT_EQ(s.state->comm_channel.state, sim::comms::CommChannel::kIdle);  // dropped, not retried
    }
}

TEST(ReplyLine, ARefusalSpeaksTheRefusalLine) {
    Settings settings(1, true);
    BaseScene s;
    s.bind().reply = {0, 1, 1, 0.0f, 6};
    s.at(1500.0f);
    EXPECT_FALSE(s.frame());
    EXPECT_EQ(s.state->comm_channel.line.code, 7);
    EXPECT_EQ(s.state->comm_channel.line.text, "Landing denied.");
}

TEST(BaseLine, TheBaseSpeaksItsOwnLineOncePerApproach) {
    const struct {
        const char* name;
        bool hail;
        bool hold;
        bool spoken;
    } kCases[] = {{"HailToLand off", false, false, true},
                  {"HailToLand on, stock base", true, false, false},
                  {"autopilot hold", false, true, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(1, c.hail);
        BaseScene s;
        s.state->autopilot_hold = c.hold;
        s.at(4000.0f);
        s.frame();
        EXPECT_EQ(s.state->comm_channel.state != sim::comms::CommChannel::kIdle, c.spoken);
        if (c.spoken) {
            EXPECT_EQ(s.state->comm_channel.line.text, "Helix here.");
        }
        EXPECT_EQ(s.body->comms.stage, c.hail ? 2 : 1);  // hailing shows the menu out of docking range
        s.state->comm_channel.clear();
        s.frame();
        EXPECT_EQ(s.state->comm_channel.state, sim::comms::CommChannel::kIdle);
    }
}

TEST(BaseLine, HailStageFollowsTheDockingRange) {
    const struct {
        float distance;
        std::uint8_t stage;
    } kCases[] = {{1999.0f, 3}, {2000.0f, 2}, {4999.0f, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.distance);
        Settings settings(1, true);
        BaseScene s;
        s.at(c.distance);
        s.frame();
        EXPECT_EQ(s.body->comms.stage, c.stage);
    }
}

TEST(BaseLine, TheServerHoldsTheCommStateReset) {
    Settings settings(1, true);
    BaseScene s;
    s.state->server_authoritative = 1;
    s.body->comms.in_range = 1;
    s.body->comms.offered = 1;
    s.body->comms.stage = 3;
    s.at(5000.0f);
    s.frame();
    EXPECT_EQ(s.body->comms, sim::comms::BaseCommState{});
}

// Hosted bases at records 1 and 2 whose host ships turned hostile near the player.
struct RefusalScene : BaseScene {
    RefusalScene(bool first_voiced, bool second_voiced) {
        add(1, first_voiced);
        add(2, second_voiced);
        at(100.0f);
    }
    void add(std::uint64_t record, bool voiced) {
        auto ship = std::make_unique<sim::NpcShip>();
        ship->relation.tier = 0;
        const std::uint32_t id = world.add(std::move(ship)).id;
        game::HostedBase base;
        base.record_index = record;
        base.name = "Outpost " + std::to_string(record);
        base.variant = "mod/carrier";
        base.ship_id = id;
        state->hosted_bases.push_back(base);
        if (!voiced) return;
        game::BaseCommBinding& b = bind();
        b.base_record = static_cast<std::int32_t>(record);
        b.voice = 140;
        b.profile.clips[game::kEventReject].all_languages.path = "deny.wav";
    }
};

TEST(DockingRefused, OneNoticeAFrameUnlessEveryRefusalWasSpoken) {
    const struct {
        const char* name;
        bool first;
        bool second;
        bool notice;
    } kCases[] = {{"one voiced, one without a binding", true, false, true},
                  {"two without bindings", false, false, true},
                  {"two voiced: the busy channel refuses the second", true, true, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(1, true);
        RefusalScene s(c.first, c.second);
        s.frame();
        EXPECT_EQ(s.state->message_line_text, c.notice ? "Docking refused" : "");
        EXPECT_EQ(s.state->message_line_timer, c.notice ? 2.0f : 0.0f);
        EXPECT_EQ(s.state->comm_channel.state != sim::comms::CommChannel::kIdle, c.first);
        if (c.first) {
            EXPECT_EQ(s.state->comm_channel.line.code, 7);
            EXPECT_EQ(s.state->comm_channel.line.voice, 140);
            EXPECT_EQ(s.state->comm_channel.line.speaker_id, s.state->hosted_bases[0].ship_id);
        }
        s.state->message_line_text.clear();
        s.state->message_line_timer = 0.0f;
        s.frame();  // reported once an approach
        EXPECT_EQ(s.state->message_line_text, "");
    }
}

TEST(DockingRefused, AVoicedRefusalAloneShowsNoNotice) {
    Settings settings(1, true);
    RefusalScene s(true, false);
    s.state->hosted_bases.pop_back();
    s.frame();
    EXPECT_EQ(s.state->message_line_text, "");
    EXPECT_EQ(s.state->comm_channel.line.text, "Landing denied.");
}

TEST(HostedBaseDeaths, ABaseDiesWithItsHostUnlessTheServerRunsTheFlight) {
    for (const bool server : {false, true}) {
        SCOPED_TRACE(server);
        Settings settings(1, true);
        RefusalScene s(false, false);
        s.state->server_authoritative = server;
        s.state->hosted_bases[0].destructible = universe::ModNavDestructible{};
        s.world.find_npc(s.state->hosted_bases[0].ship_id)->destroyed = 1;
        s.frame();
        ASSERT_EQ(s.state->base_destructions.size(), server ? 0u : 1u);
        if (!server) {
            EXPECT_EQ(s.state->base_destructions[0].name, "Outpost 1");
        }
    }
}

TEST(NpcLines, ThePresentationOfTheModsIsOffered) {
    BaseScene s;
    auto npc = std::make_unique<sim::NpcShip>();
    const std::uint32_t id = s.world.add(std::move(npc)).id;
    sim::comms::CommLine line;
    line.speaker_id = id;
    line.text = "Break off!";
    const NpcLinePresenter present = [](const sim::NpcShip&, const sim::comms::CommLine& l) {
        sim::comms::CommLine shown = l;
        shown.text = "[Reds] " + l.text;
        return std::optional<sim::comms::CommLine>(shown);
    };
    EXPECT_TRUE(offer_npc_line(*s.state, s.world, id, line, present));
    EXPECT_EQ(s.state->comm_channel.line.text, "[Reds] Break off!");

    s.state->comm_channel.clear();
    EXPECT_TRUE(offer_npc_line(*s.state, s.world, id + 50, line, present));  // not in the world
    EXPECT_EQ(s.state->comm_channel.line.text, "Break off!");

    s.channel_busy();
    EXPECT_FALSE(offer_npc_line(*s.state, s.world, id, line, {}));
}

}  // namespace
}  // namespace voidhaul::screens
