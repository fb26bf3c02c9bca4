#include "formats/missions/misntext_universe.h"

#include "support/mission_universe.h"

#include <gtest/gtest.h>

namespace voidhaul::misntext {
namespace {

using test::MissionTestUniverse;

TEST(MissionUniverseTables, LinksAreUndirectedAndSkippable) {
    MissionTestUniverse u;
    EXPECT_EQ(generator_link_table(u.systems, nullptr), (std::vector<SystemLink>{{0, 1}, {1, 2}}));
    const std::vector<mission::JumpInfo> skipped{{2, 1}};
    EXPECT_EQ(generator_link_table(u.systems, &skipped), (std::vector<SystemLink>{{0, 1}}));
}

TEST(MissionUniverseTables, JumpCounts) {
    MissionTestUniverse u;
    u.systems.push_back(MissionTestUniverse::system(3, "Lone", {0, 255}, {}));
    // A jump point to a system past the list is a link but not in the table.
    u.systems[2].spheres.push_back(MissionTestUniverse::sphere(13, 4, 2, 40));
    EXPECT_EQ(generator_link_table(u.systems, nullptr).back(), (SystemLink{2, 40}));
    const sectors::JumpDistances t = generator_jump_distances(u.systems, nullptr);
    ASSERT_EQ(t.count, 4u);
    EXPECT_EQ(t.at(0, 2), 2);
    EXPECT_EQ(t.at(2, 0), 2);
    EXPECT_EQ(t.at(1, 1), 0);
    for (std::uint64_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(t.at(3, s), 255);
        EXPECT_EQ(t.at(s, 3), 255);
    }
    EXPECT_EQ(t.at(3, 3), 0);
}

TEST(MissionUniverseTables, NavPointsFallBackToAnchors) {
    MissionTestUniverse u;
    u.systems.push_back(MissionTestUniverse::system(3, "Added", {0, 255}, {}));
    u.anchors = {{3, 7, 2, true, 20, 1, "added#dock", "Dock"}, {3, 2, 1, false, 0, 0, "added#a", "A"},
                 {1, 9, 9, false, 0, 0, "beta#x", "X"}};
    u.rebuild();
    const std::vector<sectors::NavPoint> added = generator_nav_points(u.universe, 3);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], (sectors::NavPoint{2, 1, 0, 0}));
    EXPECT_EQ(added[1], (sectors::NavPoint{7, 2, 1, 20}));
    EXPECT_EQ(generator_nav_points(u.universe, 1).size(), 5u);  // stock nav points win
    EXPECT_TRUE(generator_nav_points(u.universe, 9).empty());
    EXPECT_EQ(find_nav_anchor(u.universe, 3, 7), &u.anchors[0]);
    EXPECT_EQ(find_nav_anchor(u.universe, 3, 8), nullptr);
    u.universe.nav_anchors = nullptr;
    EXPECT_EQ(find_nav_anchor(u.universe, 3, 7), nullptr);
}

}  // namespace
}  // namespace voidhaul::misntext
