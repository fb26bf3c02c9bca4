#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bases/destroyed_base.h"
#include "game/universe/destructible_planets.h"
#include "game/universe/mod_base_fixtures.h"

namespace voidhaul::game {
namespace {

using test::base_nav;
using test::base_record;

TEST(DestroyedBaseKeys, StockKeysHaveNoLeadingZerosAndCompareByteForByte) {
    const struct {
        std::uint8_t code;
        const char* key;
    } kCases[] = {{0, "base:#0"}, {9, "base:#9"}, {10, "base:#10"}, {99, "base:#99"}, {100, "base:#100"}, {255, "base:#255"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(destroyed_stock_base_key(c.code), c.key);
        EXPECT_EQ(stock_base_code_of_key(c.key), c.code);
    }
    const std::vector<DestroyedBase> list = {{"modbase:Rim/Built#Port", std::nullopt}, {"base:#9", 3u}};
    EXPECT_TRUE(base_destroyed(list, "base:#9"));
    EXPECT_FALSE(base_destroyed(list, "base:#09"));
    EXPECT_FALSE(base_destroyed(list, "modbase:rim/built#port"));
    EXPECT_FALSE(base_destroyed(list, "BASE:#9"));
}

TEST(DestroyedBaseKeys, ServerListsAreCheckedAgainstTheRecords) {
    sectors::System system;
    system.bases = {base_record(7, 0), base_record(9, 0)};
    const std::vector<std::uint8_t> by_code = {9};
    const std::vector<std::uint8_t> by_index = {1, 255};
    const struct {
        const char* name;
        int index;
        bool by_index;
        const std::vector<std::uint8_t>* list;
        bool destroyed;
    } kCases[] = {
        {"code of record 1", 1, false, &by_code, true},
        {"code of record 0", 0, false, &by_code, false},
        {"index 1", 1, true, &by_index, true},
        {"index 0", 0, true, &by_index, false},
        {"negative index", -1, true, &by_index, false},
        {"negative index by code", -1, false, &by_code, false},
        {"one past the records", 2, false, &by_code, false},
        {"far past the records", 1000, true, &by_index, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(session_record_destroyed(system, c.index, c.by_index, *c.list), c.destroyed);
    }
    // Index 255 never names a record by index, even when the list holds it.
    system.bases.assign(256, base_record(255, 0));
    EXPECT_FALSE(session_record_destroyed(system, 255, true, by_index));
    EXPECT_TRUE(session_record_destroyed(system, 255, false, {255}));
}

struct PlanetTest : ::testing::Test {
    test::ModBaseWorld w;

    static SyntheticNavPoint planet(std::string name, float x, std::string ruin, bool destructible = true) {
        SyntheticNavPoint p = base_nav(std::move(name), 4, x);
        p.kind = static_cast<std::uint8_t>(NavPointKind::planet);
        if (destructible) {
            universe::ModNavDestructible block;
            block.respawn_landings = 10;
            block.ruin = std::move(ruin);
            block.radius = 3000;
            block.reputation[5] = -25;
            p.destructible = block;
        }
        return p;
    }
};

TEST_F(PlanetTest, ModBaseDestroyedNowNeedsTheEntryAndADestructibleBase) {
    ASSERT_TRUE(w.add(planet("Rock", 0, "")));
    ASSERT_TRUE(w.add(planet("Calm", 5000, "", false)));
    const std::vector<DestroyedBase> list = {{"modbase:Rim/Built#Rock", 2u},
                                             {"modbase:Rim/Built#Calm", std::nullopt},
                                             {"modbase:Rim/Built#Gone", std::nullopt}};
    EXPECT_TRUE(mod_base_destroyed_now(w.registry, list, "Rim/Built#Rock"));
    EXPECT_FALSE(mod_base_destroyed_now(w.registry, list, "Rim/Built#rock"));
    EXPECT_FALSE(mod_base_destroyed_now(w.registry, list, "Rim/Built#Calm"));  // no longer destructible
    EXPECT_FALSE(mod_base_destroyed_now(w.registry, list, "Rim/Built#Gone"));  // does not resolve
    EXPECT_FALSE(mod_base_destroyed_now(w.registry, {}, "Rim/Built#Rock"));
}

TEST_F(PlanetTest, PlanetsOfTheRecordsTheirRuinsAndTheDestroyedList) {
    ASSERT_TRUE(w.add(planet("Rock", 0, "RUIN1")));
    ASSERT_TRUE(w.add(planet("Bare", 5000, "")));
    ASSERT_TRUE(w.add(planet("Calm", 9000, "", false)));
    SyntheticNavPoint station = base_nav("Yard", 3, 20000);
    station.destructible = universe::ModNavDestructible{};
    ASSERT_TRUE(w.add(station));
    w.built().bases = {base_record(32, 9000), base_record(17, 10), base_record(17, 5000), base_record(15, 20000)};

    std::vector<DestructiblePlanet> planets = destructible_planets(w.registry, 1, w.built());
    ASSERT_EQ(planets.size(), 2u);
    EXPECT_EQ(planets[0].record_index, 1u);
    EXPECT_EQ(planets[0].key, "Rim/Built#Rock");
    EXPECT_EQ(planets[0].name, "Rock");
    EXPECT_EQ(planets[0].position, (sim::Vector3{10, 0, 0}));
    EXPECT_EQ(planets[0].respawn_landings, 10u);
    EXPECT_EQ(planets[0].reputation[5], -25);
    EXPECT_EQ(planets[0].radius, 3000);
    EXPECT_FALSE(planets[0].destroyed);
    EXPECT_EQ(planets[1].key, "Rim/Built#Bare");

    const std::vector<HostedBaseRuin> ruins = planet_ruins(planets);
    ASSERT_EQ(ruins.size(), 1u);  // a standing planet's ruin is placed too
    EXPECT_EQ(ruins[0].picture, "RUIN1");
    EXPECT_EQ(ruins[0].record_index, 1u);

    std::vector<bool> record_open = {true};
    apply_destroyed_planets(planets, {{"modbase:Rim/Built#Bare", std::nullopt}}, record_open);
    EXPECT_FALSE(planets[0].destroyed);
    EXPECT_TRUE(planets[1].destroyed);
    EXPECT_EQ(record_open, (std::vector<bool>{true, true, false}));

    const BaseDestruction d = base_destruction(planets[0]);
    EXPECT_EQ(d.key, "Rim/Built#Rock");
    EXPECT_EQ(d.list_key, "modbase:Rim/Built#Rock");
    EXPECT_EQ(d.name, "Rock");
    EXPECT_EQ(d.respawn_landings, 10u);
    EXPECT_EQ(d.record_index, 1u);
    EXPECT_EQ(d.cause, "a lethal.planets round");
    EXPECT_EQ(d.cause.size(), 22u);

    EXPECT_TRUE(destructible_planets(w.registry, 0, w.records[0]).empty());
}

TEST(RecordOpen, GrowsWithTrueAndClearsOnlyTheIndex) {
    std::vector<bool> open;
    set_record_open(open, 3, false);
    EXPECT_EQ(open, (std::vector<bool>{true, true, true, false}));
    set_record_open(open, 1, false);
    set_record_open(open, 3, true);
    EXPECT_EQ(open, (std::vector<bool>{true, false, true, true}));
}

}  // namespace
}  // namespace voidhaul::game
