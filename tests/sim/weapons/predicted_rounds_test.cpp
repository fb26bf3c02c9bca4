#include "sim/weapons/predicted_rounds.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace voidhaul::sim {
namespace {

Projectile& predicted(ProjectilePool& pool, std::uint32_t shot, std::uint8_t mount, std::uint8_t pellet,
                      bool ordnance, std::uint64_t deadline) {
    Projectile* r = acquire_projectile(pool);
    spawn_projectile_in_frame(*r, {}, Matrix3x3{}, {}, 100.0f, {}, 5.0f, -1, nullptr, false, 1'000'000'000ull, nullptr);
    r->predicted = true;
    r->shot_sequence = shot;
    r->mount = mount;
    r->pellet = pellet;
    r->ordnance_index = ordnance ? 0 : -1;
    r->prediction_deadline_ns = deadline;
    return *r;
}

TEST(PredictedRounds, MatchedByShotMountKindAndPellet) {
    auto pool = std::make_unique<ProjectilePool>();
    Projectile& gun0 = predicted(*pool, 5, 1, 0, false, 0);
    Projectile& gun1 = predicted(*pool, 5, 1, 1, false, 0);
    Projectile& missile = predicted(*pool, 5, 1, 0, true, 0);
    EXPECT_EQ(find_predicted_projectile(*pool, 5, 1, false, 0), &gun0);
    EXPECT_EQ(find_predicted_projectile(*pool, 5, 1, false, 1), &gun1);
    EXPECT_EQ(find_predicted_projectile(*pool, 5, 1, true, 0), &missile);
    EXPECT_EQ(find_predicted_projectile(*pool, 5, 2, false, 0), nullptr);
    gun0.predicted = false;
    EXPECT_EQ(find_predicted_projectile(*pool, 5, 1, false, 0), nullptr);
}

TEST(PredictedRounds, DeadlineExpiry) {
    auto pool = std::make_unique<ProjectilePool>();
    Projectile& none = predicted(*pool, 1, 0, 0, false, 0);
    Projectile& due = predicted(*pool, 2, 0, 0, false, 2000);
    Projectile& later = predicted(*pool, 3, 0, 0, false, 2001);
    EXPECT_EQ(expire_predicted_projectiles(*pool, 2000), 1);
    EXPECT_TRUE(none.active);
    EXPECT_FALSE(due.active);
    EXPECT_TRUE(later.active);
}

TEST(PredictedRounds, ConfirmationKeepsTheDrawnPositionWithin200) {
    const struct {
        float offset;
        bool snaps;
    } kCases[] = {{150.0f, false}, {250.0f, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.offset);
        auto pool = std::make_unique<ProjectilePool>();
        Projectile& r = predicted(*pool, 1, 0, 0, false, 9'000'000'000ull);
        const std::uint64_t now = 2'000'000'000ull;  // one second after the spawn
        const Vector3 local = projectile_current_position(r, now);
        EXPECT_TRUE(confirm_predicted_projectile(r, 77, {c.offset, 0, 0}, {0, 0, 100}, 4.0f, now, {3.0f, 400.0f, 12}));
        EXPECT_TRUE(r.remote);
        EXPECT_FALSE(r.predicted);
        EXPECT_EQ(r.prediction_deadline_ns, 0u);
        EXPECT_EQ(r.net_id, 77u);
        EXPECT_EQ(r.lifetime, 4.0f);
        EXPECT_EQ(r.acceleration, 3.0f);
        EXPECT_EQ(r.target_id, 12u);
        EXPECT_EQ(r.spawn_time_ns, 1'000'000'000ull);
        if (c.snaps) {
            EXPECT_EQ(r.launch_position, (Vector3{c.offset, 0, 0}));
            EXPECT_EQ(r.position, (Vector3{c.offset, 0, 100}));
        } else {
            EXPECT_EQ(r.position, local);
            EXPECT_EQ(r.launch_position, (Vector3{0, 0, 0}));
        }
    }
}

TEST(PredictedRounds, ServerNumbersThatAreNotFiniteAreRefused) {
    auto pool = std::make_unique<ProjectilePool>();
    Projectile& r = predicted(*pool, 1, 0, 0, false, 9);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(confirm_predicted_projectile(r, 77, {nan, 0, 0}, {0, 0, 1}, 4.0f, 5, {}));
    EXPECT_FALSE(confirm_predicted_projectile(r, 77, {}, {0, 0, 1}, nan, 5, {}));
    EXPECT_FALSE(confirm_predicted_projectile(r, 77, {}, {0, 0, 1}, 4.0f, 5, {std::numeric_limits<float>::infinity()}));
    EXPECT_TRUE(r.predicted);
    EXPECT_EQ(r.net_id, 0u);
}

}  // namespace
}  // namespace voidhaul::sim
