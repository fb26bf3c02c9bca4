#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/universe/mod_base.h"
#include "game/universe/mod_base_fixtures.h"

namespace voidhaul::game {
namespace {

using test::base_nav;
using test::base_record;

constexpr std::int32_t kMining = 3;  // stands in as stock base 15
constexpr std::int32_t kPirate = 5;

struct ModBaseTest : ::testing::Test {
    test::ModBaseWorld w;
};

TEST_F(ModBaseTest, ResolvesKeysOfBaseNavPointsOfEngineBuiltSystemsOnly) {
    ASSERT_TRUE(w.add(base_nav("Port", kMining, 1000, "port")));
    ASSERT_TRUE(w.add(base_nav("Den", kPirate, 5000)));
    ASSERT_TRUE(w.add(base_nav("Marker", 0, 9000)));
    ASSERT_TRUE(w.add(base_nav("Odd", 6, 9500)));

    const struct {
        const char* name;
        std::string key;
        std::optional<std::uint8_t> code;
    } kCases[] = {
        {"key without '#'", "Rim/Built", std::nullopt},
        {"stock system", "Quad/Alpha#port", std::nullopt},
        {"unknown system", "Rim/Nowhere#port", std::nullopt},
        {"nav point without a base type", "Rim/Built#Marker", std::nullopt},
        {"by key", "Rim/Built#port", 15},
        {"name is not the key when a key is set", "Rim/Built#Port", std::nullopt},
        {"pirate without like", "Rim/Built#Den", 8},
        {"special without like", "Rim/Built#Odd", 32},
        {"nav key compared byte for byte", "Rim/Built#den", std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<ModBase> base = resolve_mod_base(w.registry, c.key);
        ASSERT_EQ(base.has_value(), c.code.has_value());
        if (!base) continue;
        EXPECT_EQ(base->fallback_code, *c.code);
        EXPECT_EQ(base->handle, test::ModBaseWorld::kBuilt);
        EXPECT_EQ(base->key, c.key);
    }
}

TEST_F(ModBaseTest, RecordsWithinTwoUnitsOfTheDockWithTheSameCode) {
    ASSERT_TRUE(w.add(base_nav("Port", kMining, 1000, "port")));
    w.built().bases = {base_record(15, 1002), base_record(15, 1002, 0, 0), base_record(8, 1000)};
    EXPECT_EQ(mod_base_record_index(w.built(), *resolve_mod_base(w.registry, "Rim/Built#port")), 0u);
    EXPECT_EQ(mod_base_for_record(w.registry, 1, w.built(), 0)->key, "Rim/Built#port");
    EXPECT_FALSE(mod_base_for_record(w.registry, 1, w.built(), 1));  // equally near: the first wins
    EXPECT_FALSE(mod_base_for_record(w.registry, 1, w.built(), 2));  // another code
    EXPECT_FALSE(mod_base_for_record(w.registry, 1, w.built(), 3));  // past the records

    // 2.5 units off: no longer this base's record.
    sectors::System one;
    one.bases = {base_record(15, 1000)};
    ModBase port = *resolve_mod_base(w.registry, "Rim/Built#port");
    port.nav_point.position = {997.5f, 0, 0};
    EXPECT_FALSE(mod_base_record_index(one, port));
    port.nav_point.position = {998.0f, 0, 0};
    EXPECT_EQ(mod_base_record_index(one, port), 0u);
}

TEST_F(ModBaseTest, TwoBasesNearOneRecordAnswerForTheNearerOnlyWhenItIsItsOwnNearest) {
    ASSERT_TRUE(w.add(base_nav("A", kMining, 1000)));
    ASSERT_TRUE(w.add(base_nav("B", kMining, 1003)));
    w.built().bases = {base_record(15, 1001), base_record(15, 1003)};
    EXPECT_EQ(mod_base_for_record(w.registry, 1, w.built(), 0)->key, "Rim/Built#A");
    EXPECT_EQ(mod_base_for_record(w.registry, 1, w.built(), 1)->key, "Rim/Built#B");

    // A record right at A: A's own record is that one, so the record 1 unit off answers none.
    w.built().bases.push_back(base_record(15, 1000));
    EXPECT_FALSE(mod_base_for_record(w.registry, 1, w.built(), 0));
    EXPECT_EQ(mod_base_for_record(w.registry, 1, w.built(), 2)->key, "Rim/Built#A");
    EXPECT_FALSE(mod_base_for_record(w.registry, 0, w.records[0], 0));
}

TEST_F(ModBaseTest, LandingTargetsCoverRecordsZeroTo254) {
    ASSERT_TRUE(w.add(base_nav("Den", kPirate, 0)));
    w.built().bases.assign(256, base_record(1, 90000));
    w.built().bases[254] = base_record(8, 0);
    w.built().bases[255] = base_record(8, 0);
    w.built().bases[0] = base_record(8, 0);
    const auto at = [&](int i) { return mod_base_landing_target(w.registry, 1, w.built(), i); };
    ASSERT_TRUE(at(0));
    EXPECT_EQ(at(0)->base_code, 8);
    EXPECT_EQ(at(0)->record_index, 0);
    EXPECT_EQ(at(0)->key, "Rim/Built#Den");
    EXPECT_FALSE(at(254));  // record 0 is the base's own
    w.built().bases[0] = base_record(1, 90000);
    ASSERT_TRUE(at(254));
    EXPECT_EQ(at(254)->record_index, 254);
    EXPECT_FALSE(at(255));
    EXPECT_FALSE(at(-1));
}

TEST_F(ModBaseTest, LocationNamesTheBaseSystemAndQuadrant) {
    ASSERT_TRUE(w.add(base_nav("Port", kMining, 1000, "port")));
    universe::UniverseData data;
    universe::UniverseQuadrant quad;
    quad.id = 7;
    quad.name = "Rimward";
    data.quadrants.push_back(quad);
    data.quadrant_index.insert_or_assign(7, 0);
    universe::UniverseSystem sys;
    sys.id = 300;
    sys.quadrant_id = 7;
    data.systems.push_back(sys);
    data.system_index.insert_or_assign(300, 0);
    data.placements[300] = 1;

    const std::optional<ModBaseLocation> where = mod_base_location(w.registry, data, "Rim/Built#port");
    ASSERT_TRUE(where);
    EXPECT_EQ(where->name, "Port");
    EXPECT_EQ(where->system, "Built");
    EXPECT_EQ(where->quadrant, "Rimward");
    EXPECT_EQ(mod_base_location(w.registry, universe::UniverseData{}, "Rim/Built#port")->quadrant, "");
    EXPECT_FALSE(mod_base_location(w.registry, data, "Rim/Built#nope"));
}

TEST_F(ModBaseTest, NearestBaseWithExclusions) {
    ASSERT_TRUE(w.add(base_nav("A", kMining, 1000)));
    ASSERT_TRUE(w.add(base_nav("B", kMining, 3000)));
    ASSERT_TRUE(w.add(base_nav("Plain", 0, 2000)));
    EXPECT_EQ(mod_base_at(w.registry, 1, {2100, 0, 0}, {})->name, "B");
    EXPECT_EQ(mod_base_at(w.registry, 1, {2000, 0, 0}, {})->name, "A");  // equally near: the first
    EXPECT_EQ(mod_base_at(w.registry, 1, {2900, 0, 0}, {"Rim/Built#B"})->name, "A");
    EXPECT_FALSE(mod_base_at(w.registry, 1, {0, 0, 0}, {"Rim/Built#A", "Rim/Built#B"}));
    EXPECT_EQ(mod_base_at(w.registry, 1, {1e9f, 0, 0}, {})->name, "B");  // no distance limit
    EXPECT_EQ(mod_base_near(w.registry, 1, {0, 0, 0}, {})->key, "Rim/Built#A");
    EXPECT_FALSE(mod_base_near(w.registry, 0, {0, 0, 0}, {}));
}

TEST(ModBaseRegions, ServiceWords) {
    const std::vector<std::string> guild = {"guild_board"};
    const struct {
        const char* name;
        std::vector<std::string> services;
        int region;
        const char* label;
        bool allowed;
    } kCases[] = {
        {"61 with guild_board", guild, 61, "", true},
        {"203 with guild_board", guild, 203, "", true},
        {"62 whatever the list", {}, 62, "", true},
        {"61 with an empty list", {}, 61, "", false},
        {"63 needs the exchange", guild, 63, "", false},
        {"63 with the exchange", {"commodity_exchange"}, 63, "", true},
        {"69 repair", {"repair_ship"}, 69, "", true},
        {"200 terminal", {"mission_terminal"}, 200, "", true},
        {"201 vendor", {"vendor"}, 201, "", true},
        {"206 barkeeper", guild, 206, "", false},
        {"software booth by label", guild, 300, "Software Booth", false},
        {"software booth allowed", {"software_booth"}, 300, "Software Booth", true},
        {"label compared exactly", {}, 300, "software booth", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mod_base_region_allowed(c.services, c.region, c.label), c.allowed);
    }
}

TEST_F(ModBaseTest, NoFireZoneWithin12000) {
    SyntheticNavPoint safe = base_nav("Safe", kMining, 0);
    safe.no_fire = true;
    ASSERT_TRUE(w.add(safe));
    EXPECT_TRUE(in_no_fire_zone(w.registry, 1, {11999, 0, 0}));
    EXPECT_FALSE(in_no_fire_zone(w.registry, 1, {12000, 0, 0}));
    EXPECT_FALSE(in_no_fire_zone(w.registry, 0, {0, 0, 0}));
}

}  // namespace
}  // namespace voidhaul::game
