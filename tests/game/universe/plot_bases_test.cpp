#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/gameflow_writer.h"
#include "game/universe/plot_archive_fixtures.h"
#include "game/universe/plot_bases.h"

namespace voidhaul::game {
namespace {

using universe::PlotBase;
using Missions = std::vector<std::pair<std::string, mission::Mission>>;

constexpr const char* kConversation = "a story conversation there (GAMEFLOW.IFF)";
constexpr const char* kEntry = "its entry script moves the plot (GAMEFLOW.IFF)";

mission::Mission mission_of(std::optional<std::uint8_t> cargo, std::vector<std::uint8_t> d1 = {},
                            std::vector<mission::ProgObjective> other = {}) {
    mission::Mission m;
    if (cargo) m.cargo = mission::CargoInfo{*cargo, 0, 0};
    for (const std::uint8_t base : d1) m.objectives.push_back({0xD1, base});
    for (const auto& o : other) m.objectives.push_back(o);
    return m;
}

gameflow::BaseInfo base_info(std::uint8_t base, std::vector<std::uint8_t> effect) {
    gameflow::BaseInfo info;
    info.base = base;
    info.effect = std::move(effect);
    return info;
}

gameflow::SpriteRule rule(std::uint8_t base, bool requirements) {
    gameflow::SpriteRule r;
    r.base = base;
    if (requirements) r.requirements = {{1, 2}};
    return r;
}

TEST(PlotBasesFrom, ReasonsPerBase) {
    gameflow::GameFlow flow;
    flow.sprite_rules = {rule(9, true), rule(9, true), rule(4, false)};
    flow.bases = {
        base_info(9, {'$', 1, '*', 2}),   // two plot effects: one sentence
        base_info(3, {1, '$', 2, '*'}),   // '$' and '*' at odd positions are values
        base_info(6, {1, 2, '$'}),        // a last byte alone is no pair
        base_info(7, {'*', 0}),
    };
    const struct {
        const char* name;
        Missions missions;
        const gameflow::GameFlow* flow;
        std::vector<PlotBase> expected;
    } kCases[] = {
        {"two missions at one base", {{"PLOT1A", mission_of(12)}, {"PLOT2B", mission_of(std::nullopt, {12})}}, nullptr,
         {{12, "the plot mission PLOT1A delivers there; the plot mission PLOT2B delivers there"}}},
        {"cargo and objective name one base", {{"PLOT1A", mission_of(12, {12, 12})}}, nullptr,
         {{12, "the plot mission PLOT1A delivers there"}}},
        {"other objective codes are no delivery", {{"PLOT1A", mission_of(std::nullopt, {}, {{0xD2, 5}})}}, nullptr, {}},
        {"sorted by code", {{"PLOT1A", mission_of(40, {2})}, {"PLOT2B", mission_of(7)}}, nullptr,
         {{2, "the plot mission PLOT1A delivers there"},
          {7, "the plot mission PLOT2B delivers there"},
          {40, "the plot mission PLOT1A delivers there"}}},
        {"flow only", {}, &flow,
         {{7, kEntry}, {9, std::string(kConversation) + "; " + kEntry}}},
        {"missions and flow", {{"PLOT1A", mission_of(9)}}, &flow,
         {{7, kEntry}, {9, std::string("the plot mission PLOT1A delivers there; ") + kConversation + "; " + kEntry}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plot_bases_from(c.missions, c.flow), c.expected);
    }
}

std::vector<std::uint8_t> mission_bytes(std::optional<std::uint8_t> cargo, std::vector<std::uint8_t> d1 = {}) {
    return fixtures::write_mission(test::plot_mission(cargo, d1));
}

TEST(PlotBases, FromTheArchive) {
    fixtures::TreWriter writer;
    writer.add("..\\..\\DATA\\PLOTMSNS.IFF", test::plot_table({"plot1a", "missing", "broken", "Plot2b"}))
        .add("..\\..\\DATA\\MISSIONS\\PLOT1A.IFF", mission_bytes(20, {21}))
        .add("..\\..\\DATA\\MISSIONS\\BROKEN.IFF", "not a mission")
        .add("..\\..\\DATA\\MISSIONS\\plot2b.iff", mission_bytes(20))
        .add("..\\..\\DATA\\GAMEFLOW.IFF",
             fixtures::write_gameflow({fixtures::gameflow_base(1, std::nullopt, std::vector<std::uint8_t>{'$', 0}, {})}));
    const test::TestArchive archive = test::read_archive(writer);
    EXPECT_EQ(plot_bases(archive.entries, archive.image),
              (std::vector<PlotBase>{
                  {0, kEntry},
                  {20, "the plot mission PLOT1A delivers there; the plot mission PLOT2B delivers there"},
                  {21, "the plot mission PLOT1A delivers there"},
              }));
}

TEST(PlotBases, AbsentMembers) {
    const struct {
        const char* name;
        bool table;
        bool flow;
        std::vector<PlotBase> expected;
    } kCases[] = {
        {"no GAMEFLOW.IFF", true, false, {{20, "the plot mission PLOT1A delivers there"}}},
        {"no PLOTMSNS.IFF", false, true, {{0, kEntry}}},
        {"neither", false, false, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fixtures::TreWriter writer;
        writer.add("DATA\\MISSIONS\\PLOT1A.IFF", mission_bytes(20));
        if (c.table) writer.add("PLOTMSNS.IFF", test::plot_table({"PLOT1A"}));
        if (c.flow) {
            writer.add("GAMEFLOW.IFF",
                       fixtures::write_gameflow({fixtures::gameflow_base(1, std::nullopt, std::vector<std::uint8_t>{'*', 0}, {})}));
        }
        const test::TestArchive archive = test::read_archive(writer);
        EXPECT_EQ(plot_bases(archive.entries, archive.image), c.expected);
    }
}

// A packed member that lies outside the archive image: tre::extract raises, and the plot-base
// reader lets it through to its caller.
TEST(PlotBases, DamagedMemberRaises) {
    fixtures::TreWriter writer;
    writer.add("PLOTMSNS.IFF", test::plot_table({"PLOT1A"})).add("DATA\\MISSIONS\\PLOT1A.IFF", mission_bytes(20));
    test::TestArchive archive = test::read_archive(writer);
    for (const std::string member : {"PLOTMSNS.IFF", "DATA\\MISSIONS\\PLOT1A.IFF"}) {
        SCOPED_TRACE(member);
        std::vector<tre::Entry> entries = archive.entries;
        for (tre::Entry& e : entries) {
            if (e.path == member) e.offset = static_cast<std::uint32_t>(archive.image.size());
        }
        EXPECT_THROW(plot_bases(entries, archive.image), std::out_of_range);
    }
}

}  // namespace
}  // namespace voidhaul::game
