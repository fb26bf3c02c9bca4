#include "sim/values/rng.h"

#include "support/rand_mode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace voidhaul::sim {
namespace {

using DosRandGuard = test::RandModeGuard;

std::uint32_t dos_state() { return detail::dos_rand_state.load(); }

TEST(SimRng, DosModeIsTheDefault) { EXPECT_TRUE(g_bUseDosRand.load()); }

TEST(SimRng, SeededGeneratorIsTheStandardMersenneTwister) {
    // The standard's check value: the 10000th output of MT19937-64 seeded with 5489.
    Rng rng(5489);
    std::uint64_t last = 0;
    for (int i = 0; i < 10000; ++i) last = rng.next();
    EXPECT_EQ(last, 9981545732273789042ull);

    const DosRandGuard off(false);
    Rng a(42);
    Rng b(42);
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t raw = b.next();
        EXPECT_EQ(rand15(a), static_cast<int>(raw & 0x7FFF));
    }
}

TEST(SimRng, SetSeedsGiveFixedSequencesInBothModes) {
    {
        const DosRandGuard off(false);
        Rng rng(2024);
        std::vector<int> draws;
        for (int i = 0; i < 6; ++i) draws.push_back(rand15(rng));
        EXPECT_EQ(draws, (std::vector<int>{4662, 23425, 25397, 3738, 15932, 20989}));
    }
    const DosRandGuard on(true);
    set_dos_rand_seed(0x1234);
    Rng unused(1);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(rand15(unused));
    EXPECT_EQ(draws, (std::vector<int>{8151, 11177, 8835, 19970, 20207, 27819}));
}

TEST(SimRng, DosStepFromStateOne) {
    const DosRandGuard on(true);
    set_dos_rand_seed(1);
    Rng unused(1);
    EXPECT_EQ(rand15(unused), 346);
    EXPECT_EQ(dos_state(), 22695478u);
}

TEST(SimRng, DosModeLeavesTheGeneratorUntouched) {
    const DosRandGuard on(true);
    Rng used(77);
    const Rng before = used;
    for (int i = 0; i < 1000; ++i) rand15(used);
    Rng copy = before;
    EXPECT_EQ(copy.next(), used.next());
}

TEST(SimRng, FirstDosDrawSeedsFromTheClockOnce) {
    // Only the process's first DOS draw seeds (CTest runs each test alone).
    if (dos_state() != 0) GTEST_SKIP() << "an earlier test of this process drew or set the DOS state";
    const DosRandGuard on(true);
    Rng unused(1);
    const std::uint32_t low_time_before = static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFFF;
    const int first = rand15(unused);
    const std::uint32_t low_time_after = static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFFF;
    bool explained = false;
    for (std::uint32_t t : {low_time_before, low_time_after}) {
        if (static_cast<int>(((t * 22695477u + 1u) >> 16) & 0x7FFF) == first) explained = true;
    }
    EXPECT_TRUE(explained);
    // Later draws continue the sequence; an explicit seed still takes over.
    const std::uint32_t state = dos_state();
    const int second = rand15(unused);
    EXPECT_EQ(second, static_cast<int>(((state * 22695477u + 1u) >> 16) & 0x7FFF));
    set_dos_rand_seed(1);
    EXPECT_EQ(rand15(unused), 346);
}

TEST(SimRng, SwitchingModesContinuesTheDosSequence) {
    set_dos_rand_seed(1);
    Rng rng(5);
    {
        const DosRandGuard on(true);
        EXPECT_EQ(rand15(rng), 346);
    }
    {
        const DosRandGuard off(false);
        rand15(rng);
        EXPECT_EQ(dos_state(), 22695478u);
    }
    const DosRandGuard on(true);
    EXPECT_EQ(rand15(rng), static_cast<int>(((22695478u * 22695477u + 1u) >> 16) & 0x7FFF));
}

TEST(SimRng, ResultsStayWithinFifteenBits) {
    for (const bool dos : {true, false}) {
        SCOPED_TRACE(dos);
        const DosRandGuard mode(dos);
        set_dos_rand_seed(0xFFFF);
        Rng rng(9);
        for (int i = 0; i < 100000; ++i) {
            const int r = rand15(rng);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, 32767);
        }
    }
}

TEST(SimRng, ConcurrentDosDrawsLoseNoStep) {
    const DosRandGuard on(true);
    set_dos_rand_seed(7);
    constexpr int kThreads = 4;
    constexpr int kDraws = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            Rng unused(1);
            for (int i = 0; i < kDraws; ++i) rand15(unused);
        });
    }
    for (std::thread& t : threads) t.join();
    std::uint32_t expected = 7;
    for (int i = 0; i < kThreads * kDraws; ++i) expected = expected * 22695477u + 1u;
    EXPECT_EQ(dos_state(), expected);
}

TEST(SimRng, DosStateCanBeSetAndIsSharedByEveryCaller) {
    const DosRandGuard on(true);
    detail::set_dos_rand_state(1);
    Rng a(1);
    Rng b(2);
    EXPECT_EQ(rand15(a), 346);
    const int second = rand15(b);
    detail::set_dos_rand_state(22695478u);
    EXPECT_EQ(rand15(a), second);
    for (int i = 0; i < 1000; ++i) {
        const int r = rand15(a);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

}  // namespace
}  // namespace voidhaul::sim
