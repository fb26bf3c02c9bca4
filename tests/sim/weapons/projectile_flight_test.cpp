#include "sim/weapons/projectile_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {
namespace {

constexpr float kDeg = 0.017453292f;

void expect_near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Scene {
    World world;
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();

    // A powered round at the origin flying +z at 100, top speed 500.
    Projectile& missile(std::uint32_t target) {
        Projectile* r = acquire_projectile(*pool);
        spawn_projectile_in_frame(*r, {}, Matrix3x3{}, {}, 100.0f, {}, 30.0f, -1, nullptr, false, 0, nullptr);
        r->kind = kRoundMissile;
        r->acceleration = 200.0f;
        r->max_speed = 500.0f;
        r->target_id = target;
        return *r;
    }
    NpcShip& ship_at(const Vector3& at) {
        auto s = std::make_unique<NpcShip>();
        s->position = at;
        return world.add(std::move(s));
    }
};

TEST(ProjectileFlight, ZeroStepMovesNothing) {
    Scene s;
    Projectile& bolt = s.missile(0);
    bolt.acceleration = 0.0f;
    const Vector3 before = bolt.position;
    advance_projectiles(*s.pool, s.world, 0.0f, nullptr);
    EXPECT_EQ(bolt.position, before);
}

TEST(ProjectileFlight, DriftingRoundsSlowByDrag) {
    Scene s;
    Projectile& decoy = s.missile(0);
    decoy.kind = kRoundDecoy;
    decoy.drag = 500;
    decoy.velocity = {0, 0, 100};
    advance_projectiles(*s.pool, s.world, 1.0f, nullptr);
    EXPECT_NEAR(decoy.velocity.z, 100.0f * std::exp(-0.5f), 1e-3f);
    EXPECT_NEAR(decoy.position.z, decoy.velocity.z, 1e-3f);
}

TEST(ProjectileFlight, BurnEndsMidStepThenCoasts) {
    Scene s;
    Projectile& r = s.missile(0);
    r.burn_time = 0.25f;
    r.flight_time = 0.0f;
    advance_projectiles(*s.pool, s.world, 1.0f, nullptr);
    // 0.25 s of thrust along the heading (+50), then coasting for 0.75 s.
    EXPECT_NEAR(r.velocity.z, 150.0f, 1e-3f);
    EXPECT_NEAR(r.position.z, 100.0f * 0.25f + 50.0f * 0.125f + 150.0f * 0.75f, 1e-3f);
    EXPECT_EQ(r.flight_time, 1.0f);
}

TEST(ProjectileFlight, SteerVectorShrinksByEighths) {
    // A target 3000 to the side is steered at through (375, 0, 0), then 46.875: the loop
    // stops once every component's whole part is 256 or less.
    Scene s;
    const NpcShip& t = s.ship_at({3000, 0, 0});
    Projectile& r = s.missile(t.id);
    r.velocity = {};
    r.acceleration = 1e6f;
    r.max_speed = 1e6f;
    advance_projectiles(*s.pool, s.world, 1.0f, nullptr);
    EXPECT_EQ(r.velocity, (Vector3{46.875f, 0.0f, 0.0f}));
}

TEST(ProjectileFlight, SeekerConeLosesATargetForGoodOrReacquires) {
    for (const bool reacquire : {false, true}) {
        SCOPED_TRACE(reacquire);
        Scene s;
        NpcShip& t = s.ship_at({0, 0, -1000});  // behind the round
        Projectile& r = s.missile(t.id);
        r.seeker_cone_cos = std::cos(30.0f * kDeg);
        r.reacquire = reacquire;
        advance_projectiles(*s.pool, s.world, 0.1f, nullptr);
        EXPECT_FALSE(r.tracking);
        EXPECT_EQ(r.target_lost, !reacquire);
        EXPECT_EQ(r.velocity.x, 0.0f);
        t.position = {0, 0, 5000};  // back in front
        advance_projectiles(*s.pool, s.world, 0.1f, nullptr);
        EXPECT_EQ(r.tracking, reacquire);
    }
}

TEST(ProjectileFlight, LauncherGuidance) {
    const struct {
        const char* name;
        std::uint32_t designated;  // 0: the launcher's own target
        bool locked;
        bool tracking;
        bool lost;
    } kCases[] = {
        {"launcher holds the lock", 0, true, true, false},
        {"launcher lost the lock: flies straight", 0, false, false, false},
        {"launcher picked another target: lost for good", 99, true, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene s;
        NpcShip& launcher = s.ship_at({0, 0, -100});
        const NpcShip& t = s.ship_at({0, 0, 4000});
        Projectile& r = s.missile(t.id);
        r.owner_id = launcher.id;
        r.launcher_guided = true;
        r.launcher_cone_cos = std::cos(30.0f * kDeg);
        ShipDesignations d;
        d.items.push_back({launcher.id, c.designated ? c.designated : t.id, c.locked});
        advance_projectiles(*s.pool, s.world, 0.1f, &d);
        EXPECT_EQ(r.tracking, c.tracking);
        EXPECT_EQ(r.target_lost, c.lost);
    }
}

TEST(ProjectileFlight, AGoneLauncherLosesTheTargetForGood) {
    Scene s;
    NpcShip& launcher = s.ship_at({0, 0, -100});
    const NpcShip& t = s.ship_at({0, 0, 4000});
    Projectile& r = s.missile(t.id);
    r.owner_id = launcher.id;
    r.launcher_guided = true;
    launcher.alive = 0;
    advance_projectiles(*s.pool, s.world, 0.1f, nullptr);
    EXPECT_TRUE(r.target_lost);
}

TEST(ProjectileFlight, AChasedDecoyThatIsGoneLeavesTheRoundUnguided) {
    Scene s;
    const NpcShip& t = s.ship_at({3000, 0, 0});
    Projectile& r = s.missile(t.id);
    r.chased_decoy = 200;  // a free slot
    advance_projectiles(*s.pool, s.world, 0.1f, nullptr);
    EXPECT_EQ(r.velocity.x, 0.0f);
    EXPECT_EQ(decoy_chased_by(r, *s.pool), nullptr);
}

TEST(ProjectileFlight, NpcDesignationsNameTheAiTarget) {
    Scene s;
    NpcShip& npc = s.ship_at({});
    const NpcShip& t = s.ship_at({0, 0, 100});
    s.world.registry.assign(npc.ai.target, t.id);
    Projectile& a = s.missile(t.id);
    a.owner_id = npc.id;
    a.launcher_guided = true;
    Projectile& b = s.missile(t.id);
    b.owner_id = npc.id;
    b.launcher_guided = true;
    ShipDesignations d;
    add_npc_ship_designations(s.world, *s.pool, d);
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0], (ShipDesignation{npc.id, t.id, true}));
}

