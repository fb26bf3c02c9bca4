#include "game/fitting/player_hull_flight.h"

#include "fixtures/player_hull_archive.h"
#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace voidhaul {
namespace {

TEST(PlayerHullFlightTableLoad, AllFourHullsResolve) {
    const auto a = fixtures::player_hull_archive({0, 1, 2, 3});
    game::PlayerHullFlightTable table;
    std::string note = "stale";
    EXPECT_TRUE(game::load_player_hull_flight_table(a.entries, a.image, fixtures::player_hull_skeletons(), table, note));
    EXPECT_EQ(note, "");
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& row = table[i];
        const float k = static_cast<float>(i + 1);
        EXPECT_TRUE(row.resolved);
        EXPECT_EQ(row.accel, 100 * k);
        EXPECT_EQ(row.max_speed, 250 * k);
        EXPECT_EQ(row.afterburner_speed, 500 * k);
        EXPECT_EQ(row.pitch_rate, 94 * k * 0.0105905915f);
        EXPECT_EQ(row.yaw_rate, 47 * k * 0.0105905915f);
        EXPECT_EQ(row.roll_rate, 0.0f);
        EXPECT_EQ(row.decel, 0.0f);
        EXPECT_EQ(row.afterburner_accel, 0.0f);
    }
    EXPECT_EQ(table[0].name, "Dozeva");
    EXPECT_EQ(table[3].name, "Zaziz");
}

