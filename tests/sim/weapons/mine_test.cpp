#include "sim/weapons/mine.h"

#include <gtest/gtest.h>

#include "sim/ordnance_test_support.h"
#include "sim/world/flight_objects.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

using testing::OrdnanceScene;

struct MineScene : OrdnanceScene {
    MineScene() {
        ordnance = {testing::mine_type(140)};
        ordnance[0].mine.seek = true;
        ordnance[0].mine.arm_s = 2.0f;
        ordnance[0].mine.seek_radius = 1000.0f;
        finish();
    }
    Projectile& mine(const Vector3& at, std::uint32_t owner, bool player = false) {
        Projectile* m = acquire_projectile(*pool);
        spawn_projectile_in_frame(*m, at, Matrix3x3{}, {}, 0.0f, {}, 60.0f, 0, &art, false, 1'000'000'000ull, nullptr);
        m->kind = kRoundMine;
        m->ordnance_index = 0;
        m->owner_id = owner;
        m->player_round = player;
        return *m;
    }
    std::vector<std::int32_t> seek(std::uint64_t now_ns) {
        MineSeekContext c{&world, &catalogs, &local_player_relations(), now_ns};
        return run_mine_seek_pass(*pool, c);
    }
};

TEST(Mines, ArmingDelay) {
    MineScene s;
    NpcShip& layer = s.ship({0, 0, -5000}, kFactionMerchant);
    NpcShip& pirate = s.ship({0, 0, 0}, kFactionPirate);
    Projectile& m = s.mine({0, 0, 0}, layer.id);
    EXPECT_TRUE(s.seek(2'990'000'000ull).empty());  // 1.99 s old, target at zero distance
    EXPECT_EQ(s.seek(3'000'000'000ull), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(m.target_id, pirate.id);
    EXPECT_EQ(m.max_speed, 600.0f);
    EXPECT_EQ(m.acceleration, 800.0f);
    EXPECT_TRUE(m.tracking);
    EXPECT_TRUE(s.seek(4'000'000'000ull).empty());  // seeking already
}

TEST(Mines, WhomTheySeek) {
    const struct {
        const char* name;
        Faction layer;
        Faction near_ship;
        bool player_mine;
        std::uint8_t near_tier;
        bool near_owned;
        bool seeks_near;
    } kCases[] = {
        {"Merchant ignores Militia (8 both ways)", kFactionMerchant, kFactionMilitia, false, 2, false, false},
        {"Merchant seeks Pirates", kFactionMerchant, kFactionPirate, false, 2, false, true},
        {"own faction ignored", kFactionPirate, kFactionPirate, false, 2, false, false},
        {"player's mine ignores a neutral NPC", kFactionMerchant, kFactionPirate, true, 2, false, false},
        {"player's mine seeks a hostile NPC", kFactionMerchant, kFactionPirate, true, 1, false, true},
        {"player's mine ignores the player's escort", kFactionMerchant, kFactionPirate, true, 0, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MineScene s;
        NpcShip& layer = s.ship({0, 0, -5000}, c.layer);
        NpcShip& near_ship = s.ship({0, 0, 100}, c.near_ship);
        near_ship.relation.tier = c.near_tier;
        near_ship.player_owned = c.near_owned;
        NpcShip& far_pirate = s.ship({0, 0, 900}, kFactionPirate);
        far_pirate.relation.tier = 0;
        const std::uint32_t owner = c.player_mine ? 77u : layer.id;
        Projectile& m = s.mine({0, 0, 0}, owner, c.player_mine);
        s.seek(5'000'000'000ull);
        const bool pirate_layer = c.layer == kFactionPirate && !c.player_mine;
        EXPECT_EQ(m.target_id, c.seeks_near ? near_ship.id : pirate_layer ? 0u : far_pirate.id);
    }
}

TEST(Mines, NeverItsOwnLayerAndPlayerShipsOutOfPlay) {
    MineScene s;
    NpcShip& layer = s.ship({0, 0, 0}, kFactionPirate);
    auto p = std::make_unique<PlayerShip>();
    p->position = {0, 0, 50};
    p->radius = 30.0f;
    p->out_of_play = 1;
    PlayerShip& player = s.world.add(std::move(p));
    layer.relation.tier = 0;
    Projectile& m = s.mine({0, 0, 0}, layer.id);
    EXPECT_TRUE(s.seek(5'000'000'000ull).empty());
    player.out_of_play = 0;
    EXPECT_EQ(s.seek(5'000'000'000ull).size(), 1u);
    EXPECT_EQ(m.target_id, player.id);
}

TEST(Mines, NpcLayingRules) {
    const testing::DosRandMode twister(false);  // these count the seeded generator's draws
    guns::MineBlock block;
    block.npc_reserve = 2;
    block.npc_range = 2000.0f;
    block.npc_cooldown_s = 4.0f;
    GameObject target;
    target.position = {0, 0, -500};
    NpcMineStep step{{0, 0, 0}, {0, 0, 1}, &target, 1, 2, &block, 2, 1, 0.05f};
    NpcMineState state;
    Rng rng{4};
    EXPECT_FALSE(npc_mine_lay(state, step, rng));  // 2 held, reserve 2
    EXPECT_EQ(state.cooldown, 0.0f);
    step.held = 3;
    target.position = {0, 0, 500};  // ahead
    EXPECT_FALSE(npc_mine_lay(state, step, rng));
    EXPECT_EQ(state.cooldown, 0.0f);
    target.position = {0, 0, -500};
    step.target_close = 0;
    EXPECT_FALSE(npc_mine_lay(state, step, rng));
    step.target_close = 1;
    const Rng before = rng;
    npc_mine_lay(state, step, rng);
    EXPECT_EQ(testing::draws_between(rng, before), 1);
    EXPECT_EQ(state.cooldown, 4.0f);  // after every try
    EXPECT_FALSE(npc_mine_lay(state, step, rng));
    EXPECT_FLOAT_EQ(state.cooldown, 3.95f);

    EXPECT_TRUE(mine_target_behind({0, 0, 0}, {0, 0, 1}, {0.0005f, 0, 0}, 10.0f));
    EXPECT_FALSE(mine_target_behind({0, 0, 0}, {0, 0, 1}, {5, 0, 0}, 10.0f));  // 90 degrees off the nose
    EXPECT_TRUE(mine_target_behind({0, 0, 0}, {0, 0, 1}, {5, 0, -8.66f}, 10.0f));
    EXPECT_FALSE(mine_target_behind({0, 0, 0}, {0, 0, 1}, {0, 0, -11}, 10.0f));
}

TEST(Mines, NpcPickAndLay) {
    MineScene s;
    NpcShip& ship = s.ship({0, 0, 0});
    std::vector<savegame::LauncherMount> mounts{{51, 2, 0}, {50, 1, 0}};
    s.ordnance[0].family_name = "missile";
    AiPilotState ai;
    ai.mount_rounds = {3, 4};
    ai.mount_ordnance = {140, 140};
    const NpcMinePick pick = npc_mine_pick(mounts, ai, nullptr, s.catalogs, nullptr, false);
    EXPECT_EQ(pick.mount_index, 1);  // the torpedo launcher's family does not lay it
    ASSERT_EQ(pick.rounds, &ai.mount_rounds[1]);
    const OrdnanceLaunchResult r = try_npc_lay_mine(*s.pool, s.catalogs, ship, mounts, nullptr, ai, pick, 5, {}, s.rng, nullptr);
    EXPECT_TRUE(r.mine_laid);
    EXPECT_EQ(ai.mount_rounds[1], 3);
    EXPECT_FALSE(try_npc_lay_mine(*s.pool, s.catalogs, ship, mounts, nullptr, ai, NpcMinePick{}, 5, {}, s.rng, nullptr).launched);
    guns::OrdnanceHold hold;
    hold.mod_rounds = {{140, 2}};
    EXPECT_EQ(npc_mine_pick(mounts, ai, &hold, s.catalogs, nullptr, false).mount_index, -1);  // no mod ordnance
    const NpcMinePick held = npc_mine_pick(mounts, ai, &hold, s.catalogs, nullptr, true);
    EXPECT_EQ(held.mount_index, 1);
    EXPECT_EQ(held.rounds, &hold.mod_rounds[0].count);
}

}  // namespace
}  // namespace voidhaul::sim
