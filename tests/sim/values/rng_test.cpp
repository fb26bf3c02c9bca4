#include "sim/values/rng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace voidhaul::sim {
namespace {

class DosRandGuard {
public:
    explicit DosRandGuard(bool on) : before_(g_bUseDosRand.load()) { g_bUseDosRand = on; }
    ~DosRandGuard() { g_bUseDosRand = before_; }

private:
    bool before_;
};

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

TEST(SimRng, DosGeneratorFollowsItsRecurrence) {
    const DosRandGuard on(true);
    Rng unused(1);
    const Rng before = unused;
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(rand15(unused));
    // Some 16-bit clock seed explains every draw: state = state * 22695477 + 1, bits 16-30.
    int seeds_matching = 0;
    for (std::uint32_t seed = 0; seed <= 0xFFFF; ++seed) {
        std::uint32_t state = seed;
        bool all = true;
        for (const int d : draws) {
            state = state * 22695477u + 1u;
            if (static_cast<int>((state >> 16) & 0x7FFF) != d) {
                all = false;
                break;
            }
        }
        if (all) ++seeds_matching;
    }
    EXPECT_GE(seeds_matching, 1);
    // The caller's generator did not advance.
    Rng copy = before;
    EXPECT_EQ(copy.next(), unused.next());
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
