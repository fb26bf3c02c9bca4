#include "sim/npc/ordnance.h"

#include <gtest/gtest.h>

#include "sim/ordnance_test_support.h"

namespace voidhaul::sim {
namespace {

using testing::OrdnanceScene;

std::vector<std::uint32_t> order_ids(std::vector<NpcOrdnanceOffer> offers, const std::vector<guns::MissileType>& types,
                                     const GameObject& launcher, const GameObject* target, bool phase_up = false) {
    order_npc_ordnance_offers(offers, types, launcher, target, phase_up);
    std::vector<std::uint32_t> ids;
    for (const NpcOrdnanceOffer& o : offers) ids.push_back(o.ordnance_id);
    return ids;
}

TEST(NpcOrdnanceOffers, OrderByScoreThenStockRank) {
    // Stock ids: 1 torpedo, 2 heat seeker, 3 friend-or-foe, 4 dumb-fire, 5 image recognition.
    const std::vector<guns::MissileType> types{testing::torpedo(), testing::missile(2, kSeekerHeat),
                                               testing::missile(3, kSeekerFriendOrFoe),
                                               testing::missile(4, kSeekerDumbFire), testing::missile(5, kSeekerImage)};
    std::vector<NpcOrdnanceOffer> offers;
    for (std::int32_t i = 0; i < 5; ++i) offers.push_back({0, types[static_cast<std::size_t>(i)].id, i, nullptr});
    offers.push_back({0, 99, 17, nullptr});  // outside the catalogue: (0, 0), before the unguided torpedo (0, 15)
    OrdnanceScene scene;
    NpcShip& launcher = scene.ship({});
    NpcShip& target = scene.ship({0, 0, 1000});  // its nose along +z: seen from behind
    const struct {
        const char* name;
        const GameObject* target;
        float facing;
        std::uint8_t capital;
        std::vector<std::uint32_t> order;
    } kCases[] = {
        {"target seen from behind", &target, 1.0f, 0, {2, 5, 3, 4, 99, 1}},
        {"target head-on", &target, -1.0f, 0, {5, 3, 4, 2, 99, 1}},
        {"capital ship: the unguided torpedo first", &target, 1.0f, 1, {1, 2, 5, 3, 4, 99}},
        {"no target: the unguided torpedo last", nullptr, 1.0f, 0, {4, 2, 5, 3, 99, 1}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        target.orientation.m[8] = c.facing;
        target.capital = c.capital;
        EXPECT_EQ(order_ids(offers, types, launcher, c.target), c.order);
    }
    guns::MissileType ranked = types[1];
    ranked.ai_offer_rank = 3;
    EXPECT_EQ(npc_offer_rank(ranked), 3u);
    EXPECT_EQ(npc_offer_rank(types[2]), 100u);
}

struct NpcLaunch {
    OrdnanceScene scene;
    std::vector<savegame::LauncherMount> mounts;
    AiPilotState ai;
    guns::OrdnanceHold hold;
    OrdnanceLockContext lock;
    NpcShip* ship = nullptr;
    NpcShip* target = nullptr;

    NpcLaunch() {
        scene.ordnance = {testing::torpedo(), testing::missile(2, kSeekerHeat)};
        scene.finish();
        ship = &scene.ship({});
        target = &scene.ship({0, 0, 1500});
        lock.target = target;
        lock.ai_branch = true;
        lock.mode = 1;
    }
    OrdnanceLaunchResult fire(bool with_hold = true) {
        return try_npc_launch_ordnance(*scene.pool, scene.catalogs, *ship, mounts, nullptr, 1500.0f, ai, lock,
                                       1'000'000'000ull, {}, scene.rng, nullptr, with_hold ? &hold : nullptr, false);
    }
};

TEST(NpcOrdnance, StockPathFiresTheFirstMountThatCan) {
    NpcLaunch l;
    l.mounts = {{51, 2, 0}, {50, 1, 0}};
    l.hold.counts = {2, 0, 3, 0, 0};  // torpedoes and heat seekers
    const OrdnanceLaunchResult r = l.fire();
    ASSERT_TRUE(r.launched);
    EXPECT_TRUE(r.torpedo);  // mount order, not preference
    EXPECT_EQ(l.hold.counts[0], 1);
    EXPECT_EQ(l.ai.last_round_slot, r.slot);
    EXPECT_FLOAT_EQ(l.ai.pending_ordnance_wait, 0.5f);
    // While the last round flies, nothing more.
    l.ai.mount_reloads = {};
    EXPECT_FALSE(l.fire().launched);
    tick_npc_ordnance_gate(l.ai, *l.scene.pool, 0.1f);
    EXPECT_EQ(l.ai.last_round_slot, r.slot);
    (*l.scene.pool)[static_cast<std::size_t>(r.slot)].active = false;
    tick_npc_ordnance_gate(l.ai, *l.scene.pool, 0.1f);
    EXPECT_EQ(l.ai.last_round_slot, -1);
    EXPECT_FLOAT_EQ(l.ai.ordnance_wait, 0.5f);
    EXPECT_FALSE(l.fire().launched);
    for (int i = 0; i < 6; ++i) tick_npc_ordnance_gate(l.ai, *l.scene.pool, 0.1f);
    EXPECT_TRUE(l.fire().launched);
}

TEST(NpcOrdnance, MountRoundsWithoutAHoldSkipMines) {
    NpcLaunch l;
    l.scene.ordnance.push_back(testing::mine_type(140));
    l.scene.finish();
    l.scene.launchers[0].family = "mine";
    l.mounts = {{50, 1, 0}};
    l.ai.mount_rounds[0] = 2;
    l.ai.mount_ordnance[0] = 140;
    EXPECT_FALSE(l.fire(false).launched);
    l.scene.launchers[0].family.clear();
    l.ai.mount_ordnance[0] = 2;
    ASSERT_TRUE(l.fire(false).launched);
    EXPECT_EQ(l.ai.mount_rounds[0], 1);
}

TEST(NpcOrdnance, DecodeModeWaitsForTheDecode) {
    NpcLaunch l;
    guns::MissileType decoder = testing::missile(130, kSeekerImage);
    decoder.phase_decode.present = true;
    decoder.phase_decode.npc = guns::kDecodeNpcDecode;
    l.scene.ordnance.push_back(decoder);
    l.scene.finish();
    l.mounts = {{50, 1, 0}};
    l.lock.target_phase_up = true;
    l.ai.decode_ordnance_id = 130;
    const auto attempt = [&] {
        return npc_launch_attempt(*l.scene.pool, l.scene.catalogs, *l.ship, l.mounts, nullptr, 1500.0f, l.ai, l.lock,
                                  1'000'000'000ull, {}, l.scene.rng, nullptr, 0, 130, &l.hold.counts[1], nullptr);
    };
    l.hold.counts[1] = 5;
    EXPECT_FALSE(attempt().launched);  // not decoded yet
    l.ai.decode = {20.0f, 1, l.target->id};
    const OrdnanceLaunchResult r = attempt();
    ASSERT_TRUE(r.launched);
    const Projectile& round = (*l.scene.pool)[static_cast<std::size_t>(r.slot)];
    EXPECT_EQ(round.keyed_target_id, l.target->id);
    EXPECT_EQ(round.target_id, l.target->id);
    EXPECT_EQ(l.ai.decode, PhaseDecodeState{});  // the decode starts again
}

TEST(NpcOrdnance, KeyedReachCountsPoweredFlightOnly) {
    guns::MissileType m = testing::missile(130, kSeekerImage);
    m.burn_s = 2.0f;
    m.lifetime_s = 10.0f;
    m.launch_speed = 100.0f;
    m.accel = 100.0f;
    m.max_speed = 300.0f;
    EXPECT_FLOAT_EQ(keyed_launch_reach(m, nullptr), 400.0f);
    m.phase_decode.max_speed = 150.0f;
    EXPECT_FLOAT_EQ(keyed_launch_reach(m, nullptr), 50.0f * 0.25f + 100.0f * 0.5f + 1.5f * 150.0f);
    guns::MissileType t = testing::torpedo();
    t.phase_decode.lifetime_s = 4.0f;
    EXPECT_FLOAT_EQ(keyed_launch_reach(t, nullptr), 1200.0f);
}

}  // namespace
}  // namespace voidhaul::sim
