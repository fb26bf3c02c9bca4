#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/stock_records.h"
#include "game/universe/jump_registry.h"

namespace voidhaul::game {
namespace {

// Stock system 0 "Alpha": nav points 1-6 on bodies 0-5 (companion spheres 10-15), jump
// spheres 0 (to 1) and 5 (optional, to 2); WAND record 21 in sphere 2. System 1 "Beta"
// jumps back to 0 from sphere 0; system 2 "Gamma" has no jumps.
std::vector<sectors::System> stock_systems() {
    sectors::System alpha = test::stock_system(0, "Alpha");
    for (std::uint8_t i = 0; i < 6; ++i) {
        alpha.spheres.push_back(test::sphere(i, 1000 * i, 0, 0, 5000));
        alpha.spheres.push_back(test::sphere(static_cast<std::uint8_t>(10 + i), 0, 0, 0, 0, static_cast<std::uint8_t>(i + 1)));
    }
    alpha.jumps = {test::jump(0, 1)};
    alpha.optional_jumps = {test::jump(5, 2)};
    alpha.wanders = {test::wand(21, 2, 100), test::wand(30, 4, 100)};
    sectors::System beta = test::stock_system(1, "Beta");
    beta.spheres = {test::sphere(0, 7, 8, 9, 100)};
    beta.jumps = {test::jump(0, 0)};
    return {alpha, beta, test::stock_system(2, "Gamma")};
}

SyntheticSystem system(std::uint32_t id, std::string key, std::string name = "Name") {
    return {id, std::move(key), std::move(name), "Quad", ""};
}

SyntheticNavPoint nav_point(std::string name, std::string key = "") {
    SyntheticNavPoint p;
    p.name = std::move(name);
    p.key = std::move(key);
    return p;
}

struct RegistryTest : ::testing::Test {
    std::vector<sectors::System> records = stock_systems();
    JumpRegistry registry{records};
    sectors::RouteLocks open;

