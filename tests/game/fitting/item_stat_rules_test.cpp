#include "game/fitting/item_stat_rules.h"

#include "game/item_stat_fixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace voidhaul::game {
namespace {

using shipstuff_mods::StatCategory;
using shipstuff_mods::StatRule;
using test::stats_of;

TEST(SettleStat, Table) {
    const StatRule jumps = *shipstuff_mods::stat_rule(StatCategory::jump_drive, "jumps");  // whole, 1 to 60
    StatRule one_to_three;
    one_to_three.integer = true;
    one_to_three.min = 1;
    one_to_three.max = 3;
    const StatRule speed = *shipstuff_mods::stat_rule(StatCategory::afterburner, "speed");  // 0.5 to 3
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double value;
        const StatRule* rule;
        std::optional<double> settled;
        const char* line;  // empty: none
    } kCases[] = {
        {"rounded half up", 7.5, &jumps, 8.0, ""},
        {"rounded half away from zero", 2.5, &one_to_three, 3.0, ""},
        {"above", 70, &jumps, 60.0, "P: the result 70 is outside 1 to 60; 60 is used"},
        {"rounded below", 0.4, &one_to_three, 1.0, "P: the result 0 is outside 1 to 3; 1 is used"},
        {"not rounded", 0.75, &speed, 0.75, ""},
        {"not rounded below", 0.25, &speed, 0.5, "P: the result 0.25 is outside 0.5 to 3; 0.5 is used"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), &jumps, std::nullopt,
         "P: the result is not a number; the stock value is kept"},
        {"infinity", inf, &jumps, 60.0, "P: the result inf is outside 1 to 60; 60 is used"},
        {"minus infinity", -inf, &speed, 0.5, "P: the result -inf is outside 0.5 to 3; 0.5 is used"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> report{"earlier"};
        EXPECT_EQ(settle_stat(c.value, c.rule, "P", report), c.settled);
        std::vector<std::string> want{"earlier"};
        if (*c.line) want.push_back(c.line);
        EXPECT_EQ(report, want);
    }
}

TEST(PickStat, PlayerTables) {
    shipstuff_mods::ItemOverride o = test::override_of("Tungsten Armor", stats_of(StatCategory::armour, "{rating: 700}"));
    o.hull_stats[2] = stats_of(StatCategory::armour, "{rating: 900}", "hullmod");
    const RowSources player;
    StatPick p = pick_stat(o, player, "rating", 2, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.change->value, 700);
    EXPECT_EQ(p.place, "m/shipstuff.json: items[\"Tungsten Armor\"].stats.rating");
    p = pick_stat(o, player, "rating", 2, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.change->value, 900);
    EXPECT_EQ(p.place, "hullmod/shipstuff.json: items[\"Tungsten Armor\"].hull_stats.dazivazaz.rating");
    p = pick_stat(o, player, "rating", 7, true);  // no hull of that code: the general stats
    EXPECT_EQ(p.change->value, 700);
    EXPECT_FALSE(pick_stat(o, player, "percent", 2, true));

    o.stats[0].second.value->path = "items[\"Tungsten Armor\"]";
    EXPECT_EQ(pick_stat(o, player, "rating", 0, false).place,
              "m/shipstuff.json: items[\"Tungsten Armor\"].stats.rating");
}

TEST(PickStat, OneHull) {
    using shipstuff_mods::StatList;
    shipstuff_mods::ItemOverride o = test::override_of("Tungsten Armor", stats_of(StatCategory::armour, "{rating: 1}"));
    const StatList own = stats_of(StatCategory::armour, "{rating: 2}", "own");
    StatList ship = stats_of(StatCategory::armour, "{rating: 3}", "ship");
    ship[0].second.value->path = "player.item_stats[\"Tungsten Armor\"]";
    const StatList slot = stats_of(StatCategory::armour, "{rating: 4}", "slot");
    std::vector<std::string> set_by;
    RowSources s;
    s.single_hull = true;
    s.hull_slot = 0;
    s.hull_name = "fleet/gladiator";
    s.hull_list = &own;
    s.hull_list_label = "hull_stats[\"fleet/gladiator\"]";
    s.ship_changes = &ship;
    s.ship_hull = "fleet/gladiator";
    s.slot_list = &slot;
    s.slot_list_label = "hull_stats.dozeva";
    s.set_by = &set_by;

    StatPick p = pick_stat(o, s, "rating", 0, false);
    EXPECT_EQ(p.change->value, 2);  // the hull's own hull_stats entry wins over ships.json
    EXPECT_EQ(p.place, "own/shipstuff.json: items[\"Tungsten Armor\"].hull_stats[\"fleet/gladiator\"].rating");
    s.hull_list = nullptr;
    p = pick_stat(o, s, "rating", 0, false);
    EXPECT_EQ(p.change->value, 3);
    EXPECT_EQ(p.place, "ship/ships.json: fleet/gladiator: player.item_stats[\"Tungsten Armor\"].rating");
    s.ship_changes = nullptr;
    EXPECT_EQ(pick_stat(o, s, "rating", 0, false).change->value, 4);
    s.slot_list = nullptr;
    EXPECT_EQ(pick_stat(o, s, "rating", 0, false).change->value, 1);
    EXPECT_EQ(set_by, (std::vector<std::string>{
                          "rating own/shipstuff.json: items[\"Tungsten Armor\"].hull_stats[\"fleet/gladiator\"].rating",
                          "rating ship/ships.json: fleet/gladiator: player.item_stats[\"Tungsten Armor\"].rating",
                          "rating slot/shipstuff.json: items[\"Tungsten Armor\"].hull_stats.dozeva.rating"}));
}

TEST(StatText, Builders) {
    EXPECT_EQ(damage_units_text({250, 500}), "250/500 (25.0/50.0 cm)");
    EXPECT_EQ(damage_units_text({}), " ( cm)");
    EXPECT_EQ(fmt("%.0f", 1e300).size(), 47u);
    std::string text;
    append_stat_line(text, "regen", "10", "10");
    append_stat_line(text, "power", "1", "2");
    append_seat_line(text, "yaw", "free");
    EXPECT_EQ(text, std::string(25, ' ') + "regen 10\n" + std::string(25, ' ') + "power 1 -> 2*\n" +
                        std::string(25, ' ') + "yaw the seat's -> free*\n");
    EXPECT_EQ(value_column("45.00", "45.00"), "45.00             ");
    EXPECT_EQ(value_column("12345678", "123456789"), "12345678 -> 123456789*");
    EXPECT_EQ(hull_column("zaziz"), "zaziz     ");
    EXPECT_EQ(hull_column("fleet/gladiator"), "fleet/gladi");
    EXPECT_EQ(pair_text(-10, 45.5), "[-10, 45.5]");
}

}  // namespace
}  // namespace voidhaul::game
