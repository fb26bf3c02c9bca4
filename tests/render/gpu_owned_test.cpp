#include "render/gpu_owned.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace voidhaul {
namespace {

struct FakeObject {
    int id = 0;
};

std::vector<int> g_released;

void release_fake(gpu::Device*, FakeObject* object) { g_released.push_back(object->id); }

using OwnedFake = render::GpuOwned<FakeObject, &release_fake>;

// Each object is released once, by whoever holds it last, and an empty holder releases nothing.
TEST(GpuOwned, ReleasesEachObjectOnceWhereverItMoves) {
    g_released.clear();
    FakeObject a{1}, b{2}, c{3};
    {
        OwnedFake empty;
        OwnedFake first(nullptr, &a);
        OwnedFake moved(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(moved.get(), &a);

        OwnedFake second(nullptr, &b);
        moved = std::move(second);  // a goes now, b lives on in `moved`
        EXPECT_EQ(g_released, std::vector<int>{1});

        OwnedFake third(nullptr, &c);
        third.reset();
        third.reset();
        EXPECT_EQ(g_released, (std::vector<int>{1, 3}));
    }
    EXPECT_EQ(g_released, (std::vector<int>{1, 3, 2}));
}

}  // namespace
}  // namespace voidhaul
