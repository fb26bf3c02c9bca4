#include <gtest/gtest.h>

#include <set>

#include "game/stock_records.h"
#include "game/universe/asteroid_field_marks.h"
#include "game/universe/jump_registry.h"

namespace voidhaul::game {
namespace {

sectors::ScenRecord field_scene(std::uint16_t nav_key) {
    sectors::ScenRecord scene;
    scene.nav_key = static_cast<std::int16_t>(nav_key);
    scene.header = {scene.nav_key, 0, 0, 1};
    return scene;
}

// Spheres 7 and 120 hold fields, overlapping around x 1000; a scene without an asteroid word
// names sphere 3; a second scene names sphere 7 again.
sectors::System system_with_fields(std::int32_t index) {
    sectors::System s = test::stock_system(index, "Alpha");
    s.spheres = {test::sphere(3, 0, 0, 0, 500), test::sphere(7, 0, 0, 0, 2000), test::sphere(120, 2000, 0, 0, 1500)};
    sectors::ScenRecord no_field = field_scene(3);
    no_field.header[3] = -1;
    s.scenes = {no_field, field_scene(7), field_scene(120), field_scene(7), field_scene(0xFFFF)};
    return s;
}

TEST(AsteroidFields, StockKeysAndLabels) {
    EXPECT_EQ(stock_asteroid_field_key("Alpha", 7), "Alpha#sphr7");
    EXPECT_EQ(stock_asteroid_field_key("Alpha", 120), "Alpha#sphr120");
    sectors::System s = system_with_fields(0);
    EXPECT_EQ(asteroid_field_records(s), (std::vector<std::uint64_t>{1, 2}));
    const auto fields = asteroid_fields(s, 0, nullptr);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].key, "Alpha#sphr7");
    EXPECT_EQ(fields[1].sphere, 120);
    EXPECT_EQ(fields[1].radius, 1500);
    s.name = "Alpha Prime";
    EXPECT_EQ(asteroid_fields(s, 0, nullptr)[0].key, "Alpha Prime#sphr7");
}

TEST(AsteroidFields, KeysThroughTheRegistry) {
    std::vector<sectors::System> records = {system_with_fields(0), system_with_fields(1)};
    JumpRegistry registry(records);
    registry.set_real_system_keys({{0, "Quad/Alpha"}});
    EXPECT_EQ(asteroid_fields(records[0], 0, &registry)[0].key, "Quad/Alpha#sphr7");

    // Engine-built: the zone on the sphere names the field; its centre is truncated.
    ASSERT_TRUE(registry.register_engine_built_system({1, "Rim/Built", "Built", "Rim", ""}));
    records[1].spheres[1] = test::sphere(7, 100, -5, 3, 2000);
    ASSERT_TRUE(registry.register_zone(1, {"rocks", "asteroid_field", {100.7f, -5.2f, 3.9f}, 2000, 4, ""}));
    ASSERT_TRUE(registry.register_zone(1, {"other", "asteroid_field", {2000, 0, 0}, 1499, 4, ""}));  // radius differs
    const auto fields = asteroid_fields(records[1], 1, &registry);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].key, "Rim/Built#rocks");

    // A handle the registry has no key for: nothing keyed, the zone tests still work.
    EXPECT_TRUE(asteroid_fields(records[0], 77, &registry).empty());
    EXPECT_TRUE(asteroid_fields_containing(records[0], 77, &registry, {0, 0, 0}).empty());
    std::set<std::string> visited;
    EXPECT_TRUE(record_asteroid_field_visits(visited, records[0], 77, &registry, {0, 0, 0}).empty());
    EXPECT_TRUE(inside_asteroid_field_zone(records[0].spheres[1], {0, 0, 0}));
}

TEST(AsteroidFields, VisitMarks) {
    const sectors::System s = system_with_fields(0);
    std::set<std::string> visited;
    EXPECT_EQ(record_asteroid_field_visits(visited, s, 0, nullptr, {1200, 0, 0}),
              (std::vector<std::string>{"Alpha#sphr7", "Alpha#sphr120"}));
    EXPECT_TRUE(record_asteroid_field_visits(visited, s, 0, nullptr, {1200, 0, 0}).empty());
    EXPECT_EQ(visited.size(), 2u);
    EXPECT_TRUE(asteroid_fields_containing(s, 0, nullptr, {2000, 0, 0}).size() == 1);
    EXPECT_TRUE(asteroid_fields_containing(s, 0, nullptr, {-2000, 0, 0}).empty());  // exactly at the radius
    EXPECT_FALSE(inside_asteroid_field_zone(s.spheres[1], {-2000, 0, 0}));
    EXPECT_TRUE(inside_asteroid_field_zone(s.spheres[1], {-1999.9f, 0, 0}));
}

}  // namespace
}  // namespace voidhaul::game
