#include "screens/space/asteroid_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/appearance_writer.h"
#include "fixtures/iff_writer.h"
#include "sim/sim_test_support.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t kStart = 10'000 * kMs;

int active_rocks(const AsteroidFieldState& field) {
    int n = 0;
    for (const AsteroidRock& r : field.rocks) n += r.active ? 1 : 0;
    return n;
}

// Updates every 100 ms from kStart for `ms`; returns the times (ms after kStart) of each spawn.
std::vector<std::uint64_t> spawn_times(AsteroidFieldState& field, std::int32_t cap, std::uint64_t ms) {
    sim::Rng rng(7);
    sim::GameObject ship;
    std::vector<std::uint64_t> at;
    for (std::uint64_t t = 0; t <= ms; t += 100) {
        const std::int32_t before = field.spawned;
        update_asteroid_field(field, true, cap, ship, 4, 6, rng, kStart + t * kMs);
        if (field.spawned != before) at.push_back(t);
    }
    return at;
}

TEST(AsteroidField, SpawnsEveryHalfSecondUpToTheCap) {
    for (const bool dos : {false, true}) {
        SCOPED_TRACE(dos);
        sim::testing::DosRandMode mode(dos, 1234);
        AsteroidFieldState field;
        EXPECT_EQ(spawn_times(field, 4, 4000), (std::vector<std::uint64_t>{500, 1000, 1500, 2000}));
        EXPECT_EQ(active_rocks(field), 4);
        AsteroidFieldState seven;
        EXPECT_EQ(spawn_times(seven, 7, 5000).size(), 7u);
        AsteroidFieldState eight;
        EXPECT_EQ(spawn_times(eight, 8, 6000).size(), 7u);  // no slot is left
        EXPECT_EQ(active_rocks(eight), 7);
    }
}

TEST(AsteroidField, PlacementAheadWithinTheCone) {
    sim::testing::DosRandMode mode(false);
    sim::Rng rng(3);
    sim::GameObject ship;
    for (int i = 0; i < 50; ++i) {
        AsteroidRock rock;
        place_asteroid_rock(rock, ship.position, ship.orientation, sim::Vector3{0, 0, 1000}, 5, rng, kStart);
        const float az = std::atan2(rock.position.x, rock.position.z) * 57.29578f;
        EXPECT_LE(std::fabs(az), 15.5f);  // fast flight narrows the cone to 15 degrees
        EXPECT_LT(rock.start_frame, 5);
        EXPECT_LE(rock.velocity.z, -2000.0f + 100.0f);
        const float d = sim::length(rock.position);
        EXPECT_GE(d, 1499.0f);
        EXPECT_LE(d, 3001.0f);
    }
}

TEST(AsteroidField, RockOffTheNoseIsRecycled) {
    sim::testing::DosRandMode mode(false);
    sim::Rng rng(11);
    sim::GameObject ship;
    AsteroidFieldState field;
    field.spawned = 4;
    AsteroidRock& rock = field.rocks[2];
    rock.active = true;
    const float a = 101.0f * 0.017453292f;
    rock.position = {1000.0f * std::sin(a), 0.0f, 1000.0f * std::cos(a)};
    rock.spawn_ns = kStart;
    EXPECT_FALSE(asteroid_in_keep_region(rock.position, ship.position, ship.orientation));
    const float b = 99.0f * 0.017453292f;
    EXPECT_TRUE(asteroid_in_keep_region({1000.0f * std::sin(b), 0.0f, 1000.0f * std::cos(b)}, ship.position,
                                        ship.orientation));
    update_asteroid_field(field, true, 4, ship, 4, 4, rng, kStart + kMs);
    EXPECT_EQ(rock.spawn_ns, kStart + kMs);
    EXPECT_TRUE(asteroid_in_keep_region(rock.position, ship.position, ship.orientation));

    // Gone inside a field: replaced; outside: retired.
    field.rocks[3] = rock;
    field.rocks[3].gone = 1;
    update_asteroid_field(field, true, 4, ship, 4, 4, rng, kStart + 2 * kMs);
    EXPECT_TRUE(field.rocks[3].active);
    EXPECT_EQ(field.rocks[3].gone, 0);
    field.rocks[3].gone = 1;
    update_asteroid_field(field, false, 4, ship, 4, 4, rng, kStart + 3 * kMs);
    EXPECT_FALSE(field.rocks[3].active);
    EXPECT_TRUE(field.rocks[2].active);  // still in the region: stays
    EXPECT_EQ(field.spawned, 0);
}

