#include "formats/scenes/gameflow_rules.h"

#include "fixtures/gameflow_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::gameflow {
namespace {

using fixtures::Bytes;
using fixtures::gameflow_base;
using fixtures::gameflow_scene;
using fixtures::gameflow_sprite;

struct Session {
    std::vector<std::uint8_t> flags = std::vector<std::uint8_t>(100, 0);
    std::string plot_code;
    std::vector<plotmsns::Entry> table{{"s0md1", 0}, {"", 0}, {"s1md2", 0}};
    std::optional<savegame::PlotMission> plot;
    std::optional<mission::CargoInfo> plot_cargo;
    std::vector<savegame::CargoEntry> cargo;

    GameFlowSaveRefs refs() {
        return {flags, plot_code, table, plot ? &*plot : nullptr, plot_cargo ? &*plot_cargo : nullptr, cargo};
    }
};

savegame::CargoEntry stack(std::uint8_t type, std::uint16_t quantity) {
    savegame::CargoEntry e;
    e.type = type;
    e.quantity = quantity;
    return e;
}

TEST(GameFlowRules, RequirementTypes) {
    Session s;
    s.flags[5] = 1;
    Session plot = s;
    plot.plot_code = "s1md2";
    plot.plot = savegame::PlotMission{"s1md2", 2};
    const struct {
        const char* name;
        Session* session;
        Requirement r;
        std::optional<bool> answer;
    } kCases[] = {
        {"flag 5 clear?", &s, {0, 5}, false},
        {"flag 6 clear?", &s, {0, 6}, true},
        {"flag 5 set?", &s, {1, 5}, true},
        {"flag past the list clear", &s, {0, 200}, true},
        {"flag past the list set", &s, {1, 200}, false},
        {"plot active, none active", &s, {2, 0}, false},
        {"plot not active, none active", &s, {3, 0}, true},
        {"plot active", &plot, {2, 2}, true},
        {"other plot", &plot, {2, 0}, false},
        {"empty table name", &plot, {2, 1}, false},
        {"empty table name negated", &plot, {3, 1}, true},
        {"table index past the end", &plot, {2, 9}, false},
        {"table index past the end negated", &plot, {3, 9}, true},
        {"plot bit 1 set", &plot, {4, 0}, true},
        {"plot bit 1 clear", &plot, {5, 0}, false},
        {"no plot: bit test", &s, {4, 0}, false},
        {"no plot: bit clear test", &s, {5, 0}, true},
        {"no plot: cargo met", &s, {6, 0}, false},
        {"no plot: cargo not met", &s, {7, 0}, true},
        {"group", &s, {8, 2}, std::nullopt},
        {"unknown", &s, {9, 0}, std::nullopt},
        {"unknown high", &s, {255, 0}, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(evaluate_requirement(c.r, 0, c.session->refs()), c.answer);
    }
}

TEST(GameFlowRules, PlotCargoTestIsCachedInTheFlagByte) {
    const mission::CargoInfo wanted{12, 7, 12};
    const std::vector<savegame::CargoEntry> hold{stack(7, 5), stack(3, 50), stack(7, 7)};

    savegame::PlotMission off{"m", 0xF0};
    EXPECT_FALSE(plot_cargo_requirement_met_cached(off, &wanted, 12, hold));
    EXPECT_EQ(off.flags, 0xF0);

    savegame::PlotMission wrong_base{"m", 1};
    EXPECT_FALSE(plot_cargo_requirement_met_cached(wrong_base, &wanted, 11, hold));
    EXPECT_EQ(wrong_base.flags, 1 | 4);
    EXPECT_FALSE(plot_cargo_requirement_met_cached(wrong_base, &wanted, 12, hold));  // the cache answers

    savegame::PlotMission right{"m", 1 | 8};  // a stale verdict bit without the cached bit
    EXPECT_TRUE(plot_cargo_requirement_met_cached(right, &wanted, 12, hold));
    EXPECT_EQ(right.flags, 1 | 4 | 8);

    savegame::PlotMission short_of{"m", 1 | 8};
    const std::vector<savegame::CargoEntry> little{stack(7, 11)};
    EXPECT_FALSE(plot_cargo_requirement_met_cached(short_of, &wanted, 12, little));
    EXPECT_EQ(short_of.flags, 1 | 4);

    savegame::PlotMission no_record{"m", 1};
    EXPECT_TRUE(plot_cargo_requirement_met_cached(no_record, nullptr, 3, {}));
    EXPECT_EQ(no_record.flags, 1 | 4 | 8);

    // Types 6 and 7 go through the same cache; with bit 0 clear the byte stays as it was.
    Session s;
    s.plot = savegame::PlotMission{"m", 0};
    s.plot_cargo = wanted;
    EXPECT_EQ(evaluate_requirement({6, 0}, 12, s.refs()), false);
    EXPECT_EQ(evaluate_requirement({7, 0}, 12, s.refs()), true);
    EXPECT_EQ(s.plot->flags, 0);
    s.plot->flags = 1;
    s.cargo = hold;
    EXPECT_EQ(evaluate_requirement({6, 0}, 12, s.refs()), true);
    EXPECT_EQ(evaluate_requirement({7, 0}, 12, s.refs()), false);
    EXPECT_EQ(s.plot->flags, 1 | 4 | 8);
}

TEST(GameFlowRules, CargoRequirementWithoutCache) {
    const mission::CargoInfo wanted{4, 9, 12};
    const struct {
        const char* name;
        const mission::CargoInfo* record;
        std::uint8_t base;
        std::vector<savegame::CargoEntry> hold;
        bool met;
    } kCases[] = {
        {"no record", nullptr, 0, {}, true},
        {"other base", &wanted, 5, {stack(9, 20)}, false},
        {"empty hold", &wanted, 4, {}, false},
        {"two stacks make it", &wanted, 4, {stack(9, 5), stack(9, 7)}, true},
        {"other commodity", &wanted, 4, {stack(8, 12)}, false},
        {"one short", &wanted, 4, {stack(9, 11)}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cargo_requirement_met(c.record, c.base, c.hold), c.met);
    }
}

TEST(GameFlowRules, RegionsEnabledByTheirRules) {
    // Base 0, scene 1: sprite 2 has a rule with an any-of group; sprite 3 has two records, one
    // failing and one unconditional; sprite 4 a rule whose group members are all of unknown type;
    // sprite 5 only a failing rule.
    const GameFlow flow = parse_gameflow(fixtures::write_gameflow({gameflow_base(
        0, 0, std::nullopt,
        {gameflow_scene(1, {gameflow_sprite(2, Bytes{8, 2, 1, 5, 1, 6, 0, 9}),
                            gameflow_sprite(3, Bytes{1, 7}), gameflow_sprite(3),
                            gameflow_sprite(4, Bytes{8, 2, 9, 1, 10, 1, 0, 9}),
                            gameflow_sprite(5, Bytes{1, 7}),
                            gameflow_sprite(6, Bytes{8, 0, 1, 5}),
                            gameflow_sprite(7, Bytes{0, 9, 8, 5, 1, 6})})})}));
    const struct {
        const char* name;
        std::vector<std::uint8_t> set_flags;
        std::uint8_t sprite;
        bool enabled;
    } kCases[] = {
        {"group all false", {}, 2, false},
        {"group member true", {6}, 2, true},
        {"group true but after it false", {5, 9}, 2, false},
        {"one unconditional record", {}, 3, true},
        {"unknown members pass over", {}, 4, true},
        {"failing rule", {}, 5, false},
        {"passing rule", {7}, 5, true},
        {"empty group ignored", {5}, 6, true},
        {"empty group, then false", {}, 6, false},
        {"group cut at the end", {6}, 7, true},
        {"group cut at the end, false", {}, 7, false},
        {"no tags", {}, 99, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Session s;
        for (const auto f : c.set_flags) s.flags[f] = 1;
        EXPECT_EQ(region_enabled(flow, 0, 1, c.sprite, s.refs()), c.enabled);
    }
    Session s;
    EXPECT_TRUE(sprite_visible(flow, 0, 2, 2, s.refs()));  // a scene without records shows all
    EXPECT_FALSE(region_enabled(flow, 0, 2, 2, s.refs()));
    EXPECT_FALSE(sprite_visible(flow, 0, 1, 5, s.refs()));
    EXPECT_TRUE(sprite_visible(flow, 0, 1, 3, s.refs()));
    EXPECT_TRUE(sprite_visible(GameFlow{}, 0, 1, 5, s.refs()));
}

TEST(GameFlowRules, MusicSlots) {
    const struct {
        std::uint8_t tune;
        std::optional<std::int32_t> slot;
    } kTunes[] = {{0, 0}, {99, 99}, {100, 11}, {254, 165}, {255, std::nullopt}};
    for (const auto& c : kTunes) {
        SCOPED_TRACE(c.tune);
        EXPECT_EQ(basetune_slot_for_tune(c.tune), c.slot);
    }
    const GameFlow flow = parse_gameflow(fixtures::write_gameflow(
        {gameflow_base(1, 101, std::nullopt, {}), gameflow_base(1, 255, std::nullopt, {})}));
    EXPECT_EQ(base_entry_music_slot(flow, 0, std::nullopt), 12);
    EXPECT_EQ(base_entry_music_slot(flow, 0, std::uint8_t{255}), 12);
    EXPECT_EQ(base_entry_music_slot(flow, 0, std::uint8_t{5}), 5);
    EXPECT_EQ(base_entry_music_slot(flow, 1, std::nullopt), std::nullopt);
    EXPECT_EQ(base_entry_music_slot(flow, 2, std::nullopt), std::nullopt);
    EXPECT_EQ(base_entry_music_slot(flow, 2, std::uint8_t{100}), 11);
}

}  // namespace
}  // namespace voidhaul::gameflow
