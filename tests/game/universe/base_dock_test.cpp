#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/universe/base_dock.h"

namespace voidhaul::game {
namespace {

TEST(BaseDock, OffsetsPositionsAndAliases) {
    EXPECT_EQ(host_dock_offset({10, 20, 30}), (sim::Vector3{-10, 30, -20}));
    const sim::Vector3 zero = host_dock_offset({0, 0, 0});
    EXPECT_FALSE(std::signbit(zero.x));  // +0, not -0: the bits reach digests
    EXPECT_FALSE(std::signbit(zero.z));
    EXPECT_EQ(host_dock_offset({INT32_MIN, 0, 0}).x, 2147483648.0f);

    SyntheticNavPoint p;
    p.name = "Port";
    p.position = {1000, 0, 500};
    EXPECT_EQ(mod_base_dock_position(p), p.position);
    p.ship = NavPointHost{"v", "h", "p", {10, 20, 30}, std::nullopt};
    EXPECT_EQ(mod_base_dock_position(p), (sim::Vector3{990, 30, 480}));

    universe::ModNavPoint nav;
    nav.like = 0;
    nav.category = 3;
    EXPECT_EQ(base_alias_code(nav), 0);
    nav.like.reset();
    EXPECT_EQ(base_alias_code(nav), 15);
}

}  // namespace
}  // namespace voidhaul::game
