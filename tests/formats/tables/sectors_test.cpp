#include "formats/tables/sectors.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/sectors_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace voidhaul::sectors {
namespace {

using fixtures::BaseSpec;
using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::JumpSpec;
using fixtures::ScenSpec;
using fixtures::SphereSpec;
using fixtures::WandSpec;
using fixtures::write_sectors;

std::vector<System> parse_one(std::vector<IffNode> children) {
    return iter_systems(write_sectors({iff_form("SYST", std::move(children))}));
}

TEST(SectorsFile, ReadsEveryRecordKindOfASystem) {
    const Bytes file = write_sectors({
        iff_form("SYST", {iff_chunk("LABL", fixtures::bytes_of(std::string("Kessane\0junk", 12))),
                          iff_chunk("RACE", Bytes{3, 7, 9}),
                          iff_chunk("SPHR", fixtures::concat({fixtures::sphr_bytes({0, 0, 100, -200, 300, 5000, 1, 12, 1}),
                                                               fixtures::sphr_bytes({10, 0, 0, 0, 0, 9000})})),
                          iff_chunk("JUMP", fixtures::jump_bytes({2, 0, 1, 77})),
                          iff_chunk("OJMP", fixtures::jump_bytes({3, 0, 2, 0})),
                          iff_chunk("SUNS", fixtures::suns_bytes("sun_b", 1, -2, 3, 44)),
                          iff_chunk("BASE", fixtures::base_bytes({"Dock", 12, -1, 2, -3, true, 5})),
                          iff_chunk("SCEN", fixtures::scen_bytes({1, 0x0002, 4, 5, 6, {9, 10}})),
                          iff_chunk("WAND", fixtures::wand_bytes({30, 9, "Var", "Class", 1, 2, 0, 10, 20, -30, 3,
                                                                  {1, 2, 3, -1}})),
                          iff_chunk("CAST", fixtures::concat({ByteWriter().fixed_str("PILOTA", 8).take(),
                                                               ByteWriter().fixed_str("PILOTB12", 8).take()})),
                          iff_chunk("FLAG", Bytes{1, 2, 3}),
                          iff_chunk("PROG", Bytes{4, 5})}),
    });
    const auto systems = iter_systems(file);
    ASSERT_EQ(systems.size(), 1u);
    const System& s = systems[0];
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(s.label, "Kessane");
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(display_name(s), "Kessane");
    EXPECT_EQ(s.race, (std::array<std::uint8_t, 2>{3, 7}));
    ASSERT_EQ(s.spheres.size(), 2u);
    EXPECT_EQ(s.spheres[0], (SphrRecord{0, 0, 100, -200, 300, 5000, 1, 12, 1}));
    EXPECT_EQ(s.spheres[1], (SphrRecord{10, 0, 0, 0, 0, 9000, 0, 0, 255}));
    ASSERT_EQ(s.jumps.size(), 1u);
    EXPECT_EQ(s.jumps[0], (JumpRecord{77, 0, 1, 2}));
    ASSERT_EQ(s.optional_jumps.size(), 1u);
    EXPECT_EQ(s.optional_jumps[0], (JumpRecord{0, 0, 2, 3}));
    ASSERT_EQ(s.suns.size(), 1u);
    EXPECT_EQ(s.suns[0], (SunsRecord{"sun_b", 1, -2, 3, 44}));
    ASSERT_EQ(s.bases.size(), 1u);
    EXPECT_EQ(s.bases[0], (BaseRecord{"Dock", -1, 2, -3, 5, 12, true}));
    ASSERT_EQ(s.scenes.size(), 1u);
    EXPECT_TRUE(s.scenes[0].enabled);
    EXPECT_EQ(s.scenes[0].nav_key, 2);
    EXPECT_EQ(s.scenes[0].activate_section, 4);
    EXPECT_EQ(s.scenes[0].deactivate_section, 6);
    EXPECT_EQ(s.scenes[0].header, (std::array<std::int16_t, 4>{2, 4, 5, 6}));
    EXPECT_EQ(s.scenes[0].members, (std::vector<std::uint16_t>{9, 10}));
    ASSERT_EQ(s.wanders.size(), 1u);
    const WandRecord& w = s.wanders[0];
    EXPECT_EQ(w.threshold, 30);
    EXPECT_EQ(w.id, 9);
    EXPECT_EQ(w.variant, "Var");
    EXPECT_EQ(w.ship_class, "Class");
    EXPECT_EQ(w.cast_index, 1);
    EXPECT_EQ(w.sphere, 2);
    EXPECT_EQ(w.system, 0);
    EXPECT_EQ(w.x, 10);
    EXPECT_EQ(w.y, 20);
    EXPECT_EQ(w.z, -30);
    EXPECT_EQ(w.formation, 3);
    EXPECT_EQ(w.prog_sections, (std::array<std::int16_t, 4>{1, 2, 3, -1}));
    EXPECT_EQ(w.group, 0);
    EXPECT_EQ(w.skip, 0);
    EXPECT_TRUE(w.comm_text.empty());
    EXPECT_EQ(s.cast, (std::vector<std::string>{"PILOTA", "PILOTB12"}));
    EXPECT_EQ(s.flags, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(s.prog, (std::vector<std::uint8_t>{4, 5}));
}

TEST(SectorsFile, TopLevelFailuresThrowTheirMessages) {
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } kCases[] = {
        {"empty file", {}, "SECTORS.IFF: no top-level FORM"},
        {"plain chunk first", fixtures::write_iff(iff_chunk("TABL", Bytes{0, 0, 0, 0})),
         "SECTORS.IFF: no top-level FORM"},
        {"no TABL", fixtures::write_iff(iff_form("SECT", {iff_chunk("INFO", Bytes{1})})),
         "SECTORS.IFF: no TABL chunk found"},
        {"TABL only nested", fixtures::write_iff(iff_form("SECT", {iff_form("X   ", {iff_chunk("TABL", Bytes(4))})})),
         "SECTORS.IFF: no TABL chunk found"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        try {
            iter_systems(c.file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(SectorsFile, TableSizeGivesTheSystemCount) {
    const struct {
        std::size_t table_bytes;
        std::size_t systems;
    } kCases[] = {{0, 0}, {3, 0}, {4, 1}, {5, 1}, {8, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.table_bytes);
        const Bytes file = fixtures::write_iff(iff_form("SECT", {iff_chunk("TABL", Bytes(c.table_bytes, 0xFF))}));
        const auto systems = iter_systems(file);
        ASSERT_EQ(systems.size(), c.systems);
        for (std::size_t i = 0; i < systems.size(); ++i) {
            EXPECT_EQ(systems[i].index, static_cast<std::int32_t>(i));
            EXPECT_EQ(systems[i], (System{static_cast<std::int32_t>(i)}));
        }
    }
}

TEST(SectorsFile, EntriesPastTheEndOrReversedGiveDefaults) {
    // Entry 0 lies past the file; entry 1 lies after entry 2 (a reversed range); entry 2 is good.
    const IffNode good = iff_form("SYST", {iff_chunk("LABL", "Good"), iff_chunk("RACE", Bytes{1, 2})});
    const std::uint32_t good_at = 12 + 8 + 12 + 8;
    const Bytes file = fixtures::write_sectors_table({0xFFFFFFF0u, good_at + 4, good_at}, {good});
    const auto systems = iter_systems(file);
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_EQ(systems[0], (System{0}));
    EXPECT_EQ(systems[0].race, (std::array<std::uint8_t, 2>{255, 255}));
    EXPECT_EQ(systems[1], (System{1}));
    EXPECT_EQ(systems[2].label, "Good");
    EXPECT_EQ(systems[2].race, (std::array<std::uint8_t, 2>{1, 2}));
}

TEST(SectorsFile, SystemsDoNotReadIntoTheirNeighbours) {
    const Bytes file = write_sectors({
        iff_form("SYST", {iff_chunk("LABL", "One")}),
        iff_form("SYST", {iff_chunk("LABL", "Two"), iff_chunk("SPHR", fixtures::sphr_bytes({1}))}),
    });
    const auto systems = iter_systems(file);
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[0].label, "One");
    EXPECT_TRUE(systems[0].spheres.empty());
    EXPECT_EQ(systems[1].label, "Two");
    EXPECT_EQ(systems[1].spheres.size(), 1u);
}

TEST(SectorsFile, ARangeIsReadForOneSystemOnly) {
    // 101 entries alternate between the start and the end of one system holding ten optional
    // jumps: every even entry names the same range, which is read once, not 51 times.
    constexpr std::uint32_t kEntries = 101;
    const IffNode system = iff_form("SYST", {iff_chunk("OJMP", Bytes(10 * 46, 0))});
    const std::uint32_t at = 12 + 8 + 4 * kEntries + 8;
    const std::uint32_t end = at + static_cast<std::uint32_t>(fixtures::write_iff(system).size()) - 8;
    std::vector<std::uint32_t> table;
    for (std::uint32_t i = 0; i < kEntries; ++i) table.push_back(i % 2 == 0 ? at : end);
    const auto systems = iter_systems(fixtures::write_sectors_table(table, {system}));
    ASSERT_EQ(systems.size(), kEntries);
    EXPECT_EQ(systems[0].optional_jumps.size(), 10u);
    std::size_t jumps = 0;
    for (const auto& s : systems) jumps += s.optional_jumps.size();
    EXPECT_EQ(jumps, 10u);
    EXPECT_EQ(systems[100], (System{100}));
}

TEST(SectorsFile, ChunkSizesDecideTheRecordCounts) {
    const struct {
        const char* tag;
        std::size_t bytes;
        std::size_t records;
    } kCases[] = {
        {"SPHR", 38, 2}, {"SPHR", 18, 0}, {"JUMP", 91, 1}, {"JUMP", 45, 0}, {"OJMP", 92, 2},
        {"SUNS", 15, 0}, {"SUNS", 16, 1}, {"SUNS", 32, 1}, {"BASE", 46, 1}, {"WAND", 137, 2},
        {"SCEN", 8, 0},  {"SCEN", 9, 1},  {"CAST", 17, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.bytes));
        const auto systems = parse_one({iff_chunk(c.tag, Bytes(c.bytes, 1))});
        ASSERT_EQ(systems.size(), 1u);
        const System& s = systems[0];
        const std::string tag = c.tag;
        const std::size_t got = tag == "SPHR"   ? s.spheres.size()
                                : tag == "JUMP" ? s.jumps.size()
                                : tag == "OJMP" ? s.optional_jumps.size()
                                : tag == "SUNS" ? s.suns.size()
                                : tag == "BASE" ? s.bases.size()
                                : tag == "WAND" ? s.wanders.size()
                                : tag == "SCEN" ? s.scenes.size()
                                                : s.cast.size();
        EXPECT_EQ(got, c.records);
    }
}

TEST(SectorsFile, SceneMembersAreWholeWordsAfterTheHeader) {
    const struct {
        std::size_t bytes;
        std::vector<std::uint16_t> members;
    } kCases[] = {{9, {}}, {10, {}}, {11, {0x0B0A}}, {12, {0x0B0A}}, {13, {0x0B0A, 0x0D0C}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.bytes);
        Bytes data(c.bytes);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i + 1);
        const auto systems = parse_one({iff_chunk("SCEN", data)});
        ASSERT_EQ(systems[0].scenes.size(), 1u);
        EXPECT_EQ(systems[0].scenes[0].members, c.members);
    }
}

TEST(SectorsFile, CoordinatesDropTheirLowByteArithmetically) {
    const struct {
        Bytes stored;
        std::int32_t world;
    } kCases[] = {
        {{0x00, 0x01, 0x00, 0x00}, 1},  {{0x00, 0x00, 0x01, 0x00}, 256}, {{0x80, 0xFF, 0xFF, 0xFF}, -1},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1}, {{0xFF, 0x00, 0x00, 0x00}, 0},   {{0x00, 0x00, 0x00, 0x80}, -8388608},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.world);
        Bytes sphr = fixtures::sphr_bytes({});
        std::copy(c.stored.begin(), c.stored.end(), sphr.begin() + 6);  // y
        Bytes base = fixtures::base_bytes({});
        std::copy(c.stored.begin(), c.stored.end(), base.begin() + 30);  // z
        Bytes wand = fixtures::wand_bytes({});
        std::copy(c.stored.begin(), c.stored.end(), wand.begin() + 23);  // x
        const auto systems =
            parse_one({iff_chunk("SPHR", sphr), iff_chunk("BASE", base), iff_chunk("WAND", wand)});
        EXPECT_EQ(systems[0].spheres.at(0).y, c.world);
        EXPECT_EQ(systems[0].bases.at(0).z, c.world);
        EXPECT_EQ(systems[0].wanders.at(0).x, c.world);
    }
}

TEST(SectorsFile, LabelSearchStopsAtTheFirstLabelOfALevel) {
    const struct {
        const char* name;
        std::vector<IffNode> children;
        const char* label;
    } kCases[] = {
        {"none", {iff_chunk("INFO", "x")}, ""},
        {"top empty wins over nested", {iff_chunk("LABL", Bytes{}), iff_form("INNR", {iff_chunk("LABL", "Deep")})}, ""},
        {"nested empty lets the search go on",
         {iff_form("INNR", {iff_chunk("LABL", Bytes{0}), iff_chunk("LABL", "Hidden")}), iff_chunk("LABL", "After")},
         "After"},
        {"nested found first", {iff_form("INNR", {iff_chunk("LABL", "Deep")}), iff_chunk("LABL", "Top")}, "Deep"},
        {"no terminator", {iff_chunk("LABL", "Vowfire")}, "Vowfire"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_one(c.children)[0].label, c.label);
    }
}

TEST(SectorsFile, RecordsAreFoundDepthFirstInFileOrder) {
    const auto systems = parse_one({
        iff_chunk("SPHR", fixtures::sphr_bytes({1})),
        iff_form("BODY", {iff_chunk("SPHR", fixtures::sphr_bytes({2})),
                          iff_form("MORE", {iff_chunk("SPHR", fixtures::sphr_bytes({3}))}),
                          iff_chunk("FLAG", Bytes{9})}),
        iff_chunk("SPHR", fixtures::sphr_bytes({4})),
        iff_chunk("FLAG", Bytes{8}),
        iff_chunk("RACE", Bytes{5}),
        iff_chunk("RACE", Bytes{6, 7}),
    });
    std::vector<int> numbers;
    for (const auto& s : systems[0].spheres) numbers.push_back(s.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(systems[0].flags, (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(systems[0].race, (std::array<std::uint8_t, 2>{6, 7}));
}

TEST(SectorsFile, NameFieldsKeepEightCharactersAndStopAtZero) {
    Bytes base = fixtures::base_bytes({"ABCDEFGH"});
    const auto systems = parse_one({iff_chunk("BASE", base), iff_chunk("SUNS", fixtures::suns_bytes("sun", 0, 0, 0, 0))});
    EXPECT_EQ(systems[0].bases[0].name, "ABCDEFGH");
    EXPECT_EQ(systems[0].suns[0].body, "sun");
}

TEST(SectorsFile, PlacedIsBitZeroOnly) {
    const auto systems = parse_one({iff_chunk("BASE", fixtures::concat({fixtures::base_bytes({"A", 1, 0, 0, 0, true}),
                                                                         fixtures::base_bytes({"B", 2, 0, 0, 0, false})}))});
    ASSERT_EQ(systems[0].bases.size(), 2u);
    EXPECT_TRUE(systems[0].bases[0].placed);
    EXPECT_FALSE(systems[0].bases[1].placed);
}

TEST(SectorsFile, TruncatedFilesNeverThrowPastTheTable) {
    const Bytes file = write_sectors({
        iff_form("SYST", {iff_chunk("LABL", "One"), iff_chunk("SPHR", fixtures::sphr_bytes({1})),
                          iff_chunk("WAND", fixtures::wand_bytes({}))}),
        iff_form("SYST", {iff_chunk("LABL", "Two"), iff_chunk("JUMP", fixtures::jump_bytes({}))}),
    });
    // Cut after the TABL: every length still parses into two systems with what is left.
    for (std::size_t n = 12 + 8 + 8; n <= file.size(); ++n) {
        SCOPED_TRACE(n);
        const auto systems = iter_systems(fixtures::truncated(file, n));
        EXPECT_EQ(systems.size(), 2u);
    }
}

}  // namespace
}  // namespace voidhaul::sectors
