#include "sim/world/hull_debris.h"

#include "support/rand_mode.h"

#include <gtest/gtest.h>

namespace voidhaul::sim {
namespace {

TEST(BodyParts, TwoPiecesAPilotCountedModulo128) {
    Rng rng(5);
    const struct {
        int pilots;
        std::size_t pieces;
    } kCases[] = {{0, 0}, {128, 0}, {3, 6}, {129, 2}, {1, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pilots);
        EXPECT_EQ(roll_ship_death_body_parts({}, c.pilots, rng).size(), c.pieces);
    }
}

TEST(BodyParts, PiecesAreBodyPartsWithinTheirRanges) {
    test::RandModeGuard dos(true);
    detail::set_dos_rand_state(12345);
    Rng rng(1);
    const auto pieces = roll_ship_death_body_parts({40, -41, 3}, 20, rng);
    ASSERT_EQ(pieces.size(), 40u);
    for (const DebrisPiece& p : pieces) {
        EXPECT_TRUE(p.kind == kDebrisBodyPart1 || p.kind == kDebrisBodyPart2);
        EXPECT_GE(p.frame, 0);
        EXPECT_LT(p.frame, debris_frame_count(p.kind));
        EXPECT_LE(p.reverse, 1);
        EXPECT_GE(p.life, 10);
        EXPECT_LE(p.life, 264);
        EXPECT_LE(fast_length(p.offset), 50.5f);
    }
}

TEST(BodyParts, TheSameStateGivesTheSamePieces) {
    test::RandModeGuard dos(true);
    Rng rng(1);
    detail::set_dos_rand_state(99);
    const auto a = roll_ship_death_body_parts({1, 2, 3}, 3, rng);
    detail::set_dos_rand_state(99);
    const auto b = roll_ship_death_body_parts({1, 2, 3}, 3, rng);
    EXPECT_EQ(a, b);
}

// A DOS state from which the piece's three magnitude draws (draws 3, 5 and 7) all scale to 0.
std::uint32_t state_with_zero_direction() {
    Rng rng(1);
    for (std::uint32_t s = 0;; ++s) {
        detail::set_dos_rand_state(s);
        int draws[7];
        for (int& d : draws) d = rand15(rng);
        if (draws[2] * 101 / 32768 == 0 && draws[4] * 101 / 32768 == 0 && draws[6] * 101 / 32768 == 0) return s;
    }
}

TEST(BodyParts, NoDirectionLeavesOnlyTheDrift) {
    test::RandModeGuard dos(true);
    const std::uint32_t state = state_with_zero_direction();
    detail::set_dos_rand_state(state);
    Rng rng(1);
    const auto pieces = roll_ship_death_body_parts({41.0f, -43.0f, 2.0f}, 1, rng);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].offset, (Vector3{0, 0, 0}));
    EXPECT_EQ(pieces[0].velocity, (Vector3{10.0f, -10.0f, 0.0f}));
}

}  // namespace
}  // namespace voidhaul::sim
