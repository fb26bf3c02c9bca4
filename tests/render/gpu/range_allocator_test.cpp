#include "render/gpu/range_allocator.h"

#include <gtest/gtest.h>

namespace voidhaul::gpu {
namespace {

TEST(RangeAllocator, AlignsAndKeepsTheGapFree) {
    RangeAllocator a(1024);
    EXPECT_EQ(a.allocate(10, 1), 0u);
    EXPECT_EQ(a.allocate(16, 256), 256u);
    EXPECT_EQ(a.allocate(100, 4), 12u);  // fits in the gap left by the alignment
    EXPECT_EQ(a.free_bytes(), 1024u - 126u);
    EXPECT_FALSE(a.allocate(2000, 1).has_value());
    EXPECT_FALSE(a.allocate(0, 1).has_value());
}

TEST(RangeAllocator, FreedNeighboursMergeBackIntoOneRange) {
    RangeAllocator a(300);
    auto x = a.allocate(100, 1), y = a.allocate(100, 1), z = a.allocate(100, 1);
    ASSERT_TRUE(x && y && z);
    EXPECT_FALSE(a.allocate(1, 1).has_value());
    a.free(*x, 100);
    a.free(*z, 100);
    EXPECT_FALSE(a.allocate(150, 1).has_value());
    a.free(*y, 100);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.allocate(300, 1), 0u);
}

}  // namespace
}  // namespace voidhaul::gpu
