#include "formats/npc_hull_data.h"

#include "fixtures/appearance_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/skeleton_writer.h"
#include "fixtures/tre_writer.h"
#include "game/hull_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace voidhaul {
namespace {

using fixtures::Bytes;

// Skeleton entries 0 to 3 fly; entry 4 has no flight model; entry 5 flies but has no name.
std::vector<skeleton::Entry> skeletons() {
    fixtures::SkeletonFileWriter w;
    const char* names[] = {"Dozeva", "Dazivazaz", "Zadave", "Zaziz"};
    for (int i = 0; i < 4; ++i) {
        const std::int32_t k = 256 * (i + 1);
        w.skel({fixtures::iff_chunk("INFO", names[i]),
                fixtures::skel_guid_form({fixtures::skel_ship_chunk({100 * k, 250 * k, 94 * k, 0, 47 * k, 500 * k, 0, 0})})});
    }
    w.skel({fixtures::iff_chunk("INFO", "Bare")});
    w.skel({fixtures::skel_guid_form({fixtures::skel_ship_chunk({256, 512, 0, 0, 0, 0, 0, 0})})});
    return skeleton::parse_skeletons(w.build());
}

// Appearance files of the four stock hulls; an absent index leaves that file out, and -1
// writes a file without a SKEL chunk.
struct Archive {
    Bytes image;
    std::vector<tre::Entry> entries;
};

Archive archive(const std::array<std::optional<int>, 4>& skel_of) {
    const char* files[] = {"CLUNKER", "FIGHTER", "MERCHANT", "TUG"};
    fixtures::TreWriter w;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!skel_of[i]) continue;
        std::vector<fixtures::IffNode> body;
        if (*skel_of[i] >= 0) body.push_back(fixtures::skel_chunk(static_cast<std::uint8_t>(*skel_of[i])));
        w.add(std::string("..\\..\\DATA\\APPEARNC\\") + files[i] + ".IFF", fixtures::ship_appearance_file(std::move(body)));
    }
    Archive a;
    a.image = w.build();
    a.entries = tre::read_entries(a.image);
    return a;
}

TEST(PlayerHullFlightTable, AllFourHullsResolve) {
    const Archive a = archive({0, 1, 2, 3});
    game::PlayerHullFlightTable table;
    std::string note = "stale";
    EXPECT_TRUE(game::load_player_hull_flight_table(a.entries, a.image, skeletons(), table, note));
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

TEST(PlayerHullFlightTable, FailuresNoteTheFirstProblemOnly) {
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
        const Archive a = archive(c.skel_of);
        game::PlayerHullFlightTable table;
        std::string note;
        EXPECT_FALSE(game::load_player_hull_flight_table(a.entries, a.image, skeletons(), table, note));
        EXPECT_EQ(note, c.note);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(table[i].resolved, c.resolved[i]) << i;
    }
}

TEST(PlayerHullFlightTable, UnnamedEntryTakesTheAppearanceName) {
    const Archive a = archive({5, 1, 2, 3});
    game::PlayerHullFlightTable table;
    std::string note;
    EXPECT_TRUE(game::load_player_hull_flight_table(a.entries, a.image, skeletons(), table, note));
    EXPECT_EQ(table[0].name, "CLUNKER");
}

TEST(PlayerHullFlightTable, NoSkeletonsResetsEveryRow) {
    const Archive a = archive({0, 1, 2, 3});
    game::PlayerHullFlightTable table;
    std::string note;
    ASSERT_TRUE(game::load_player_hull_flight_table(a.entries, a.image, skeletons(), table, note));
    EXPECT_FALSE(game::load_player_hull_flight_table(a.entries, a.image, {}, table, note));
    EXPECT_EQ(note, "SKELETON.IFF was not loaded, so no player hull has a flight model");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(table[i].resolved);
}

TEST(PlayerHullFlightTable, IndexPastTheRowsIsUnresolved) {
    game::PlayerHullFlightTable table;
    table.rows[3].resolved = true;
    EXPECT_TRUE(table[3].resolved);
    EXPECT_FALSE(table[4].resolved);
    EXPECT_FALSE(table[1000].resolved);
    EXPECT_EQ(&table[4], &table[99]);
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
    stats.speed_enhancer_factor = 1.5f;
    stats.afterburner_accel_factor = 2.0f;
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
    stats.afterburner_accel_factor = 2.0f;
    const auto doubled = game::player_flight_equipment(true, true, true, &stats, true);
    EXPECT_EQ(game::player_ship_flight_model(row, doubled).afterburner_accel, 234.375f);

    row.afterburner_accel = 10;  // a row with its own burner acceleration scales that instead
    EXPECT_EQ(game::player_ship_flight_model(row, doubled).afterburner_accel, 10 * 1.171875f * 2.0f);

    stats.afterburner_accel_factor = std::numeric_limits<float>::quiet_NaN();  // not 1: applied
    const auto nan = game::player_flight_equipment(true, false, false, &stats, true);
    EXPECT_TRUE(std::isnan(game::player_ship_flight_model(row, nan).afterburner_accel));

    const auto no_burner = game::player_flight_equipment(false, true, true, nullptr, true);
    EXPECT_EQ(game::player_ship_flight_model(row, no_burner).afterburner_speed, 0.0f);
}

TEST(HullProfiles, StockHullsFirstInTheRegistry) {
    const auto stock = game::detail::stock_hull_profiles();
    ASSERT_EQ(stock.size(), 4u);
    const char* expected[] = {"CLUNKER", "FIGHTER", "MERCHANT", "TUG"};
    const auto& registry = game::detail::hull_profile_registry().profiles;
    ASSERT_GE(registry.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(stock[i].appearance_name, expected[i]);
        EXPECT_STREQ(registry[i].appearance_name, expected[i]);
    }
}

}  // namespace
}  // namespace voidhaul
