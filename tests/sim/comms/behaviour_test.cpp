#include "sim/comms/behaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/comms/channel.h"
#include "sim/comms/contacts.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim::comms {
namespace {

aids::DialogueProfile pilot_profile() {
    aids::DialogueProfile p;
    p.kind = aids::ProfileKind::kPusr;
    p.name = "Ralgha";
    p.face_byte = 5;
    p.face_count = 8;
    p.face_tail = 2;
    p.face_first = 40;
    for (int c = 0; c < 3; ++c) {
        for (std::uint16_t code = 0; code < 3; ++code) p.recv[c].push_back({code, "answer"});
        p.send[c] = {{static_cast<std::uint16_t>(10 + c), "menu"}};
    }
    for (std::uint16_t code : {128, 129, 130, 131, 136, 137}) p.combat.push_back({code, "combat"});
    p.plot_send = {{{20, "first scripted"}}, {{21, "second scripted"}}};
    p.time = 3;
    return p;
}

CommLine line_of(std::uint32_t speaker, std::int32_t clip, std::uint8_t voice = 255) {
    CommLine l;
    l.speaker_id = speaker;
    l.clip = clip;
    l.voice = voice;
    return l;
}

TEST(CommChannel, TimingsAndOffers) {
    CommChannel ch;
    EXPECT_EQ(ch.offer(line_of(1, 4)), 0);
    EXPECT_EQ(ch.offer(line_of(1, 4)), 1);  // same speaker and clip
    EXPECT_EQ(ch.offer(line_of(1, 5)), 2);
    EXPECT_EQ(ch.offer(line_of(2, 4)), 2);
    EXPECT_TRUE(ch.tick(0.1f, true, false, {}).started);
    EXPECT_FLOAT_EQ(ch.remaining, 3.19921875f);
    // A silent line runs its fixed time even with voices on.
    float shown = 0.0f;
    while (ch.state == CommChannel::kShowing) {
        ch.tick(0.25f, true, false, {});
        shown += 0.25f;
    }
    EXPECT_FLOAT_EQ(shown, 3.25f);

    // A voiced line whose voice never starts ends at the first showing tick.
    ch.offer(line_of(1, 4, 7));
    ch.tick(0.1f, true, false, {});
    EXPECT_TRUE(ch.tick(0.1f, true, false, {}).ended);
    // After begin_voice: until the voice stops or 10 s.
    ch.offer(line_of(1, 4, 7));
    ch.tick(0.1f, true, true, {});
    ch.begin_voice();
    EXPECT_FLOAT_EQ(ch.remaining, 10.0f);
    for (int i = 0; i < 39; ++i) EXPECT_FALSE(ch.tick(0.25f, true, true, {}).ended);
    EXPECT_TRUE(ch.tick(0.25f, true, true, {}).ended);
    // Voices off: a voiced line does not wait for its voice.
    ch.offer(line_of(1, 4, 7));
    ch.tick(0.1f, false, false, {});
    EXPECT_FALSE(ch.tick(0.1f, false, false, {}).ended);
    // The filter drops a line; force replaces it.
    ch.force(line_of(3, 1));
    EXPECT_EQ(ch.state, CommChannel::kOffered);
    EXPECT_TRUE(ch.tick(0.1f, true, false, [](const CommLine& l) { return l.speaker_id != 3; }).dropped);
    EXPECT_EQ(ch.state, CommChannel::kIdle);
    EXPECT_EQ(ch.started, 4u);  // the dropped line never started
}

struct CommScene {
    CommData data;
    World world;
    CommSimContext context;
    std::vector<std::pair<std::uint32_t, CommLine>> said;
    Rng rng{5};

