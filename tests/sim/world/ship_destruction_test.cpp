#include "sim/world/ship_destruction.h"

#include <gtest/gtest.h>

#include "sim/world/hull_debris.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

TEST(ShipDestruction, ExplosionCountsBySize) {
    const struct {
        std::int32_t size;
        std::size_t explosions;  // the last, size 90, included
    } kCases[] = {{88, 1}, {89, 2}, {100, 2}, {151, 2}, {152, 3}, {199, 4},
                  {250, 6}, {300, 8}, {2000, 26}, {4000, 32}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.size);
        Rng rng(1);
        DestructionState state;
        start_ship_destruction(state, {1, 2, 3}, {0, 0, 5}, c.size, rng, DestructionStyle::kOrdinary);
        ASSERT_EQ(state.explosions.size(), c.explosions);
        EXPECT_EQ(state.explosions.back().size, 90);
        EXPECT_EQ(state.explosions.back().offset, (Vector3{}));
        EXPECT_EQ(state.explosions.front().delay, 0);
        EXPECT_EQ(state.active, 1);
        EXPECT_EQ(state.frames_left, state.frames_total);
        EXPECT_TRUE(state.debris.empty());
        for (const ExplosionSpawn& e : state.explosions) {
            if (&e == &state.explosions.back()) break;
            EXPECT_GE(e.size, 24);
            EXPECT_LE(e.size, 37);
            EXPECT_LE(std::abs(e.offset.x), static_cast<float>(c.size / 2));
        }
    }
}

TEST(ShipDestruction, SizeOneHundredLastsOneOrTwoFrames) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        Rng rng(seed);
        DestructionState state;
        start_ship_destruction(state, {}, {}, 100, rng, DestructionStyle::kOrdinary);
        const std::int32_t t = state.explosions.back().delay;
        EXPECT_EQ(state.frames_total, t < -1 ? static_cast<std::uint32_t>(-t) : 1u);
        EXPECT_GE(t, -2);
    }
}

TEST(ShipDestruction, DroneStyle) {
    Rng rng(5);
    DestructionState state;
    start_ship_destruction(state, {}, {0, 0, 7}, 120, rng, DestructionStyle::kDrone);
    EXPECT_TRUE(state.explosions.empty());
    ASSERT_EQ(state.debris.size(), 20u);
    for (const DebrisPiece& p : state.debris) {
        EXPECT_EQ(p.kind, 3);
        EXPECT_GE(p.life, 10);
        EXPECT_LE(p.life, 264);
        EXPECT_LE(p.frame, 11);
    }
    EXPECT_EQ(state.frames_total, 4u);
    EXPECT_EQ(state.drone, 1);
}

TEST(ShipDestruction, TheSameStateGivesTheSamePattern) {
    const testing::DosRandMode dos(true, 4321);
    Rng rng(1);
    DestructionState a;
    start_ship_destruction(a, {}, {}, 600, rng, DestructionStyle::kOrdinary);
    detail::set_dos_rand_state(4321);
    DestructionState b;
    start_ship_destruction(b, {}, {}, 600, rng, DestructionStyle::kOrdinary);
    EXPECT_EQ(a, b);
}

TEST(HullDebris, RollsOneOrNoPiece) {
    // These count the twister's draws.
    const testing::DosRandMode twister(false);
    int pieces = 0;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        Rng rng(seed);
        const Rng fresh = rng;
        const auto out = roll_hull_hit_debris({0, 5, 0}, rng);
        Rng first = fresh;
        if ((rand15(first) & 1) == 0) {
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(testing::draws_between(rng, fresh), 1);
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        ++pieces;
        EXPECT_EQ(testing::draws_between(rng, fresh), 11);
        EXPECT_GE(out[0].life, 10);
        EXPECT_LE(out[0].life, 264);
        EXPECT_LE(out[0].frame, 11);
        EXPECT_LE(out[0].kind, 3);
    }
    EXPECT_GT(pieces, 0);
}

TEST(HullDebris, ZeroComponentsGiveNoOffset) {
    // Search a DOS state whose three value draws are all 0.
    const testing::DosRandMode dos(true, 0);
    for (std::uint32_t state = 0; state < (1u << 28); ++state) {
        std::uint32_t s = state;
        auto next = [&s] {
            s = s * 22695477u + 1u;
            return static_cast<int>((s >> 16) & 0x7FFF);
        };
        if ((next() & 1) == 0) continue;
        next();  // kind
        bool zero = true;
        for (int c = 0; c < 3 && zero; ++c) {
            next();
            zero = next() * 101 / 32768 == 0;
        }
        if (!zero) continue;
        detail::set_dos_rand_state(state);
        Rng unused(1);
        const auto out = roll_hull_hit_debris({3, 4, 5}, unused);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].offset, (Vector3{}));
        EXPECT_EQ(out[0].velocity, (Vector3{3, 4, 5}));
        return;
    }
    FAIL() << "no state found";
}

}  // namespace
}  // namespace voidhaul::sim
