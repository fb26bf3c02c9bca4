#include "formats/scenes/director_script.h"

#include "formats/archive/pak.h"

#include "fixtures/director_script_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/pak_writer.h"
#include "fixtures/tre_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace voidhaul::directorscript {
namespace {

using fixtures::bfor_command;
using fixtures::Bytes;
using fixtures::concat;
using fixtures::fild_record;
using fixtures::fild_text;
using fixtures::fild_value;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::spri_record;
using fixtures::write_director_script;

BforRecord command(std::int32_t c) {
    BforRecord r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = c + static_cast<std::int32_t>(i);
    return r;
}

std::vector<std::int32_t> commands(const std::vector<BforRecord>& records) {
    std::vector<std::int32_t> out;
    for (const BforRecord& r : records) out.push_back(r[0]);
    return out;
}

TEST(DirectorScript, ReadsAWholeScript) {
    const Bytes file = write_director_script({
        iff_chunk("CLRC", Bytes{3, 0}),
        iff_chunk("SPED", Bytes{0x10, 0x01}),
        iff_chunk("FILE", fixtures::file_table_bytes({{1, "..\\SOUND\\HELLO.VOC"}, {2, "PICS.PAK"}})),
        iff_chunk("FILD", concat({fild_value(10, 2, 5, 7), fild_text(11, 0, 0, "caption")})),
        iff_chunk("SPRI", spri_record(1, 10, -1, 0, {4, 5, 6})),
        iff_form("ACTS", {iff_chunk("BFOR", concat({bfor_command(100), bfor_command(200)})),
                          iff_chunk("AFTR", bfor_command(300)),
                          iff_form("SCEN", {iff_chunk("FILD", fild_value(20, 1, 0, 9)),
                                            iff_form("FRAM", {iff_chunk("BFOR", bfor_command(400)),
                                                              iff_chunk("FILD", fild_value(30, 1, 0, 1))})})}),
    });
    const DirectorFile f = parse_director_file("intro", file);
    EXPECT_EQ(f.name, "intro");
    EXPECT_EQ(f.clrc, 3);
    EXPECT_EQ(f.sped, 0x110);
    EXPECT_EQ(f.files, (std::vector<FileTableEntry>{{1, "..\\SOUND\\HELLO.VOC"}, {2, "PICS.PAK"}}));
    EXPECT_EQ(f.top.fild_records, (std::vector<FildRecord>{{10, 2, 5, 2, 7, ""}, {11, 0, 0, 1, -1, "caption"}}));
    EXPECT_EQ(f.top.primaries, (std::vector<FildPrimary>{{10, 2, 5, 2, 7}}));
    EXPECT_EQ(f.top.sprites, (std::vector<SpriRecord>{{1, 10, -1, 0, {4, 5, 6}}}));
    EXPECT_TRUE(f.top.name.empty());

    ASSERT_EQ(f.scopes.size(), 2u);
    const Scope& act = f.scopes[0];
    EXPECT_EQ(act.name.rfind("/ACTS@", 0), 0u);
    EXPECT_EQ(commands(act.bfor), (std::vector<std::int32_t>{100, 200}));
    EXPECT_EQ(act.bfor[1], command(200));
    EXPECT_EQ(commands(act.aftr), (std::vector<std::int32_t>{300}));
    const Scope& scene = f.scopes[1];
    EXPECT_EQ(scene.name.rfind(act.name + "/SCEN@", 0), 0u);
    ASSERT_EQ(scene.frames.size(), 1u);
    EXPECT_EQ(scene.frames[0].name.rfind(scene.name + "/FRAM@", 0), 0u);
    EXPECT_EQ(commands(scene.all_bfor), (std::vector<std::int32_t>{400}));
    EXPECT_EQ(scene.primaries, (std::vector<FildPrimary>{{20, 1, 0, 2, 9}}));

    ASSERT_NE(find_fild(f, 30), nullptr);
    EXPECT_EQ(find_fild(f, 30)->value, 1);
    EXPECT_EQ(find_fild(f, 99), nullptr);
    ASSERT_NE(find_file_entry(f, 2), nullptr);
    EXPECT_EQ(find_file_entry(f, 2)->name, "PICS.PAK");
    EXPECT_EQ(find_file_entry(f, 3), nullptr);
}

TEST(DirectorScript, ScopeAndFrameNamesCarryTheirOffsets) {
    // MOVI's children start at 12: ACTS at 12 (children at 24), SCEN at 24 (children at 36),
    // FRAM at 36 (children at 48).
    const Bytes file = write_director_script({iff_form("ACTS", {iff_form("SCEN", {iff_form("FRAM", {})})})});
    const DirectorFile f = parse_director_file("x", file);
    ASSERT_EQ(f.scopes.size(), 2u);
    EXPECT_EQ(f.scopes[0].name, "/ACTS@24");
    EXPECT_EQ(f.scopes[1].name, "/ACTS@24/SCEN@36");
    ASSERT_EQ(f.scopes[1].frames.size(), 1u);
    EXPECT_EQ(f.scopes[1].frames[0].name, "/ACTS@24/SCEN@36/FRAM@48");
    EXPECT_TRUE(f.scopes[0].frames.empty());  // an ACTS keeps no frames

    // A FRAM directly in an ACTS is no frame, and scopes inside a FRAM are not searched.
    const DirectorFile g = parse_director_file(
        "x", write_director_script({iff_form("ACTS", {iff_form("FRAM", {iff_form("SCEN", {})})}),
                                    iff_form("SCEN", {iff_form("FRAM", {iff_form("SCEN", {})})})}));
    ASSERT_EQ(g.scopes.size(), 2u);
    EXPECT_TRUE(g.scopes[0].frames.empty());
    EXPECT_TRUE(g.scopes[0].bfor_groups.empty());
    EXPECT_EQ(g.scopes[1].frames.size(), 1u);
}

TEST(DirectorScript, BforGroupsFollowTheFileOrder) {
    const DirectorFile f = parse_director_file(
        "x", write_director_script({iff_form("SCEN", {iff_chunk("BFOR", bfor_command(1)), iff_form("FRAM", {}),
                                                      iff_chunk("BFOR", concat({bfor_command(2), bfor_command(3)})),
                                                      iff_form("FRAM", {iff_chunk("BFOR", bfor_command(4))})})}));
    ASSERT_EQ(f.scopes.size(), 1u);
    const Scope& s = f.scopes[0];
    ASSERT_EQ(s.bfor_groups.size(), 4u);
    EXPECT_EQ(commands(s.bfor_groups[0]), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(s.bfor_groups[1].empty());
    EXPECT_EQ(commands(s.bfor_groups[2]), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(commands(s.bfor_groups[3]), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(commands(s.bfor), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(commands(s.all_bfor), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST(DirectorScript, HeaderChunksAndTheLeadingForm) {
    const struct {
        const char* name;
        Bytes file;
        std::int32_t sped;
        std::int32_t clrc;
    } cases[] = {
        {"second SPED wins", write_director_script({iff_chunk("SPED", Bytes{1, 0}), iff_chunk("SPED", Bytes{2, 0})}), 2, 0},
        {"SPED of 1 byte", write_director_script({iff_chunk("SPED", Bytes{9})}), 0, 0},
        {"CLRC of 3 bytes", write_director_script({iff_chunk("CLRC", Bytes{0xFF, 0xFF, 1})}), 0, 0xFFFF},
        {"plain chunk first",
         concat({fixtures::write_iff(iff_chunk("NOTE", "x")), write_director_script({iff_chunk("SPED", Bytes{2, 0})})}),
         0, 0},
        {"another form", fixtures::write_iff(iff_form("MOVX", {iff_chunk("SPED", Bytes{2, 0})})), 0, 0},
        {"empty file", Bytes{}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DirectorFile f = parse_director_file("name", c.file);
        EXPECT_EQ(f.name, "name");
        EXPECT_EQ(f.sped, c.sped);
        EXPECT_EQ(f.clrc, c.clrc);
    }
    const DirectorFile empty = parse_director_file(
        "n", concat({fixtures::write_iff(iff_chunk("NOTE", "x")), write_director_script({iff_form("SCEN", {})})}));
    EXPECT_TRUE(empty.scopes.empty());
}

TEST(DirectorScript, FileTableDecoding) {
    const struct {
        const char* name;
        Bytes payload;
        std::vector<FileTableEntry> want;
    } cases[] = {
        {"last name without NUL", Bytes{1, 0, 'A', 'B', 0, 2, 0, 'C'}, {{1, "AB"}, {2, "C"}}},
        {"one byte", Bytes{1}, {}},
        {"id without name", Bytes{7, 0}, {{7, ""}}},
        {"a lone byte after a name", Bytes{1, 0, 'A', 0, 9}, {{1, "A"}}},
        {"high ids stay positive", Bytes{0xFF, 0xFF, 'Z', 0}, {{65535, "Z"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_director_file("x", write_director_script({iff_chunk("FILE", c.payload)})).files, c.want);
    }
}

TEST(DirectorScript, FildDecoding) {
    const struct {
        const char* name;
        Bytes payload;
        std::vector<FildRecord> want;
        std::size_t primaries;
    } cases[] = {
        {"kind 3 has no payload", concat({fild_record(1, 2, 3, 3), fild_value(4, 0, 0, 5)}),
         {{1, 2, 3, 3, -1, ""}, {4, 0, 0, 2, 5, ""}}, 1},
        {"kind-2 value past the chunk", concat({fild_text(1, 0, 0, "a"), fild_record(2, 0, 0, 2, Bytes{7})}),
         {{1, 0, 0, 1, -1, "a"}}, 0},
        {"text to the chunk's end", fild_record(1, 0, 0, 1, Bytes{'h', 'i'}), {{1, 0, 0, 1, -1, "hi"}}, 0},
        {"a short tail is dropped", concat({fild_record(1, 0, 0, 0), Bytes(7, 1)}), {{1, 0, 0, 0, -1, ""}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DirectorFile f = parse_director_file("x", write_director_script({iff_chunk("FILD", c.payload)}));
        EXPECT_EQ(f.top.fild_records, c.want);
        EXPECT_EQ(f.top.primaries.size(), c.primaries);
    }
}

TEST(DirectorScript, SpriteRecordLengthsByKind) {
    const std::vector<std::int16_t> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto params = [&](std::size_t n) { return std::vector<std::int16_t>(twelve.begin(), twelve.begin() + n); };
    const struct {
        std::uint8_t kind;
        std::size_t params;
    } kinds[] = {{0, 3},  {1, 3},  {8, 3},  {13, 3}, {14, 3}, {2, 4},  {5, 4},  {3, 5},  {9, 5},  {11, 5}, {17, 5},
                 {7, 6},  {12, 6}, {16, 6}, {6, 7},  {10, 7}, {18, 7}, {15, 9}, {20, 9}, {21, 12}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(int{k.kind});
        // The record, then a kind-0 record that must start right after it.
        const Bytes payload = concat({spri_record(5, -32768, -2, k.kind, params(k.params)), spri_record(6, 0, 0, 0, {0, 0, 0})});
        const auto sprites = parse_director_file("x", write_director_script({iff_chunk("SPRI", payload)})).top.sprites;
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_EQ(sprites[0], (SpriRecord{5, -32768, -2, k.kind, std::vector<std::int32_t>(twelve.begin(), twelve.begin() + k.params)}));
        EXPECT_EQ(sprites[1].id, 6);
    }
}

TEST(DirectorScript, SpriteDecodingStops) {
    const auto sprites = [](const Bytes& payload) {
        return parse_director_file("x", write_director_script({iff_chunk("SPRI", payload)})).top.sprites;
    };
    const Bytes first = spri_record(1, 0, 0, 0, {0, 0, 0});
    const struct {
        const char* name;
        Bytes payload;
        std::vector<std::size_t> params;  // of each record kept
    } cases[] = {
        {"kind 7 in 20 bytes", spri_record(1, 0, 0, 7, {1, 2, 3, 4, 5, 6}), {6}},
        {"kind 7 in 19 bytes", fixtures::truncated(spri_record(1, 0, 0, 7, {1, 2, 3, 4, 5, 6}), 19), {}},
        {"kind 4, parameter 3 is 0", concat({first, spri_record(2, 0, 0, 4, {9, 9, 9, 0, 1, 2, 3, 4, 5})}), {3, 9}},
        {"kind 19, parameter 3 is 1", concat({spri_record(2, 0, 0, 19, {9, 9, 9, 1, 1, 2}), first}), {6, 3}},
        {"kind 4, parameter 3 is 2", concat({first, spri_record(2, 0, 0, 4, {9, 9, 9, 2, 1, 2}), first}), {3}},
        {"kind 4 with parameter 3 cut", concat({first, fixtures::truncated(spri_record(2, 0, 0, 4, {9, 9, 9, 0}), 15)}), {3}},
        {"kind 22", concat({first, spri_record(2, 0, 0, 22, {1, 2, 3}), first}), {3}},
        {"a tail under 8 bytes", concat({first, Bytes(7, 0)}), {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = sprites(c.payload);
        std::vector<std::size_t> counts;
        for (const SpriRecord& s : got) counts.push_back(s.params.size());
        EXPECT_EQ(counts, c.params);
    }
}

TEST(DirectorScript, BforRecordsAreWholeTwentyFourBytes) {
    const Bytes two = concat({bfor_command(1), bfor_command(2)});
    const struct {
        std::size_t size;
        std::size_t records;
    } cases[] = {{0, 0}, {23, 0}, {24, 1}, {47, 1}, {48, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const DirectorFile f = parse_director_file(
            "x", write_director_script({iff_form("ACTS", {iff_chunk("BFOR", fixtures::truncated(two, c.size))})}));
        ASSERT_EQ(f.scopes.size(), 1u);
        EXPECT_EQ(f.scopes[0].bfor.size(), c.records);
        EXPECT_EQ(f.scopes[0].bfor_groups.size(), 1u);
    }
    // Values are read unsigned.
    std::array<std::uint16_t, 12> high{};
    high.fill(0xFFFF);
    const DirectorFile f = parse_director_file(
        "x", write_director_script({iff_form("ACTS", {iff_chunk("AFTR", fixtures::bfor_record(high))})}));
    EXPECT_EQ(f.scopes[0].aftr[0][11], 65535);
}

TEST(DirectorScript, FindFildSearchesTheTopLevelFirst) {
    const DirectorFile f = parse_director_file(
        "x", write_director_script({
                 iff_form("SCEN", {iff_form("FRAM", {iff_chunk("FILD", fild_value(5, 0, 0, 2))})}),
                 iff_chunk("FILD", fild_value(5, 0, 0, 1)),
                 iff_form("ACTS", {iff_chunk("FILD", fild_value(6, 0, 0, 3))}),
                 iff_form("SCEN", {iff_chunk("FILD", fild_value(6, 0, 0, 4))}),
             }));
    ASSERT_NE(find_fild(f, 5), nullptr);
    EXPECT_EQ(find_fild(f, 5)->value, 1);
    ASSERT_NE(find_fild(f, 6), nullptr);
    EXPECT_EQ(find_fild(f, 6)->value, 3);
}

TEST(DirectorScript, VocNamesInOrder) {
    DirectorFile f;
    f.files = {{1, "..\\SOUND\\HELLO.VOC"}, {2, "music.xmi"}, {3, "Intro.Voc"}, {4, "x.voc.bak"}, {5, "noext"}};
    EXPECT_EQ(voc_names_in_order(f), (std::vector<std::string>{"HELLO", "INTRO", "X.VOC"}));
}

TEST(DirectorScript, OpeningOrderFromTheArchive) {
    const Bytes pak = fixtures::write_pak({fixtures::pak_stored(fixtures::bytes_of(std::string_view("intro\0", 6))),
                                           fixtures::pak_stored(fixtures::bytes_of(std::string_view("a\0b", 3))),
                                           fixtures::pak_stored(Bytes{})});
    fixtures::TreWriter tre;
    tre.add("..\\..\\DATA\\MIDGAMES\\OPENING.PAK", std::string_view(reinterpret_cast<const char*>(pak.data()), pak.size()));
    const std::vector<unsigned char> image = tre.build();
    const std::vector<tre::Entry> entries = tre::read_entries(image);
    EXPECT_EQ(parse_opening_order(image, entries), (std::vector<std::string>{"intro", std::string("a\0b", 3), ""}));

    fixtures::TreWriter without;
    without.add("DATA\\OTHER.PAK", "x");
    const std::vector<unsigned char> other = without.build();
    EXPECT_TRUE(parse_opening_order(other, tre::read_entries(other)).empty());

    fixtures::TreWriter broken;
    broken.add("OPENING.PAK", "abc");
    const std::vector<unsigned char> bad = broken.build();
    EXPECT_THROW(parse_opening_order(bad, tre::read_entries(bad)), std::out_of_range);
}

TEST(DirectorScript, DeepNestingAndDamageStayBounded) {
    fixtures::IffNode node = iff_form("SCEN", {});
    for (int i = 0; i < 200; ++i) node = iff_form(i % 2 ? "ACTS" : "SCEN", {node});
    const DirectorFile deep = parse_director_file("x", write_director_script({node}));
    EXPECT_EQ(deep.scopes.size(), 64u);

    const Bytes file = write_director_script({
        iff_chunk("FILE", fixtures::file_table_bytes({{1, "A.VOC"}})),
        iff_chunk("FILD", fild_text(1, 1, 0, "x")),
        iff_form("ACTS", {iff_chunk("SPRI", spri_record(1, 0, 0, 21, std::vector<std::int16_t>(12, 1))),
                          iff_form("SCEN", {iff_form("FRAM", {iff_chunk("AFTR", bfor_command(1))})})}),
    });
    for (std::size_t n = 0; n < file.size(); ++n) (void)parse_director_file("x", fixtures::truncated(file, n));
    EXPECT_EQ(parse_director_file("x", file).scopes.size(), 2u);
}

// An OPENING.PAK whose entries all hold one megabyte block stops with the PAK reader's error
// once the texts decoded and kept pass the budget.
TEST(OpeningOrder, EntriesSharingOneBlockSpendOneBudget) {
    const Bytes opening = fixtures::write_pak_of_repeats(fixtures::pak_stored(Bytes(1 << 20, 'x')), 300);
    const Bytes image = fixtures::TreWriter().add("DATA\\MIDGAMES\\OPENING.PAK", opening).build();
    EXPECT_THROW(parse_opening_order(image, tre::read_entries(image)), pak::BudgetExceeded);
}

}  // namespace
}  // namespace voidhaul::directorscript
