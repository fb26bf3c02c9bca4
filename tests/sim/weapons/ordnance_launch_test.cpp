#include "sim/weapons/ordnance_launch.h"

#include <gtest/gtest.h>

#include "sim/ordnance_test_support.h"
#include "sim/npc/ordnance.h"
#include "sim/vector_math.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

using testing::OrdnanceScene;

struct Launch {
    OrdnanceScene scene;
    std::vector<savegame::LauncherMount> mounts{{50, 1, 0}, {51, 2, 0}};
    std::array<float, 8> reloads{};
    std::int32_t ammo = 5;
    OrdnanceLaunchRequest request;

    explicit Launch(std::vector<guns::MissileType> types) {
        scene.ordnance = std::move(types);
        scene.finish();
        NpcShip& s = scene.ship({});
        request.launcher_id = s.id;
        request.launcher = &s;
        request.mounts = &mounts;
        request.ammo = &ammo;
        request.reloads = reloads.data();
        request.reload_count = reloads.size();
        request.now_ns = 1'000'000'000ull;
        request.net_id_source = [this] { return ++scene.net; };
    }
    OrdnanceLaunchResult fire() { return try_launch_ordnance(*scene.pool, scene.catalogs, request, scene.rng); }
};

TEST(OrdnanceLaunch, ChecksBeforeLaunching) {
    const struct {
        const char* name;
        std::int32_t mount;
        std::int32_t ordnance;
        std::string mod_family;  // launcher 50's own family name
        bool launched;
    } kCases[] = {
        {"missile from the missile launcher", 0, 0, "", true},
        {"torpedo launcher refuses a missile", 1, 0, "", false},
        {"torpedo from the torpedo launcher", 1, 1, "", true},
        {"decoy type never launched", 0, 2, "", false},
        {"mod launcher of family missile fires stock missiles", 0, 0, "missile", true},
        {"family compared byte for byte", 0, 0, "Missile", false},
        {"mount out of range", 2, 0, "", false},
        {"ordnance out of range", 0, 9, "", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Launch l({testing::missile(2, 2), testing::torpedo(), testing::decoy_type(6)});
        l.scene.launchers[0].family = c.mod_family;
        l.request.mount_index = c.mount;
        l.request.ordnance_index = c.ordnance;
        const OrdnanceLaunchResult r = l.fire();
        EXPECT_EQ(r.launched, c.launched);
        EXPECT_EQ(l.ammo, c.launched ? 4 : 5);
        EXPECT_EQ(l.reloads[static_cast<std::size_t>(std::max(0, std::min(c.mount, 1)))], c.launched ? 1.0f : 0.0f);
        EXPECT_EQ(free_slot_count(*l.scene.pool), c.launched ? 511 : 512);
    }
}

TEST(OrdnanceLaunch, MinesNeedRoomAndReplaceTheOldest) {
    Launch l({testing::mine_type(140)});
    l.scene.launchers[0].refire_s = 0.0f;
    l.scene.launchers[0].family = "mine";
    l.request.ordnance_index = 0;
    l.ammo = 10;
    for (std::size_t i = 0; i < 448; ++i) (*l.scene.pool)[i].active = true;
    EXPECT_FALSE(l.fire().launched);  // 64 free
    for (std::size_t i = 400; i < 448; ++i) (*l.scene.pool)[i].active = false;
    std::vector<OrdnanceLaunchResult> laid;
    for (int i = 0; i < 3; ++i) {
        l.request.now_ns += 1000;
        laid.push_back(l.fire());
        ASSERT_TRUE(laid.back().mine_laid);
        EXPECT_EQ(laid.back().replaced_mine_slot, -1);
    }
    // The live mine positions differ once they drift; the oldest is the first laid.
    (*l.scene.pool)[static_cast<std::size_t>(laid[0].slot)].position = {1, 2, 3};
    l.request.now_ns += 1000;
    const OrdnanceLaunchResult fourth = l.fire();
    ASSERT_TRUE(fourth.mine_laid);
    EXPECT_EQ(fourth.replaced_mine_slot, laid[0].slot);
    EXPECT_EQ(fourth.replaced_mine_position, (Vector3{1, 2, 3}));
    EXPECT_EQ(fourth.replaced_mine_net_id, 101u);
    EXPECT_EQ(live_mines_of(*l.scene.pool, l.request.launcher_id), 3);
    const Projectile& mine = (*l.scene.pool)[static_cast<std::size_t>(fourth.slot)];
    EXPECT_EQ(mine.kind, kRoundMine);
    EXPECT_EQ(mine.drag, 500);
    EXPECT_EQ(mine.acceleration, 0.0f);
    EXPECT_FLOAT_EQ(mine.velocity.z, 50.0f);
    EXPECT_FALSE(mine.predicted);
}

TEST(OrdnanceLaunch, MineLogLineAndSilentRefusals) {
    Launch l({testing::mine_type(140)});
    l.scene.launchers[0].family = "mine";
    testing::SimLogCapture log(2);
    l.request.player = true;
    l.request.mount_index = 1;  // the torpedo launcher: refused without a line
    EXPECT_FALSE(l.fire().launched);
    EXPECT_TRUE(testing::SimLogCapture::lines().empty());
    l.request.mount_index = 0;
    ASSERT_TRUE(l.fire().mine_laid);
    ASSERT_EQ(testing::SimLogCapture::lines().size(), 1u);
    EXPECT_EQ(testing::SimLogCapture::lines()[0].category, "gunfire");
    EXPECT_EQ(testing::SimLogCapture::lines()[0].severity, 4);
    EXPECT_EQ(testing::SimLogCapture::lines()[0].text, "player 1 laid a mine pos=(-24,-3,24) vel=(0,0,50)");
}

TEST(OrdnanceLaunch, JamReloadInWholeSeconds) {
    const struct {
        float refire;
        float reload;
    } kCases[] = {{1.0f, 0.0f}, {3.5f, 1.0f}, {6.0f, 2.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.refire);
        EXPECT_EQ(jam_reload(c.refire), c.reload);
    }
    Launch l({testing::missile(2, 2)});
    l.scene.launchers[0].refire_s = 3.5f;
    std::vector<MountWear> wear{{0, 999.5f, 1000, false}};
    l.request.wear = &wear;
    const OrdnanceLaunchResult r = l.fire();
    EXPECT_FALSE(r.launched);
    EXPECT_EQ(l.reloads[0], 1.0f);
    EXPECT_EQ(l.ammo, 5);
    wear[0].wear = 1000.0f;  // worn out: refused without a roll
    l.reloads[0] = 0.0f;
    const Rng before = l.scene.rng;
    EXPECT_FALSE(l.fire().launched);
    EXPECT_EQ(testing::draws_between(l.scene.rng, before), 0);
    EXPECT_EQ(l.reloads[0], 0.0f);
}

TEST(OrdnanceLaunch, LocksBySeekerAndAspect) {
    const struct {
        const char* name;
        std::int32_t seeker;
        bool ai;
        bool ai_rules;
        float target_facing;  // z of the target's nose
        float distance;
        bool locked;
        bool homes;
    } kCases[] = {
        {"heat seeker head-on", kSeekerHeat, false, false, -1.0f, 2000.0f, false, false},
        {"heat seeker from behind", kSeekerHeat, false, false, 1.0f, 2000.0f, false, true},
        {"dumb-fire by the player", kSeekerDumbFire, false, false, 1.0f, 2000.0f, true, false},
        {"dumb-fire by an NPC without seeker rules", kSeekerDumbFire, true, false, 1.0f, 2000.0f, false, true},
        {"dumb-fire by an NPC with seeker rules", kSeekerDumbFire, true, true, 1.0f, 2000.0f, false, false},
        {"NPC heat seeker head-on with seeker rules", kSeekerHeat, true, true, -1.0f, 2000.0f, false, false},
        {"image recognition needs the lock", kSeekerImage, false, false, -1.0f, 2000.0f, false, false},
        {"image recognition locked", kSeekerImage, false, false, -1.0f, 2000.0f, true, true},
        {"10 s of top speed away", kSeekerImage, false, false, -1.0f, 9000.0f, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Launch l({testing::missile(2, c.seeker)});
        NpcShip& target = l.scene.ship({0, 0, c.distance});
        target.orientation.m[8] = c.target_facing;
        l.request.player = !c.ai;
        l.request.lock.target = &target;
        l.request.lock.mode = 1;
        l.request.lock.locked = c.locked;
        l.request.lock.ai_branch = c.ai;
        l.request.lock.ai_seeker_rules = c.ai_rules;
        const OrdnanceLaunchResult r = l.fire();
        ASSERT_TRUE(r.launched);
        const Projectile& round = (*l.scene.pool)[static_cast<std::size_t>(r.slot)];
        EXPECT_EQ(round.target_id, c.homes ? target.id : 0u);
        EXPECT_EQ(round.lock_target_id, target.id);
        EXPECT_EQ(round.kind, kRoundMissile);
    }
}

TEST(OrdnanceLaunch, ReachMuzzleAndLogLine) {
    guns::MissileType m = testing::missile(2, 2);
    m.burn_s = 2.0f;
    m.launch_speed = 100.0f;
    m.velocity = 100.0f;
    m.lifetime_s = 10.0f;
    EXPECT_FLOAT_EQ(guns::ordnance_ai_reach(m, 100.0f, 300.0f), 400.0f);
    m.velocity = 30.0f;
    EXPECT_FLOAT_EQ(guns::ordnance_ai_reach(m, 100.0f, 300.0f), 300.0f);  // the nominal range caps it
    m.burn_s = 0.0f;
    EXPECT_FLOAT_EQ(guns::ordnance_ai_reach(m, 100.0f, 300.0f), 300.0f);
    EXPECT_EQ(launcher_muzzle_offset_for_hardpoint(3, nullptr), (Vector3{12, -3, 24}));
    EXPECT_EQ(launcher_muzzle_offset_for_hardpoint(7, nullptr), (Vector3{0, -3, 24}));
    const std::vector<skeleton::Hardpoint> hps{{3, 5, 6, 7}};
    EXPECT_EQ(launcher_muzzle_offset_for_hardpoint(3, &hps), (Vector3{5, 7, 6}));

    m.burn_s = 2.0f;
    m.velocity = 100.0f;
    m.accel = 100.0f;
    m.max_speed = 300.0f;
    Launch l({m});
    l.request.target_distance = 401.0f;
    EXPECT_FALSE(l.fire().launched);
    l.request.target_distance = 399.0f;
    testing::SimLogCapture log(2);
    const OrdnanceLaunchResult r = l.fire();
    ASSERT_TRUE(r.launched);
    ASSERT_EQ(testing::SimLogCapture::lines().size(), 1u);
    EXPECT_EQ(testing::SimLogCapture::lines()[0].text,
              "npc 1 launcher mount=1 torpedo=0 homing=0 pos=(-24,-3,24) vel=(0,0,100)");
}

TEST(OrdnanceLaunch, RearLauncherTurnsTheFrame) {
    Launch l({testing::missile(2, 0)});
    l.scene.launchers[0].direction = guns::kLaunchRear;
    const OrdnanceLaunchResult r = l.fire();
    ASSERT_TRUE(r.launched);
    const Projectile& round = (*l.scene.pool)[static_cast<std::size_t>(r.slot)];
    EXPECT_EQ(round.launch_position, (Vector3{-24, -3, -24}));
    EXPECT_EQ(round.heading, (Vector3{0, 0, -1}));
}

TEST(LauncherCursor, NextFixedMountOfTheFamily) {
    const std::vector<savegame::LauncherMount> mounts{{50, 1, 0}, {51, 2, 0}, {50, 7, 0}, {50, 3, 0}};
    EXPECT_EQ(advance_selected_launcher(0, mounts, "missile", nullptr, nullptr), 3);
    EXPECT_EQ(advance_selected_launcher(3, mounts, "missile", nullptr, nullptr), 0);
    EXPECT_EQ(advance_selected_launcher(-1, mounts, "torpedo", nullptr, nullptr), 1);
    EXPECT_EQ(advance_selected_launcher(2, mounts, "decoy", nullptr, nullptr), 2);
    EXPECT_EQ(advance_selected_launcher(2, mounts, "", nullptr, nullptr), 2);
}

}  // namespace
}  // namespace voidhaul::sim