    CommScene() {
        data.profiles["RALGHA"] = pilot_profile();
        context.data = &data;
        context.relations = &local_player_relations();
        context.say = [this](std::uint32_t player, const CommLine& line) {
            said.push_back({player, line});
            return true;
        };
    }
    NpcShip& ship(Vector3 at = {}) {
        auto s = std::make_unique<NpcShip>();
        s->spawn_name = "ralgha";
        s->position = at;
        s->faction = kFactionPirate;
        s->defence.armour.fill(100.0f);
        s->defence.armour_capacity.fill(100.0f);
        return world.add(std::move(s));
    }
};

TEST(CommBehaviour, TauntChanceHalvesDownToOne) {
    const sim::testing::DosRandMode twister(false);  // these count the seeded generator's draws
    CommScene scene;
    scene.context.taunt_chance = 5;
    const std::int32_t kAfter[] = {2, 1, 1};
    for (std::int32_t after : kAfter) {
        NpcShip& s = scene.ship();
        s.comm.events = kEventTauntDamagedPlayer | kEventBadlyDamaged;
        // A draw below the chance: search a seed that gives 0 for the chance roll.
        Rng rng{0};
        for (std::uint32_t seed = 0;; ++seed) {
            Rng probe{seed};
            if (rand15(probe) * 100 / 32768 < 1) {
                rng = Rng{seed};
                break;
            }
        }
        npc_comm_think(s, scene.context, rng, {{1, {}}});
        EXPECT_EQ(scene.context.taunt_chance, after);
        EXPECT_EQ(s.comm.events, 0);  // event 4 is lost with the cleared set
        EXPECT_EQ(s.comm.events_done, kEventTauntDamagedPlayer);
        EXPECT_TRUE(s.comm.next_line == kTauntLine || s.comm.next_line == kTauntLine + 1);
        EXPECT_EQ(s.comm.line_pending, 1);
        EXPECT_EQ(s.comm.target, 0u);  // the AI target is not among the players
    }
}

TEST(CommBehaviour, ChatterIsDecidedOnceAndRepliesAreAnswered) {
    CommScene scene;
    scene.data.attitude.speak_chances[0] = 0;
    NpcShip& s = scene.ship();
    const std::vector<CommPlayer> players{{1, {0, 0, 100}}, {2, {0, 0, 50}}};
    npc_comm_think(s, scene.context, scene.rng, players);
    EXPECT_EQ(s.comm.next_line, -2);
    Rng before = scene.rng;
    npc_comm_think(s, scene.context, scene.rng, players);  // nothing more, no draw
    EXPECT_EQ(testing::draws_between(scene.rng, before), 0);

    // The player's reply is answered next step, to that player.
    s.comm.unit.pending_reply = 1;
    s.comm.unit.pending_reply_from = 1;
    npc_comm_think(s, scene.context, scene.rng, players);
    EXPECT_EQ(s.comm.unit.pending_reply, -1);
    EXPECT_EQ(s.comm.last_reply, 1);
    EXPECT_GE(s.comm.next_line, 0);
    EXPECT_LE(s.comm.next_line, 2);
    npc_comm_think(s, scene.context, scene.rng, players);
    ASSERT_EQ(scene.said.size(), 1u);
    EXPECT_EQ(scene.said[0].first, 1u);
    EXPECT_EQ(scene.said[0].second.category, kCategoryNeutral);
    EXPECT_GE(scene.said[0].second.face, 40);

    // A plot reply is said back as its code; the line goes to the nearest player when the
    // addressee left.
    s.comm.unit.pending_reply = 6;
    s.comm.unit.pending_reply_from = 9;
    npc_comm_think(s, scene.context, scene.rng, players);
    EXPECT_EQ(s.comm.next_line, 6);
}

TEST(CommBehaviour, TalkAttitudeOfWanderers) {
    CommScene scene;
    NpcShip& s = scene.ship();
    s.morale = 1;
    const struct {
        std::int16_t reply;
        std::int16_t start;
        std::int16_t attitude;
        std::uint8_t tier;
    } kCases[] = {{1, 0, 0, 2}, {0, 0, -20, 2}, {2, 0, 20, 2}, {0, -120, -128, 0}, {2, 60, 80, 4}, {0, -10, -30, 1}};
    const int step = scene.data.attitude.disposition[static_cast<std::size_t>(faction_matrix_index(kFactionPirate) * 3 + 1)];
    ASSERT_EQ(step, 20);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reply);
        s.relation.attitude = c.start;
        s.relation.tier = 2;
        apply_talk_attitude(local_player_relations(), s, 1, c.reply, scene.data.attitude);
        EXPECT_EQ(s.relation.attitude, c.attitude);
        EXPECT_EQ(s.relation.tier, c.tier);
    }
}

