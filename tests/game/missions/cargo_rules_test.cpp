#include "game/missions/cargo_rules.h"

#include "game/economy/hold_cargo.h"
#include "game/session/player_session.h"
#include "game/universe/jump_registry.h"
#include "game/universe/mod_base_fixtures.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

savegame::CargoEntry stack(std::uint8_t type, std::uint16_t quantity) {
    savegame::CargoEntry e;
    e.type = type;
    e.quantity = quantity;
    return e;
}

mission::Mission cargo_mission(std::uint8_t base, std::uint8_t commodity, std::uint8_t quantity) {
    mission::Mission m;
    m.cargo = mission::CargoInfo{base, commodity, quantity};
    return m;
}

SideMission side(std::uint8_t base, std::uint8_t commodity, std::uint8_t quantity, bool cargo_rule,
                 std::string mod_base = {}) {
    SideMission s;
    s.mission = cargo_mission(base, commodity, quantity);
    if (cargo_rule) s.extras.failure_watches = {{1, 0, 4}, {2, 0, 0}};
    s.mod_base = std::move(mod_base);
    return s;
}

TEST(MissionCargoRules, RequirementMetOnLanding) {
    const std::vector<savegame::CargoEntry> holds{stack(3, 10), stack(7, 2), stack(3, 5)};
    const struct {
        const char* name;
        mission::Mission mission;
        std::string mission_key;
        std::uint8_t landed;
        std::string landed_key;
        bool expansion;
        bool met;
    } kCases[] = {
        {"two stacks meet the quantity", cargo_mission(12, 3, 15), "", 12, "", false, true},
        {"one unit short", cargo_mission(12, 3, 16), "", 12, "", false, false},
        {"wrong base", cargo_mission(12, 3, 5), "", 11, "", false, false},
        {"stock mission at a mod base with the same code", cargo_mission(12, 3, 5), "", 12, "sys#dock", false, false},
        {"mod base key decides", cargo_mission(0, 3, 5), "sys#dock", 99, "sys#dock", false, true},
        {"other mod base", cargo_mission(0, 3, 5), "sys#dock", 0, "sys#pad", false, false},
        {"base 60 counts as 59 in the expansion", cargo_mission(60, 3, 5), "", 59, "", true, true},
        {"but not in the stock game", cargo_mission(60, 3, 5), "", 59, "", false, false},
        {"no cargo terms", mission::Mission{}, "", 1, "x#y", false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(side_cargo_requirement_met(c.mission, c.mission_key, c.landed, c.landed_key, holds, c.expansion), c.met);
    }
}

TEST(MissionCargoRules, TakeBack) {
    PlayerSession pilot;
    pilot.cargo = {stack(3, 2), stack(5, 4), stack(3, 1)};
    EXPECT_EQ(take_back_remaining_mission_cargo(pilot, {12, 3, 10}), 3u);
    ASSERT_EQ(pilot.cargo.size(), 1u);
    EXPECT_EQ(pilot.cargo[0].type, 5);
    EXPECT_EQ(take_back_remaining_mission_cargo(pilot, {12, 3, 10}), 0u);
    EXPECT_EQ(take_back_remaining_mission_cargo(pilot, {12, 5, 3}), 3u);
    EXPECT_EQ(pilot.cargo[0].quantity, 1);
    EXPECT_FALSE(take_cargo_whole(pilot, 5, 2));
    EXPECT_EQ(pilot.cargo[0].quantity, 1);
}

TEST(MissionCargoRules, LostCargoListsLastFirst) {
    PlayerSession pilot;
    pilot.side_missions = {side(1, 3, 5, true), side(1, 3, 0, true), side(1, 4, 5, false), side(1, 3, 9, true)};
    EXPECT_EQ(missions_with_lost_cargo(pilot), (std::vector<std::size_t>{3, 0}));
    pilot.cargo = {stack(3, 6)};
    EXPECT_EQ(missions_with_lost_cargo(pilot), (std::vector<std::size_t>{3}));
}

TEST(MissionCargoRules, MissionsToDestroyedBases) {
    // "sys#dock" is a destructible mod base; "sys#pad" is not listed.
    std::vector<sectors::System> systems = {test::stock_system(0, "sys")};
    JumpRegistry registry(systems);
    ASSERT_TRUE(registry.register_engine_built_system({0, "sys", "sys", "", ""}));
    SyntheticNavPoint dock = test::base_nav("dock", 3, 0);
    dock.destructible = universe::ModNavDestructible{};
    ASSERT_TRUE(registry.register_nav_point(0, dock));
    PlayerSession pilot;
    pilot.side_missions = {side(12, 3, 5, false), side(0, 3, 5, false, "sys#dock"), side(14, 3, 5, false),
                           side(12, 3, 5, false, "sys#pad")};
    const auto destroyed_12 = [](std::uint8_t code) { return code == 12; };
    EXPECT_TRUE(missions_to_destroyed_bases(pilot, registry, destroyed_12).empty());
    pilot.destroyed_bases = {{"modbase:sys#dock", std::nullopt}, {"base:#12", std::nullopt}};
    EXPECT_EQ(missions_to_destroyed_bases(pilot, registry, destroyed_12), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(missions_to_destroyed_bases(pilot, registry, {}), (std::vector<std::size_t>{1}));
}

TEST(DestroyedBaseKeys, StockCodes) {
    EXPECT_EQ(stock_base_code_of_key("base:#12"), 12);
    EXPECT_FALSE(stock_base_code_of_key("base:#256"));
    EXPECT_FALSE(stock_base_code_of_key("base:#"));
    EXPECT_FALSE(stock_base_code_of_key("base:#1x"));
    EXPECT_FALSE(stock_base_code_of_key("base:#09"));
    EXPECT_FALSE(stock_base_code_of_key("base:#+9"));
    EXPECT_EQ(stock_base_code_of_key("base:#0"), 0);
    EXPECT_FALSE(stock_base_code_of_key("modbase:a#b"));
}

}  // namespace
}  // namespace voidhaul::game
