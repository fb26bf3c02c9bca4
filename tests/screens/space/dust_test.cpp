#include "screens/space/dust.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/sim_test_support.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint64_t kSecond = 1'000'000'000;

TEST(SpaceDust, CameraMotion) {
    DustFieldState dust;
    advance_dust_camera(dust, {5, 5, 5}, kSecond);
    EXPECT_EQ(dust.camera_motion, sim::Vector3{});  // the first call only records
    advance_dust_camera(dust, {5, 5, 105}, kSecond + kSecond / 10);
    EXPECT_NEAR(dust.camera_motion.z, 100.0f * 0.0385f / 0.1f, 1e-3f);
    advance_dust_camera(dust, {5, 5, 500}, kSecond + kSecond / 10);  // the same nanosecond
    EXPECT_EQ(dust.camera_motion, sim::Vector3{});
    EXPECT_EQ(dust.last_camera.z, 105.0f);
}

TEST(SpaceDust, PlacementAtRestForwardAndBackward) {
    for (const bool dos : {false, true}) {
        SCOPED_TRACE(dos);
        sim::testing::DosRandMode mode(dos, 99);
        sim::Rng rng(5);
        for (int i = 0; i < 200; ++i) {
            DustParticle p;
            respawn_dust_particle(p, {}, sim::Matrix3x3{}, {}, 3, rng, kSecond, 1.0f);
            EXPECT_TRUE(p.fresh);
            EXPECT_GE(p.position.z, 388.0f);
            EXPECT_LE(p.position.z, 737.0f);
            const float t = std::floor(p.position.z * 140.0f / 256.0f);
            EXPECT_LE(std::fabs(p.position.x), 2.0f * t);
            EXPECT_LE(std::fabs(p.position.y), 2.0f * t);
            EXPECT_EQ(std::fmod(p.position.x, 2.0f), 0.0f);  // doubled at rest

            DustParticle f;
            respawn_dust_particle(f, {}, sim::Matrix3x3{}, {3.0f, 0.0f, 10.0f}, 3, rng, kSecond, 1.0f);
            EXPECT_GE(f.position.z, 388.0f);
            EXPECT_LE(f.position.z, 737.0f + 200.0f);
            const float tf = std::floor(f.position.z * 140.0f / 256.0f);
            EXPECT_LE(std::fabs(f.position.x - 30.0f), tf);  // shifted by ten times the motion

            DustParticle b;
            respawn_dust_particle(b, {}, sim::Matrix3x3{}, {0.0f, 0.0f, -1.0f}, 3, rng, kSecond, 1.0f);
            EXPECT_GE(b.position.z, 194.0f);
            EXPECT_LE(b.position.z, 5093.0f);
        }
        EXPECT_LE(roll_dust_appearance_index(rng), 2);
    }
}

}  // namespace
}  // namespace voidhaul::screens