    void SetUp() override {
        // 150 map-only, 3 engine-built (its record appended by the flight builder).
        records.push_back(test::stock_system(3, "Built"));
        ASSERT_TRUE(registry.register_system(system(150, "Rim/Far")));
        ASSERT_TRUE(registry.register_engine_built_system(system(3, "Rim/Built")));
    }
};

TEST_F(RegistryTest, EveryRefusalMessage) {
    registry.set_real_system_keys({{1, "Quad/Beta"}});
    ASSERT_TRUE(registry.register_faction({"mod/f", "F", {}, -1}));
    ASSERT_TRUE(registry.register_sector({"mod/s", "S", {3, 3}, {}}));
    SyntheticNavPoint start = nav_point("Dock");
    start.start = true;
    ASSERT_TRUE(registry.register_nav_point(150, start));
    ASSERT_TRUE(registry.register_zone(150, {"belt", "asteroid_field", {}, 100, 4, ""}));
    RegistryEncounterTable first;
    first.key = "t";
    first.nav = "Dock";
    ASSERT_TRUE(registry.register_encounter_table(150, first));

    auto table = [](std::string key, std::string nav, std::string zone) {
        RegistryEncounterTable t;
        t.key = std::move(key);
        t.nav = std::move(nav);
        t.zone = std::move(zone);
        return t;
    };
    const struct {
        const char* name;
        std::function<bool(std::string*)> call;
        const char* message;
    } kCases[] = {
        {"reserved below 100", [&](std::string* e) { return registry.register_system(system(99, "x"), e); },
         "system id 99 is reserved (below 100 or a SECTORS.IFF system)"},
        {"reserved by a record", [&](std::string* e) { return registry.register_system(system(2, "x"), e); },
         "system id 2 is reserved (below 100 or a SECTORS.IFF system)"},
        {"registered twice", [&](std::string* e) { return registry.register_system(system(150, "y"), e); },
         "system id 150 is already registered"},
        {"no name", [&](std::string* e) { return registry.register_system(system(151, "x", ""), e); },
         "system 151 has no name"},
        {"key with #", [&](std::string* e) { return registry.register_system(system(151, "a#b"), e); },
         "system key \"a#b\" contains '#'"},
        {"key of a stock override", [&](std::string* e) { return registry.register_system(system(151, "Quad/Beta"), e); },
         "system key \"Quad/Beta\" is already registered"},
        {"key of a stock name", [&](std::string* e) { return registry.register_system(system(151, "", "Gamma"), e); },
         "system key \"Gamma\" is already registered"},
        {"engine-built without record",
         [&](std::string* e) { return registry.register_engine_built_system(system(4, "x"), e); },
         "engine-built system 4 has no record in the systems vector"},
        {"engine-built twice", [&](std::string* e) { return registry.register_engine_built_system(system(3, "z"), e); },
         "system id 3 is already registered"},
        {"engine-built no name",
         [&](std::string* e) { return registry.register_engine_built_system(system(2, "", ""), e); },
         "system 2 has no name"},
        {"engine-built key with #",
         [&](std::string* e) { return registry.register_engine_built_system(system(2, "#"), e); },
         "system key \"#\" contains '#'"},
        {"engine-built key taken",
         [&](std::string* e) { return registry.register_engine_built_system(system(2, "Rim/Far"), e); },
         "system key \"Rim/Far\" is already registered"},
        {"faction without key", [&](std::string* e) { return registry.register_faction({}, e); }, "faction without a key"},
        {"faction twice", [&](std::string* e) { return registry.register_faction({"mod/f", "G", {}, 0}, e); },
         "faction key \"mod/f\" is already registered"},
        {"sector without key", [&](std::string* e) { return registry.register_sector({}, e); }, "sector without a key"},
        {"sector twice", [&](std::string* e) { return registry.register_sector({"mod/s", "T", {}, {}}, e); },
         "sector key \"mod/s\" is already registered"},
        {"jump from unknown", [&](std::string* e) { return registry.register_jump(7, 0, {}, e); },
         "jump origin 7 is not a known system"},
        {"jump to unknown", [&](std::string* e) { return registry.register_jump(0, 70000, {}, e); },
         "jump destination 70000 is not a known system"},
        {"jump to itself", [&](std::string* e) { return registry.register_jump(150, 150, {}, e); },
         "jump from system 150 to itself"},
        {"jump key with #",
         [&](std::string* e) { return registry.register_jump({150, 0, 0, {}, false, "j#1"}, e); },
         "nav point key \"j#1\" contains '#'"},
        {"jump key used", [&](std::string* e) { return registry.register_jump({150, 0, 0, {}, false, "Dock"}, e); },
         "nav point key \"Dock\" is already used in this system"},
        {"nav point on a stock system", [&](std::string* e) { return registry.register_nav_point(0, nav_point("N"), e); },
         "nav points can only be added to a registered or engine-built system"},
        {"nav point without name", [&](std::string* e) { return registry.register_nav_point(150, nav_point(""), e); },
         "nav point in system 150 has no name"},
        {"nav key with #", [&](std::string* e) { return registry.register_nav_point(150, nav_point("N", "k#"), e); },
         "nav point key \"k#\" contains '#'"},
        {"nav key used", [&](std::string* e) { return registry.register_nav_point(150, nav_point("Dock"), e); },
         "nav point key \"Dock\" is already used in this system"},
        {"second start",
         [&](std::string* e) {
             SyntheticNavPoint p = nav_point("Other");
             p.start = true;
             return registry.register_nav_point(3, p, e);
         },
         "a start nav point is already registered (Rim/Far#Dock)"},
        {"zone on a stock system",
         [&](std::string* e) { return registry.register_zone(0, {"z", "asteroid_field", {}, 1, 1, ""}, e); },
         "zones can only be added to a registered or engine-built system"},
        {"zone without key", [&](std::string* e) { return registry.register_zone(150, {"", "asteroid_field", {}, 1, 1, ""}, e); },
         "zone key \"\" is empty or contains '#'"},
        {"zone key with #", [&](std::string* e) { return registry.register_zone(150, {"a#", "asteroid_field", {}, 1, 1, ""}, e); },
         "zone key \"a#\" is empty or contains '#'"},
        {"zone twice", [&](std::string* e) { return registry.register_zone(150, {"belt", "asteroid_field", {}, 1, 1, ""}, e); },
         "zone key \"belt\" is already used in this system"},
        {"zone on missing nav",
         [&](std::string* e) { return registry.register_zone(150, {"b2", "asteroid_field", {}, 1, 1, "Gone"}, e); },
         "zone \"b2\" names no nav point \"Gone\" of its system"},
        {"table on unknown system", [&](std::string* e) { return registry.register_encounter_table(9, table("t", "x", ""), e); },
         "encounter tables can only be added to a registered, engine-built or SECTORS.IFF system"},
        {"stock table on a zone",
         [&](std::string* e) { return registry.register_encounter_table(0, table("t", "", "belt"), e); },
         "encounter table \"t\" names no SECTORS.IFF nav point \"\" of its system"},
        {"stock table on a missing nav",
         [&](std::string* e) { return registry.register_encounter_table(0, table("t", "Nav 7", ""), e); },
         "encounter table \"t\" names no SECTORS.IFF nav point \"Nav 7\" of its system"},
        {"stock table removes a record of another zone",
         [&](std::string* e) {
             RegistryEncounterTable t = table("t", "Nav 3", "");
             t.remove = {30};
             return registry.register_encounter_table(0, t, e);
         },
         "encounter table \"t\" names no SECTORS.IFF encounter record 30 at Nav 3"},
        {"stock table modifies a missing record",
         [&](std::string* e) {
             RegistryEncounterTable t = table("t", "Nav 3", "");
             t.modify = {{99, 1, "s", "c", "p"}};
             return registry.register_encounter_table(0, t, e);
         },
         "encounter table \"t\" names no SECTORS.IFF encounter record 99 at Nav 3"},
        {"replace outside stock",
         [&](std::string* e) {
             RegistryEncounterTable t = table("u", "Dock", "");
             t.replace = true;
             return registry.register_encounter_table(3, t, e);
         },
         "encounter table \"u\" changes stock records outside a SECTORS.IFF system"},
        {"table without key", [&](std::string* e) { return registry.register_encounter_table(150, table("", "Dock", ""), e); },
         "encounter table key \"\" is empty or contains '#'"},
        {"table twice", [&](std::string* e) { return registry.register_encounter_table(150, table("t", "Dock", ""), e); },
         "encounter table key \"t\" is already used in this system"},
        {"table on both", [&](std::string* e) { return registry.register_encounter_table(150, table("u", "Dock", "belt"), e); },
         "encounter table \"u\" needs exactly one of a nav point and a zone"},
        {"table on neither", [&](std::string* e) { return registry.register_encounter_table(150, table("u", "", ""), e); },
         "encounter table \"u\" needs exactly one of a nav point and a zone"},
        {"table on missing nav", [&](std::string* e) { return registry.register_encounter_table(150, table("u", "Gone", ""), e); },
         "encounter table \"u\" names no nav point \"Gone\" of its system"},
        {"table on missing zone", [&](std::string* e) { return registry.register_encounter_table(150, table("u", "", "gone"), e); },
         "encounter table \"u\" names no zone \"gone\" of its system"},
    };
    const std::string before = registry.fingerprint_text();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(c.call(&error));
        EXPECT_EQ(error, c.message);
        EXPECT_FALSE(c.call(nullptr));  // no pointer: the message is dropped
    }
    EXPECT_EQ(registry.fingerprint_text(), before);
}

TEST_F(RegistryTest, AcceptedRegistrations) {
    EXPECT_TRUE(registry.register_jump(150, 0, {}));  // empty keys never clash
    EXPECT_TRUE(registry.register_jump(150, 0, {}));
    RegistryEncounterTable t;
    t.key = "stock";
    t.nav = "Nav 3";
    t.remove = {21};
    t.replace = true;
    std::string error;
    EXPECT_TRUE(registry.register_encounter_table(0, t, &error)) << error;
    t.key = "second";
    EXPECT_TRUE(registry.register_encounter_table(0, t, &error)) << error;
    // An engine-built system may keep its own record's label as its key.
    records.push_back(test::stock_system(4, "Kept"));
    EXPECT_TRUE(registry.register_engine_built_system(system(4, "", "Kept"), &error)) << error;
}

TEST_F(RegistryTest, HandlesAndKeys) {
    registry.set_real_system_keys({{0, "Quad/Alpha"}});
    EXPECT_EQ(registry.key_for_handle(0), "Quad/Alpha");
    EXPECT_EQ(registry.key_for_handle(1), "Beta");
    EXPECT_EQ(registry.key_for_handle(3), "Rim/Built");
    EXPECT_EQ(registry.key_for_handle(150), "Rim/Far");
    EXPECT_EQ(registry.key_for_handle(99), "");
    EXPECT_EQ(registry.name(0), "Alpha");
    EXPECT_EQ(registry.name(150), "Name");
    EXPECT_EQ(registry.handle_for_key("Rim/Built"), std::optional<std::uint32_t>(3));
    EXPECT_EQ(registry.handle_for_key("Quad/Alpha"), std::optional<std::uint32_t>(0));
    EXPECT_FALSE(registry.handle_for_key("Alpha"));
    EXPECT_TRUE(registry.knows(3));
    EXPECT_TRUE(registry.knows(150));
    EXPECT_FALSE(registry.knows(151));

    records.push_back(test::stock_system(5, ""));
    EXPECT_FALSE(registry.handle_for_key(""));  // even with a nameless record
}

TEST_F(RegistryTest, FlightRecordLookupChecksItsIndex) {
    EXPECT_EQ(registry.real_system(2), &records[2]);
    EXPECT_EQ(registry.real_system(255), nullptr);  // past the end of the vector
    EXPECT_EQ(registry.real_system(256), nullptr);
    // A record whose id is not its position is found by its id, not by the position.
    std::vector<sectors::System> shuffled = {test::stock_system(1, "One"), test::stock_system(0, "Zero")};
    JumpRegistry other(shuffled);
    ASSERT_NE(other.real_system(0), nullptr);
    EXPECT_EQ(other.real_system(0)->label, "Zero");
    EXPECT_EQ(other.name(1), "One");
    EXPECT_EQ(other.real_system(2), nullptr);
}

TEST_F(RegistryTest, NavNumbersFollowTheStockOnesInRegistrationOrder) {
    EXPECT_EQ(registry.next_jump_nav_number(0), 7);
    records[3].spheres = {test::sphere(10, 0, 0, 0, 0, 2)};
    int nav = 0;
    ASSERT_TRUE(registry.register_jump({3, 0, 0, {}, false, "gate"}, nullptr, &nav));
    EXPECT_EQ(nav, 3);
    ASSERT_TRUE(registry.register_nav_point(3, nav_point("Port")));
    ASSERT_TRUE(registry.register_jump(3, 150, {}, nullptr, &nav));
    EXPECT_EQ(nav, 5);
    EXPECT_EQ(registry.nav_points(3)[0].nav, 4);
    ASSERT_TRUE(registry.register_jump(0, 150, {}, nullptr, &nav));
    EXPECT_EQ(nav, 7);
    EXPECT_EQ(registry.next_jump_nav_number(0), 8);
    EXPECT_EQ(registry.nav_point_key(3, "gate"), "Rim/Built#gate");
    EXPECT_EQ(registry.nav_point_key(3, "Port"), "Rim/Built#Port");
    EXPECT_EQ(registry.nav_point_key(3, "none"), "");
}

TEST_F(RegistryTest, JumpPointsUnderLocksAndTheOpenUniverse) {
    ASSERT_TRUE(registry.register_jump(0, 150, {1, 2, 3}));
    ASSERT_TRUE(registry.register_jump(3, 1, {}));
    bool open_universe = false;
    registry.set_extensions_in_effect([&] { return open_universe; });

    std::vector<RegistryJumpPoint> jumps = registry.jump_points(0, open);
    ASSERT_EQ(jumps.size(), 2u);  // the added jump waits for the open universe
    EXPECT_EQ(jumps[0].nav, 1);
    EXPECT_EQ(jumps[0].to, 1u);
    EXPECT_FALSE(jumps[0].added);
    EXPECT_EQ(jumps[1].nav, 6);
    EXPECT_EQ(jumps[1].position.x, 5000.0f);
    sectors::RouteLocks all;
    all.all = true;
    EXPECT_EQ(registry.jump_points(0, all).size(), 1u);

    open_universe = true;
    ASSERT_EQ(registry.jump_points(0, open).size(), 3u);
    EXPECT_TRUE(registry.jump_points(0, open)[2].added);
    open_universe = false;
    EXPECT_EQ(registry.jump_points(3, open).size(), 1u);  // engine-built: always live

    // Arrival into Alpha from 150 finds the added jump even while it is not live.
    const std::optional<Arrival> arrival = registry.arrival(0, 150, open);
    ASSERT_TRUE(arrival);
    EXPECT_EQ(std::get<1>(*arrival), 7);
    EXPECT_EQ(std::get<2>(*arrival).z, 3.0f);
    EXPECT_FALSE(registry.arrival(150, 0, open));  // map-only systems have no arrival
    EXPECT_FALSE(registry.arrival(2, 0, open));

    EXPECT_EQ(registry.jump_for_nav(0, 6, open)->to, 2u);
    EXPECT_FALSE(registry.jump_for_nav(0, 2, open));
}

TEST_F(RegistryTest, NearestJumpPrefersTheEarlierOnEqualDistance) {
    records[2].spheres = {test::sphere(1, 100, 0, 0), test::sphere(2, -100, 0, 0)};
    records[2].jumps = {test::jump(1, 0), test::jump(2, 1)};
    ASSERT_TRUE(registry.register_jump(2, 150, {0, 100, 0}));
    float d = 0.0f;
    const auto nearest = registry.nearest_jump(2, {0, 0, 0}, open, &d);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->nav, 2);
    EXPECT_EQ(d, 100.0f);
    EXPECT_EQ(registry.nearest_jump(2, {0, 90, 0}, open)->to, 150u);
    EXPECT_FALSE(registry.nearest_jump(150, {}, open));
}

