#include "formats/tables/npc_hull_data.h"

#include "fixtures/player_hull_archive.h"

#include <gtest/gtest.h>

#include <optional>

namespace voidhaul {
namespace {

TEST(PlayerHullFlightRow, ReadsTheSkeletonTheAppearanceNames) {
    const auto a = fixtures::player_hull_archive({0, 1, 2, 3});
    game::PlayerHullFlight row;
    std::string problem = "untouched";
    ASSERT_TRUE(game::read_player_hull_flight(a.entries, a.image, fixtures::player_hull_skeletons(), "MERCHANT", row,
                                              problem));
    EXPECT_EQ(problem, "untouched");
    EXPECT_TRUE(row.resolved);
    EXPECT_EQ(row.name, "Zadave");
    EXPECT_EQ(row.accel, 300.0f);
    EXPECT_EQ(row.max_speed, 750.0f);
    EXPECT_EQ(row.afterburner_speed, 1500.0f);
    EXPECT_EQ(row.pitch_rate, 282 * 0.0105905915f);
    EXPECT_EQ(row.yaw_rate, 141 * 0.0105905915f);
    EXPECT_EQ(row.roll_rate, 0.0f);
    EXPECT_EQ(row.decel, 0.0f);
    EXPECT_EQ(row.afterburner_accel, 0.0f);
}

TEST(PlayerHullFlightRow, Failures) {
    const struct {
        const char* name;
        std::array<std::optional<int>, 4> skeleton_of;
        const char* appearance;
        const char* problem;
    } kCases[] = {
        {"file missing", {0, std::nullopt, 2, 3}, "FIGHTER", "hull 'FIGHTER': the archive has no APPEARNC\\FIGHTER.IFF"},
        {"entry missing", {59, 1, 2, 3}, "CLUNKER",
         "hull 'CLUNKER': APPEARNC\\CLUNKER.IFF names SKELETON.IFF entry 59, which is absent or unparseable"},
        {"no flight model", {0, 1, 4, 3}, "MERCHANT",
         "hull 'MERCHANT': SKELETON.IFF entry 4 carries no GUID > SHIP flight-stats chunk"},
        {"no skeleton index", {0, 1, 2, -1}, "TUG",
         "hull 'TUG': APPEARNC\\TUG.IFF names SKELETON.IFF entry -1, which is absent or unparseable"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto a = fixtures::player_hull_archive(c.skeleton_of);
        game::PlayerHullFlight row;
        row.resolved = true;
        row.max_speed = 5;
        std::string problem;
        EXPECT_FALSE(game::read_player_hull_flight(a.entries, a.image, fixtures::player_hull_skeletons(),
                                                   c.appearance, row, problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_FALSE(row.resolved);
        EXPECT_EQ(row.max_speed, 0.0f);
    }
}

TEST(PlayerHullFlightRow, UnnamedEntryTakesTheAppearanceName) {
    const auto a = fixtures::player_hull_archive({5, 1, 2, 3});
    game::PlayerHullFlight row;
    std::string problem;
    ASSERT_TRUE(game::read_player_hull_flight(a.entries, a.image, fixtures::player_hull_skeletons(), "CLUNKER", row,
                                              problem));
    EXPECT_EQ(row.name, "CLUNKER");
}

TEST(PlayerHullFlightTable, IndexPastTheRowsIsUnresolved) {
    game::PlayerHullFlightTable table;
    table.rows[3].resolved = true;
    EXPECT_TRUE(table[3].resolved);
    EXPECT_FALSE(table[4].resolved);
    EXPECT_FALSE(table[1000].resolved);
    EXPECT_EQ(&table[4], &table[99]);
}

}  // namespace
}  // namespace voidhaul
