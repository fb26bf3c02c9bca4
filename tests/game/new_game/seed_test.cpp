#include "game/new_game/seed.h"

#include "fixtures/pak_writer.h"
#include "fixtures/save_builder.h"
#include "game/sim_log_recorder.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace voidhaul::game {
namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;

fixtures::SaveSpec seed_spec() {
    fixtures::SaveSpec spec;
    spec.base_code = 23;
    spec.ship.guns = {{3, 1, 0}};
    spec.route_remaining = std::vector<std::array<std::uint8_t, 2>>{{1, 2}};
    spec.route_original = std::vector<std::array<std::uint8_t, 2>>{{1, 2}};
    return spec;
}

// A new-game PAK: one entry per save chunk of a fresh game, stored or LZW-packed.
Bytes seed_pak(const std::vector<Bytes>& chunks, bool packed = false) {
    std::vector<fixtures::PakEntry> entries;
    for (const Bytes& chunk : chunks) {
        entries.push_back(packed ? fixtures::pak_lzw(chunk) : fixtures::pak_stored(chunk));
    }
    return fixtures::write_pak(entries);
}

Bytes valid_seed() { return seed_pak(fixtures::save_chunks(seed_spec())); }

TEST(ParseNewGameSeed, ValidContainer) {
    const auto chunks = fixtures::save_chunks(seed_spec());
    ASSERT_EQ(chunks.size(), 9u);
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "stored");
        const auto seed = parse_new_game_seed(seed_pak(chunks, packed));
        ASSERT_TRUE(seed);
        EXPECT_EQ(seed->ship_record, chunks[6]);
        EXPECT_EQ(seed->starting_base, 23);
        EXPECT_EQ(seed->save_template, fixtures::build_save(seed_spec()));
    }
}

TEST(ParseNewGameSeed, RefusedContainers) {
    test::SimLogRecorder sim_log;
    test::LogCapture log;
    const auto chunks = fixtures::save_chunks(seed_spec());
    auto eight = chunks;
    eight.pop_back();
    auto ten = chunks;
    ten.push_back({1});
    auto empty_ship = chunks;
    empty_ship[6].clear();
    auto damaged = chunks;
    damaged[0].resize(3);
    auto huge = chunks;
    huge[3].assign(70000, 0);  // the chunk after it would start past a 16-bit offset
    const struct {
        const char* name;
        Bytes bytes;
    } kCases[] = {
        {"no bytes", {}},
        {"not a container", {1, 2, 3, 4, 5}},
        {"eight entries", seed_pak(eight)},
        {"ten entries", seed_pak(ten)},
        {"empty seventh entry", seed_pak(empty_ship)},
        {"no save layout", seed_pak(damaged)},
        {"chunks past 16-bit offsets", seed_pak(huge)},
        {"entry past the end", fixtures::write_pak({fixtures::pak_stored({1}, 0), {0, {}, 0xFFFFFF}})},
        {"PKWare entry", fixtures::write_pak(std::vector<fixtures::PakEntry>(9, fixtures::pak_pkware({1, 2})))},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parse_new_game_seed(c.bytes));
    }
    EXPECT_TRUE(test::SimLogRecorder::lines().empty());
    EXPECT_TRUE(log.lines().empty());
}

// Counts the reads and answers with the file's bytes, or "could not be read" for files
// named in `unreadable`.
struct Reads {
    static inline int count = 0;
    static inline std::vector<fs::path> unreadable;

    static SeedFileBytes read(const fs::path& file) {
        ++count;
        for (const fs::path& p : unreadable) {
            if (p == file) return {};
        }
        return read_seed_file(file);
    }
};

class SeedSearch : public ::testing::Test {
protected:
    void SetUp() override {
        Reads::count = 0;
        Reads::unreadable.clear();
    }
    NewGameSeedLookup find(const std::vector<fs::path>& folders, bool expansion = false) {
        return find_new_game_seed(folders, expansion, &Reads::read);
    }
    test::TempDir a, b;
};

TEST_F(SeedSearch, InvalidThenValid) {
    a.write("INITCFG.PAK", Bytes{1, 2, 3});
    const fs::path good = b.write("INITCFG.PAK", valid_seed());
    b.write("initcfg.pak", valid_seed());
    const NewGameSeedLookup lookup = find({a.path(), b.path()});
    ASSERT_TRUE(lookup.seed);
    EXPECT_EQ(lookup.seed->starting_base, 23);
    EXPECT_EQ(lookup.path, good);
    EXPECT_EQ(lookup.note, "");
    EXPECT_EQ(lookup.tried, (std::vector<fs::path>{a.path() / "INITCFG.PAK", a.path() / "initcfg.pak", good}));
}