TEST(PlayerHullFlightTableLoad, FailuresNoteTheFirstProblemOnly) {
    const struct {
        const char* name;
        std::array<std::optional<int>, 4> skel_of;
        const char* note;
        std::array<bool, 4> resolved;
    } kCases[] = {
        {"second file missing", {0, std::nullopt, 2, 3}, "hull 'FIGHTER': the archive has no APPEARNC\\FIGHTER.IFF",
         {true, false, true, true}},
        {"first entry missing, third without flight",
         {59, 1, 4, 3},
         "hull 'CLUNKER': APPEARNC\\CLUNKER.IFF names SKELETON.IFF entry 59, which is absent or unparseable",
         {false, true, false, true}},
        {"third without flight", {0, 1, 4, 3},
         "hull 'MERCHANT': SKELETON.IFF entry 4 carries no GUID > SHIP flight-stats chunk", {true, true, false, true}},
        {"no skeleton index", {0, 1, 2, -1},
         "hull 'TUG': APPEARNC\\TUG.IFF names SKELETON.IFF entry -1, which is absent or unparseable",
         {true, true, true, false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto a = fixtures::player_hull_archive(c.skel_of);
        game::PlayerHullFlightTable table;
        std::string note;
        EXPECT_FALSE(game::load_player_hull_flight_table(a.entries, a.image, fixtures::player_hull_skeletons(), table, note));
        EXPECT_EQ(note, c.note);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(table[i].resolved, c.resolved[i]) << i;
    }
}

TEST(PlayerHullFlightTableLoad, NoSkeletonsResetsEveryRow) {
    const auto a = fixtures::player_hull_archive({0, 1, 2, 3});
    game::PlayerHullFlightTable table;
    std::string note;
    ASSERT_TRUE(game::load_player_hull_flight_table(a.entries, a.image, fixtures::player_hull_skeletons(), table, note));
    EXPECT_FALSE(game::load_player_hull_flight_table(a.entries, a.image, {}, table, note));
    EXPECT_EQ(note, "SKELETON.IFF was not loaded, so no player hull has a flight model");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(table[i].resolved);
}

TEST(PlayerShipFlightModel, UnresolvedRowGivesZeros) {
    const game::PlayerHullFlightTable table;
    const sim::ShipFlightModel base = game::player_ship_flight_model(table[4]);
    const sim::ShipFlightModel equipped =
        game::player_ship_flight_model(table[4], game::player_flight_equipment(true, true, true, nullptr, true));
    for (const sim::ShipFlightModel& m : {base, equipped}) {
        EXPECT_EQ(m.max_speed, 0.0f);
        EXPECT_EQ(m.accel, 0.0f);
        EXPECT_EQ(m.roll_rate, 0.0f);
    }
}

TEST(PlayerFlightEquipment, Factors) {
    game::PlayerItemStats stats;
    stats.improver_multiplier[2] = 1.5f;  // speed enhancer
    stats.afterburner_accel = 2.0f;
    const struct {
        const char* name;
        bool burner, speed, thrust, apply;
        const game::PlayerItemStats* stats;
        float speed_f, thrust_f, ab_speed_f, ab_accel_f;
    } kCases[] = {
        {"stock enhancers", true, true, true, true, nullptr, 1.171875f, 1.171875f, 1, 1},
        {"enhancers not in effect", true, true, true, false, nullptr, 1, 1, 1, 1},
        {"item stats", true, true, true, true, &stats, 1.5f, 1.171875f, 1, 2},
        {"no burner ignores burner stats", false, false, false, true, &stats, 1, 1, 1, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto q = game::player_flight_equipment(c.burner, c.speed, c.thrust, c.stats, c.apply);
        EXPECT_EQ(q.afterburner, c.burner);
        EXPECT_EQ(q.speed_factor, c.speed_f);
        EXPECT_EQ(q.thrust_factor, c.thrust_f);
        EXPECT_EQ(q.afterburner_speed_factor, c.ab_speed_f);
        EXPECT_EQ(q.afterburner_accel_factor, c.ab_accel_f);
    }
}

TEST(PlayerShipFlightModel, EquippedHull) {
    game::PlayerHullFlight row;
    row.resolved = true;
    row.max_speed = 250;
    row.afterburner_speed = 500;
    row.accel = 100;
    row.yaw_rate = 0.5f;
    row.pitch_rate = 0.25f;
    row.roll_rate = 0.75f;

    const sim::ShipFlightModel base = game::player_ship_flight_model(row);
    EXPECT_EQ(base.max_speed, 250.0f);
    EXPECT_EQ(base.afterburner_speed, 500.0f);
    EXPECT_EQ(base.yaw_rate, 0.5f);
    EXPECT_EQ(base.pitch_rate, 0.25f);
    EXPECT_EQ(base.roll_rate, 0.75f);

    const auto both = game::player_flight_equipment(true, true, true, nullptr, true);
    const sim::ShipFlightModel m = game::player_ship_flight_model(row, both);
    EXPECT_EQ(m.max_speed, 292.96875f);
    EXPECT_EQ(m.afterburner_speed, 585.9375f);
    EXPECT_EQ(m.accel, 117.1875f);
    EXPECT_EQ(m.afterburner_accel, 0.0f);
    EXPECT_EQ(m.decel, 0.0f);
    EXPECT_EQ(m.yaw_rate, 0.5f);

    game::PlayerItemStats stats;
    stats.afterburner_accel = 2.0f;
    const auto doubled = game::player_flight_equipment(true, true, true, &stats, true);
    EXPECT_EQ(game::player_ship_flight_model(row, doubled).afterburner_accel, 234.375f);

    row.afterburner_accel = 10;  // a row with its own burner acceleration scales that instead
    EXPECT_EQ(game::player_ship_flight_model(row, doubled).afterburner_accel, 10 * 1.171875f * 2.0f);

    stats.afterburner_accel = std::numeric_limits<float>::quiet_NaN();  // not 1: applied
    const auto nan = game::player_flight_equipment(true, false, false, &stats, true);
    EXPECT_TRUE(std::isnan(game::player_ship_flight_model(row, nan).afterburner_accel));

    const auto no_burner = game::player_flight_equipment(false, true, true, nullptr, true);
    EXPECT_EQ(game::player_ship_flight_model(row, no_burner).afterburner_speed, 0.0f);
}

TEST(PlayerHullFlightTableLoad, RowsFollowTheRegistryAppearances) {
    test::GameStateGuard guard;
    auto& profiles = game::detail::hull_profile_registry().profiles;
    profiles[0].appearance = "TUG";  // the table reads whatever appearance the first profile names
    const auto a = fixtures::player_hull_archive({0, 1, 2, 3});
    game::PlayerHullFlightTable table;
    std::string note;
    EXPECT_TRUE(game::load_player_hull_flight_table(a.entries, a.image, fixtures::player_hull_skeletons(), table, note));
    EXPECT_EQ(table[0].name, "Zaziz");
    EXPECT_EQ(table[3].name, "Zaziz");
}

}  // namespace
}  // namespace voidhaul