TEST(CommBehaviour, CombatEvents) {
    CommScene scene;
    NpcShip& s = scene.ship();
    s.comm.hit_player = 1;
    s.relation.tier = 0;
    scene.context.player_armour_tier = [](std::uint32_t) -> std::uint8_t { return 3; };
    update_combat_events(s, 1, scene.context);
    EXPECT_EQ(s.comm.events, kEventTauntDamagedPlayer);
    s.comm.events = 0;
    s.relation.marked = 1;
    s.defence.armour[0] = 49.0f;
    update_combat_events(s, 0, scene.context);
    EXPECT_EQ(s.comm.events, kEventBadlyDamaged);
    note_kill_by(s, 4);
    EXPECT_EQ(s.comm.events, kEventBadlyDamaged | kEventScoredKill);
    EXPECT_EQ(s.comm.target, 4u);
}

TEST(ScriptedExchange, AwaitReplyArmAndSay) {
    CommScene scene;
    NpcShip& s = scene.ship();
    const std::int32_t kWaits[] = {-1, -1, 32};
    for (std::int32_t expected : kWaits) EXPECT_EQ(script_comm_await_reply(s, nullptr, 17, scene.data), expected);
    EXPECT_EQ(s.comm.script_wait, -1);
    s.comm.unit.pending_reply = 20;
    EXPECT_EQ(script_comm_await_reply(s, nullptr, 17, scene.data), 20);

    ScriptCommState state;
    EXPECT_FALSE(script_comm_say(s, &state, 130, scene.context, scene.rng, 1));
    script_comm_arm(s, &state, 18);
    EXPECT_EQ(script_reply_list(state), 18);
    bool on_show = true;
    scene.context.line_on_show = [&on_show](std::uint32_t, std::uint32_t) { return on_show; };
    EXPECT_FALSE(script_comm_say(s, &state, 130, scene.context, scene.rng, 1));
    EXPECT_EQ(scene.said.size(), 1u);
    EXPECT_FALSE(script_comm_say(s, &state, 130, scene.context, scene.rng, 1));
    on_show = false;
    EXPECT_TRUE(script_comm_say(s, &state, 130, scene.context, scene.rng, 1));
    EXPECT_EQ(scene.said.size(), 1u);
    script_comm_arm(s, &state, 16);
    EXPECT_EQ(script_reply_list(state), -1);
    script_comm_arm(s, &state, 0);
    EXPECT_EQ(state.armed, 0);
    EXPECT_EQ(s.comm.next_line, -2);
}

TEST(BaseApproach, OneOfferAnApproach) {
    BaseCommState b;
    int offers = 0;
    const auto offer = [&offers] {
        ++offers;
        return true;
    };
    b.unit.pending_reply = 3;
    EXPECT_TRUE(base_comm_tick(b, 4000.0f, offer));
    EXPECT_FALSE(base_comm_tick(b, 4000.0f, offer));
    EXPECT_EQ(b.stage, 1);
    EXPECT_EQ(offers, 1);
    b.unit.pending_reply = 3;
    EXPECT_FALSE(base_comm_tick(b, 6000.0f, offer));
    EXPECT_EQ(b.stage, 0);
    base_comm_tick(b, 100.0f, offer);
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(b.stage, 1);
}

TEST(CommFaces, EnsureFace) {
    const aids::DialogueProfile p = pilot_profile();
    Rng rng{3};
    int seen_alt = 0, seen_plain = 0;
    for (int i = 0; i < 200; ++i) {
        CommUnit u;
        ensure_face(u, p, rng);
        ASSERT_GE(u.face, 40);
        ASSERT_LE(u.face, 47);
        EXPECT_EQ(u.voice, u.face >= 46 ? 38 : 5);
        (u.face >= 46 ? seen_alt : seen_plain)++;
    }
    EXPECT_GT(seen_alt, 0);
    EXPECT_GT(seen_plain, 0);
    CommUnit kept;
    kept.face = 43;
    kept.voice = 77;
    Rng fresh{3};
    const Rng before = fresh;
    ensure_face(kept, p, fresh);
    EXPECT_EQ(kept.face, 43);
    EXPECT_EQ(kept.voice, 77);
    EXPECT_EQ(testing::draws_between(fresh, before), 0);
    aids::DialogueProfile faceless = p;
    faceless.face_count = 0;
    ensure_face(kept, faceless, fresh);
    EXPECT_EQ(kept.face, 40);
    EXPECT_EQ(kept.voice, 5);
    EXPECT_EQ(testing::draws_between(fresh, before), 0);
}

}  // namespace
}  // namespace voidhaul::sim::comms