TEST(LimitHeadingChange, FallbackPlanes) {
    const float a = 0.1f;
    expect_near(limit_heading_change({0, 0, 1}, {0, 0, -1}, a), {-std::sin(a), 0, std::cos(a)});
    expect_near(limit_heading_change({0, 1, 0}, {0, -1, 0}, a), {0, std::cos(a), -std::sin(a)});
    expect_near(limit_heading_change({0, 0, 1}, {0, 0, 0}, a), {0, 0, 1});
    // Within the limit the target direction is taken whole.
    expect_near(limit_heading_change({0, 0, 1}, {0, 0.05f, 1}, a), normalized(Vector3{0, 0.05f, 1}));
}

TEST(TurnLimitedHoming, TurnsByTheLimitAndKeepsTheNewSpeed) {
    Projectile r;
    r.velocity = {0, 0, 100};
    r.acceleration = 1e6f;
    r.max_speed = 1000.0f;
    r.turn_rate = 0.5f;
    advance_turn_limited_homing(r, {100, 0, 0}, 0.1f);
    // The thrust makes (100, 0, 100); its direction turns 0.05 rad from +z at most.
    const float speed = std::sqrt(20000.0f);
    EXPECT_NEAR(length(r.velocity), speed, 1e-2f);
    expect_near(r.velocity, Vector3{std::sin(0.05f), 0, std::cos(0.05f)} * speed, 1e-2f);
    // The position moves by the mean of the old and new velocity.
    expect_near(r.position, (Vector3{0, 0, 100} + r.velocity) * 0.05f, 1e-3f);
}

TEST(HostGuidance, FollowAndAdopt) {
    Projectile r;
    follow_host_guidance(r);
    EXPECT_FALSE(r.host_guided);
    r.seeker_cone_cos = 0.5f;
    follow_host_guidance(r);
    EXPECT_TRUE(r.host_guided);

    r.position = {0, 0, 0};
    r.tracking = true;
    adopt_host_guidance(r, false, {150, 0, 0}, {0, 10, 0});
    EXPECT_EQ(r.position, (Vector3{0, 0, 0}));
    EXPECT_EQ(r.heading, (Vector3{0, 1, 0}));
    EXPECT_FALSE(r.tracking);
    adopt_host_guidance(r, true, {250, 0, 0}, {0, 10, 0});
    EXPECT_EQ(r.position, (Vector3{250, 0, 0}));
    EXPECT_TRUE(r.tracking);
}

TEST(HostGuidance, NumbersThatAreNotFiniteAreIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Projectile r;
    r.velocity = {1, 2, 3};
    r.position = {4, 5, 6};
    r.tracking = true;
    adopt_host_guidance(r, false, {nan, 0, 0}, {0, 0, 1});
    adopt_host_guidance(r, false, {0, 0, 0}, {inf, 0, 0});
    EXPECT_EQ(r.velocity, (Vector3{1, 2, 3}));
    EXPECT_EQ(r.position, (Vector3{4, 5, 6}));
    EXPECT_TRUE(r.tracking);
}

TEST(RecordFlight, GuidanceIntoTheRound) {
    guns::MissileType torpedo;
    torpedo.type_name = "TORPTYPE";
    torpedo.burn_s = 2.0f;
    torpedo.turn_rate_dps = 90.0f;
    Projectile r;
    apply_record_flight(r, torpedo);
    EXPECT_EQ(r.burn_time, 2.0f);
    EXPECT_EQ(r.turn_rate, 0.0f);  // an unguided torpedo keeps flying straight

    guns::MissileType missile;
    missile.turn_rate_dps = 90.0f;
    missile.has_guidance = true;
    missile.guidance.seeker_cone_deg = 30.0f;
    missile.guidance.guided_by = 1;
    missile.guidance.pursuit = guns::kPursuitLead;
    Projectile m;
    apply_record_flight(m, missile);
    EXPECT_NEAR(m.turn_rate, 90.0f * kDeg, 1e-6f);
    EXPECT_NEAR(m.seeker_cone_cos, std::cos(30.0f * kDeg), 1e-6f);
    EXPECT_TRUE(m.launcher_guided);
    EXPECT_EQ(m.pursuit, guns::kPursuitLead);

    guns::MissileType family_torpedo;
    family_torpedo.has_family = true;
    family_torpedo.family = guns::kFamilyTorpedo;
    EXPECT_TRUE(is_torpedo(family_torpedo));
    EXPECT_FALSE(is_torpedo(missile));
}

}  // namespace
}  // namespace voidhaul::sim
