#include "sim/weapons/lock_reticle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace voidhaul::sim {
namespace {

std::vector<PixelRun> row(const std::vector<PixelRun>& runs, std::int32_t y) {
    std::vector<PixelRun> out;
    std::copy_if(runs.begin(), runs.end(), std::back_inserter(out), [y](const PixelRun& r) { return r.y == y; });
    return out;
}

TEST(LockReticle, SeventyPixelsInFortySixRuns) {
    const std::vector<PixelRun> runs = lock_reticle_pixels(100, 50);
    EXPECT_EQ(runs.size(), 46u);
    std::int32_t pixels = 0;
    for (const PixelRun& r : runs) pixels += r.length;
    EXPECT_EQ(pixels, 70);
    EXPECT_NE(std::find(runs.begin(), runs.end(), PixelRun{88, 50, 6}), runs.end());
    EXPECT_NE(std::find(runs.begin(), runs.end(), PixelRun{100, 39, 1}), runs.end());
    EXPECT_TRUE(row(runs, 38).empty());
    EXPECT_TRUE(row(runs, 62).empty());
    EXPECT_EQ(runs.front().y, 39);
    EXPECT_EQ(runs.back().y, 61);
    EXPECT_TRUE(std::is_sorted(runs.begin(), runs.end(), [](const PixelRun& a, const PixelRun& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    }));
}

TEST(LockReticle, RowsOfTheShape) {
    const std::vector<PixelRun> runs = lock_reticle_pixels(0, 0);
    EXPECT_EQ(row(runs, -8), (std::vector<PixelRun>{{-2, -8, 5}}));
    EXPECT_EQ(row(runs, 0), (std::vector<PixelRun>{{-12, 0, 6}, {-3, 0, 2}, {2, 0, 2}, {7, 0, 6}}));
    for (const std::int32_t y : {-11, -10, -9}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(row(runs, y), (std::vector<PixelRun>{{0, y, 1}}));
    }
}

}  // namespace
}  // namespace voidhaul::sim
