#include <gtest/gtest.h>

#include <vector>

#include "game/stock_records.h"
#include "game/universe/real_system_encounters.h"

namespace voidhaul::universe {
namespace {

// Sections end at a zero byte on an even offset.
std::vector<std::uint8_t> program(const std::vector<std::vector<std::uint8_t>>& sections) {
    std::vector<std::uint8_t> prog;
    for (const auto& s : sections) {
        prog.insert(prog.end(), s.begin(), s.end());
        prog.push_back(0);
        prog.push_back(0);
    }
    return prog;
}

TEST(RealStockRecords, BucketsCountDistinctThresholdsOfOneSphereAndGroup) {
    sectors::System s = test::stock_system(0, "A");
    s.wanders = {test::wand(1, 2, 40), test::wand(2, 2, 70), test::wand(3, 2, 100), test::wand(4, 2, 70),
                 test::wand(5, 2, 70, 1),  // another roll group
                 test::wand(6, 3, 100)};   // another sphere
    const auto records = real_stock_records(s);
    const int buckets[] = {1, 2, 3, 2, 1, 1};
    const int chances[] = {40, 30, 30, 30, 70, 100};
    ASSERT_EQ(records.size(), 6u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].bucket, buckets[i]);
        EXPECT_EQ(records[i].chance, chances[i]);
    }
}

TEST(RealStockRecords, NavPilotAndSceneGroups) {
    sectors::System s = test::stock_system(0, "A");
    s.spheres = {test::sphere(12, 0, 0, 0, 0, 3), test::sphere(12, 0, 0, 0, 0, 4)};  // two nav points on body 2
    s.cast = {"ace", "rookie"};
    s.wanders = {test::wand(21, 2, 100), test::wand(22, 5, 100)};
    s.wanders[0].cast_index = 1;
    s.wanders[1].cast_index = 2;
    s.wanders[0].formation = 3;
    sectors::ScenRecord a, b;
    a.members = {21, 22};
    b.members = {21};
    s.scenes = {a, b};
    const auto records = real_stock_records(s);
    EXPECT_EQ(records[0].nav, 4);
    EXPECT_EQ(records[1].nav, 0);
    EXPECT_EQ(records[0].pilot, "rookie");
    EXPECT_EQ(records[1].pilot, "");
    EXPECT_EQ(records[0].count, 3);
    EXPECT_EQ(records[0].scene_groups, 2u);
    EXPECT_EQ(records[1].scene_groups, 1u);
}

TEST(RealStockRecords, ScriptClassesAndTexts) {
    sectors::System s = test::stock_system(0, "A");
    s.prog = program({
        {0x94, 0x01},                    // 0: tier 1 on spawn (4 bytes with its end)
        {0x94, 0x03},                    // 1: tier 3
        {0x10, 0x00 + 1, 0xB4, 0x02},    // 2: contraband search
        {0x92, 0x05, 0x9A, 0x01},        // 3: respawn
        {0x11, 0x01, 0x30, 0x01},        // 4: search companion
        {0x11, 0x01, 0x30, 0x02},        // 5: other
    });
    s.wanders = {test::wand(1, 0, 10), test::wand(2, 0, 20), test::wand(3, 0, 30), test::wand(4, 0, 40)};
    s.wanders[0].prog_sections = {0, -1, -1, -1};
    s.wanders[1].prog_sections = {1, -1, -1, -1};
    s.wanders[2].prog_sections = {-1, 2, 3, -1};
    s.wanders[3].prog_sections = {4, 5, 99, -1};
    const auto r = real_stock_records(s);
    EXPECT_EQ(stock_script_text(r[0]), "turns hostile on spawn (on_create)");
    EXPECT_EQ(stock_script_noun(r[0]), "a hostile-on-spawn tier");
    EXPECT_EQ(stock_script_text(r[1]), "sets tier 3 on spawn (on_create)");
    EXPECT_EQ(stock_script_noun(r[1]), "a tier on spawn");
    EXPECT_EQ(stock_script_text(r[2]), "runs the contraband search (on_tick) and respawns when destroyed (on_destroy)");
    EXPECT_EQ(stock_script_noun(r[2]), "the contraband search and a respawn");
    EXPECT_EQ(r[2].tier, 0);
    EXPECT_EQ(r[3].scripts, (std::array<ScriptKind, 3>{ScriptKind::search_companion, ScriptKind::other_script,
                                                        ScriptKind::other_script}));
    EXPECT_EQ(stock_script_noun(r[3]), "a search companion and a script and a script");

    sectors::System plain = test::stock_system(0, "B");
    plain.wanders = {test::wand(1, 0, 10)};
    const auto none = real_stock_records(plain);
    EXPECT_FALSE(none[0].scripted());
    EXPECT_EQ(stock_script_text(none[0]), "");
    EXPECT_TRUE(r[0].scripted());
}

TEST(RealStockRecords, ClassifyEdges) {
    const std::vector<std::uint8_t> prog = program({{}, {0x07}, {0x10, 0x01}});
    std::uint8_t tier = 9;
    EXPECT_EQ(classify_stock_script(prog, -1, &tier), ScriptKind::none);
    EXPECT_EQ(classify_stock_script(prog, 0), ScriptKind::other_script);  // empty body: length 2 ending word only
    EXPECT_EQ(classify_stock_script(prog, 3), ScriptKind::other_script);  // past the last section
    EXPECT_EQ(classify_stock_script({}, 0), ScriptKind::other_script);
    EXPECT_EQ(tier, 9);
}

TEST(RealStockRecords, SquadText) {
    RealStockRecord r;
    r.count = 2;
    r.ship = "tarstype";
    r.ship_class = "abc";
    EXPECT_EQ(stock_record_squad_text(r), "2 TARSTYPE/ABC (no pilot)");
    r.ship = "mod/ship";
    r.pilot = "ace";
    EXPECT_EQ(stock_record_squad_text(r), "2 mod/ship/ABC ace");
}

}  // namespace
}  // namespace voidhaul::universe