TEST_F(SeedSearch, NotesTellTheFirstProblem) {
    const fs::path bad = a.write("INITCFG.PAK", Bytes{});
    const fs::path locked = b.write("INITCFG.PAK", valid_seed());
    Reads::unreadable = {locked};
    NewGameSeedLookup lookup = find({a.path(), b.path()});
    EXPECT_FALSE(lookup.seed);
    EXPECT_EQ(lookup.note, bad.string() + " is not a valid new-game seed");
    EXPECT_EQ(lookup.tried.size(), 4u);

    lookup = find({b.path(), a.path()});
    EXPECT_FALSE(lookup.seed);
    EXPECT_EQ(lookup.note, locked.string() + " could not be read");
}

TEST_F(SeedSearch, UnreadableThenValid) {
    Reads::unreadable = {a.write("INITCFG.PAK", valid_seed())};
    b.write("INITCFG.PAK", valid_seed());
    const NewGameSeedLookup lookup = find({a.path(), b.path()});
    ASSERT_TRUE(lookup.seed);
    EXPECT_EQ(lookup.path, b.path() / "INITCFG.PAK");
    EXPECT_EQ(lookup.note, "");
}

TEST_F(SeedSearch, LowerCaseNameFound) {
    const fs::path lower = a.write("initvf.pak", valid_seed());
    const NewGameSeedLookup lookup = find({a.path()}, true);
    ASSERT_TRUE(lookup.seed);
    EXPECT_EQ(lookup.path, lower);
    EXPECT_EQ(lookup.tried, (std::vector<fs::path>{a.path() / "INITVF.PAK", lower}));
    EXPECT_EQ(Reads::count, 1);
}

TEST_F(SeedSearch, FolderGivenTwiceIsReadOnce) {
    a.write("INITCFG.PAK", Bytes{9});
    const NewGameSeedLookup lookup = find({a.path(), a.path(), b.path()});
    EXPECT_FALSE(lookup.seed);
    EXPECT_EQ(Reads::count, 1);
    EXPECT_EQ(lookup.tried, (std::vector<fs::path>{a.path() / "INITCFG.PAK", a.path() / "initcfg.pak",
                                                   b.path() / "INITCFG.PAK", b.path() / "initcfg.pak"}));
}

TEST_F(SeedSearch, NothingFound) {
    fs::create_directory(a.path() / "INITCFG.PAK");  // a folder is no candidate
    NewGameSeedLookup lookup = find({a.path(), b.path() / "missing"});
    EXPECT_FALSE(lookup.seed);
    EXPECT_EQ(lookup.note, "");
    EXPECT_EQ(lookup.tried.size(), 4u);
    EXPECT_EQ(Reads::count, 0);

    lookup = find({});
    EXPECT_EQ(lookup, NewGameSeedLookup{});
}

TEST_F(SeedSearch, OversizedFileIsNotRead) {
    const fs::path big = a.path() / "INITCFG.PAK";
    { std::ofstream(big, std::ios::binary).put('x'); }
    fs::resize_file(big, kMaxNewGameSeedBytes + 1);
    EXPECT_EQ(read_seed_file(big).status, SeedFileBytes::Status::too_large);
    EXPECT_TRUE(read_seed_file(big).bytes.empty());
    const NewGameSeedLookup lookup = find_new_game_seed({a.path()}, false);
    EXPECT_FALSE(lookup.seed);
    EXPECT_EQ(lookup.note, big.string() + " is not a valid new-game seed");
}

TEST_F(SeedSearch, RealFilesAndNoLog) {
    test::SimLogRecorder sim_log;
    test::LogCapture log;
    a.write("INITCFG.PAK", Bytes(5, 0));
    b.write("INITCFG.PAK", valid_seed());
    const NewGameSeedLookup lookup = find_new_game_seed({a.path(), b.path()}, false);
    ASSERT_TRUE(lookup.seed);
    EXPECT_EQ(lookup.seed->ship_record, fixtures::save_chunks(seed_spec())[6]);
    EXPECT_TRUE(test::SimLogRecorder::lines().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(NewGameSeed, FileNames) {
    EXPECT_STREQ(new_game_seed_file_name(false), "INITCFG.PAK");
    EXPECT_STREQ(new_game_seed_file_name(true), "INITVF.PAK");
}

TEST(NewGameSeed, SearchDirs) {
    test::TempDir home;
    const fs::path data = home.path() / "data";
    fs::create_directories(data / "sub");
    EXPECT_EQ(new_game_seed_search_dirs(data / "TESS.TRE", home.path()), (std::vector<fs::path>{data, home.path()}));
    EXPECT_EQ(new_game_seed_search_dirs(data / "TESS.TRE", data), (std::vector<fs::path>{data}));
    EXPECT_EQ(new_game_seed_search_dirs(data / "TESS.TRE", data / "." / "sub" / ".."), (std::vector<fs::path>{data}));
    EXPECT_EQ(new_game_seed_search_dirs("", home.path()), (std::vector<fs::path>{".", home.path()}));
    EXPECT_EQ(new_game_seed_search_dirs("TESS.TRE", ""), (std::vector<fs::path>{"."}));
}

}  // namespace
}  // namespace voidhaul::game