TEST_F(RegistryTest, SaveFallbackNoFireAndLists) {
    SyntheticNavPoint pirate = nav_point("Den");
    pirate.category = static_cast<std::int32_t>(NavCategory::pirate);
    pirate.no_fire = true;
    pirate.position = {100, 0, 0};
    pirate.services = {"repair", "bar", "fuel"};
    SyntheticNavPoint special = nav_point("Lab", "lab");
    special.category = static_cast<std::int32_t>(NavCategory::special);
    SyntheticNavPoint like = nav_point("Copy");
    like.like = 0;
    ASSERT_TRUE(registry.register_nav_point(150, pirate));
    ASSERT_TRUE(registry.register_nav_point(150, special));
    ASSERT_TRUE(registry.register_nav_point(150, like));
    EXPECT_EQ(registry.nav_points(150)[0].services, (std::vector<std::string>{"bar", "fuel", "repair"}));

    EXPECT_EQ(registry.save_fallback("Rim/Far#Den"), (SaveFallback{8, "Rim/Far", "Den"}));
    EXPECT_EQ(std::get<0>(*registry.save_fallback("Rim/Far#lab")), 32);
    EXPECT_EQ(std::get<0>(*registry.save_fallback("Rim/Far#Copy")), 0);
    EXPECT_FALSE(registry.save_fallback("Rim/Far"));
    EXPECT_FALSE(registry.save_fallback("Rim/Near#Den"));
    EXPECT_FALSE(registry.save_fallback("Rim/Far#None"));

    EXPECT_FALSE(registry.no_fire_nav_point_at(150, {0, 0, 0}, 100.0f));  // exactly at the radius
    EXPECT_EQ(registry.no_fire_nav_point_at(150, {0.5f, 0, 0}, 100.0f)->name, "Den");
    EXPECT_EQ(registry.start_nav_point(), std::nullopt);

    const struct { int category; int code; } kFallbacks[] = {{1, 34}, {2, 22}, {3, 15}, {4, 17}, {5, 8}, {0, 32}, {6, 32}, {-1, 32}};
    for (const auto& c : kFallbacks) EXPECT_EQ(default_fallback_base(c.category), c.code) << c.category;
}

}  // namespace
}  // namespace voidhaul::game