TEST(AsteroidField, CueReArmsBeyond600) {
    AsteroidFieldState field;
    sim::GameObject ship;
    AsteroidRock& rock = field.rocks[0];
    rock.active = true;
    rock.spawn_ns = kStart;
    rock.position = {0, 0, 599};
    EXPECT_TRUE(asteroid_proximity_cue_due(field, ship, kStart));
    EXPECT_FALSE(asteroid_proximity_cue_due(field, ship, kStart));
    rock.position = {0, 0, 601};
    EXPECT_FALSE(asteroid_proximity_cue_due(field, ship, kStart));
    rock.position = {0, 0, 500};
    EXPECT_TRUE(asteroid_proximity_cue_due(field, ship, kStart));
}

TEST(AsteroidField, RadiusZeroNeverCollides) {
    AsteroidFieldState field;
    for (std::size_t i = 0; i < 3; ++i) {
        field.rocks[i].active = true;
        field.rocks[i].appearance = static_cast<std::int32_t>(i % 2);
        field.rocks[i].velocity = {1, 0, 0};
        field.rocks[i].spawn_ns = kStart;
    }
    field.bodies[1].radius = 40.0f;
    std::vector<sim::GameObject> objects;
    std::vector<sim::CombatTarget> targets;
    asteroid_shot_targets(field, kStart + 1000 * kMs, objects, targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].marker_index, 1);
    EXPECT_EQ(targets[0].object->id, static_cast<std::uint32_t>(1 - 256));
    EXPECT_FLOAT_EQ(targets[0].object->position.x, 1.0f);
    EXPECT_EQ(targets[0].marker, &field.rocks[1].gone);
    field.bodies[1].tang = 6;
    field.bodies[1].dpot = 3.0f;
    std::vector<sim::GameObject> bodies_objects;
    std::vector<AsteroidContactBody> bodies;
    asteroid_contact_participants(field, kStart, bodies_objects, bodies);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].radius, 40.0f);
    EXPECT_EQ(bodies[0].kind, 6);
    EXPECT_EQ(bodies[0].dpot, 3.0f);
    EXPECT_EQ(bodies[0].gone, &field.rocks[1].gone);
    field.rocks[1].gone = 1;  // a gone rock is neither target nor body
    asteroid_contact_participants(field, kStart, bodies_objects, bodies);
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(bodies_objects.empty());
    EXPECT_FALSE(asteroid_collision_enabled(field, false));
    field.control = true;
    EXPECT_TRUE(asteroid_collision_enabled(field, false));
    EXPECT_FALSE(asteroid_collision_enabled(field, true));
}

TEST(AsteroidField, CollisionBodyFromTheAppearanceAndSkeleton) {
    std::vector<skeleton::Entry> skeletons(60);
    skeletons[5].present = true;
    skeletons[5].category = 9;
    skeletons[5].damage_potential = -7;
    const auto file = [](std::vector<fixtures::IffNode> children) {
        return fixtures::write_iff(fixtures::appr_form({fixtures::bmap_form(std::move(children))}));
    };
    const AsteroidCollisionBody body =
        asteroid_collision_body(file({fixtures::bmap_info(0, 80, 35), fixtures::skel_chunk(5)}), skeletons);
    EXPECT_EQ(body.radius, 35.0f);
    EXPECT_EQ(body.dpot, 7.0f);
    EXPECT_EQ(body.tang, 9);
    EXPECT_EQ(asteroid_collision_body(file({fixtures::bmap_info(0, 80, 35)}), skeletons).radius, 0.0f);
    EXPECT_EQ(asteroid_collision_body(file({fixtures::bmap_info(0, 80, 35), fixtures::skel_chunk(6)}), skeletons).radius,
              0.0f);
    EXPECT_FLOAT_EQ(asteroid_apparent_width_px(10.0f, 0.5f), 2450.0f);
    EXPECT_FLOAT_EQ(asteroid_apparent_width_px(10.0f, 245.0f), 10.0f);
}

TEST(AsteroidField, FastLength) {
    EXPECT_FLOAT_EQ(asteroid_fast_length({0, -100, 0}), 100.0f);
    EXPECT_FLOAT_EQ(asteroid_fast_length({100, 100, 100}), 100.0f + 34.375f + 25.0f);
}

}  // namespace
}  // namespace voidhaul::screens
