#include "formats/scenes/midgames.h"

#include "formats/archive/pak.h"

#include "fixtures/director_script_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/pak_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace voidhaul::midgames {
namespace {

using fixtures::Bytes;
using fixtures::bytes_of;
using fixtures::ManifestSpec;

using Names = std::vector<std::string>;

TEST(Midgames, ManifestNamesByNumber) {
    ManifestSpec spec;
    spec.names = {bytes_of(std::string_view("OPENING\0", 8)), bytes_of("land.PAK"), Bytes{}};
    EXPECT_EQ(parse_manifest(fixtures::write_manifest(spec)), (Names{"OPENING", "land.PAK", ""}));
    // The FNAM tag may begin anywhere from the offset to 15 bytes after it.
    spec.filler_before_fnam = 7;
    EXPECT_EQ(parse_manifest(fixtures::write_manifest(spec)), (Names{"OPENING", "land.PAK", ""}));
}

TEST(Midgames, ManifestOffsetsAndSizes) {
    const auto manifest = [](std::vector<Bytes> names, std::vector<std::optional<std::uint32_t>> slots = {},
                             std::uint32_t filler = 0) {
        ManifestSpec spec;
        spec.names = std::move(names);
        spec.slots = std::move(slots);
        spec.filler_before_fnam = filler;
        return fixtures::write_manifest(spec);
    };
    const Bytes twelve = bytes_of("ABCDEFGHIJKL");
    Bytes nul_at_5 = twelve;
    nul_at_5[5] = 0;
    // A filler of 7 puts the FNAM tag 15 bytes after the offset; 8 puts it one byte too far.
    Bytes long_reach = manifest({bytes_of("A"), bytes_of("B")}, {}, 8);
    Bytes short_reach = manifest({bytes_of("A"), bytes_of("B")}, {}, 7);
    Bytes name_past_end = manifest({bytes_of("A"), bytes_of("LAST")});
    name_past_end[name_past_end.size() - 5] = 5;  // the last FNAM's size byte: 5 instead of 4
    const struct {
        const char* name;
        Bytes file;
        Names want;
    } cases[] = {
        {"twelve characters, no NUL", manifest({twelve}), {"ABCDEFGHIJKL"}},
        {"NUL at byte 5", manifest({nul_at_5}), {"ABCDE"}},
        {"third entry without FNAM empties all",
         manifest({bytes_of("ONE"), bytes_of("TWO"), bytes_of("THREE")}, {std::nullopt, std::nullopt, 0}), {}},
        {"offset past the file", manifest({bytes_of("ONE")}, {0xFFFFFFF0u}), {}},
        {"offset at the very end", manifest({bytes_of("ONE")}, {0xFFFFFFFFu}), {}},
        {"tag 15 bytes after the offset", short_reach, {"A", "B"}},
        {"tag 16 bytes after the offset", long_reach, {}},
        {"name size past the file", name_past_end, {}},
        {"two entries naming one FNAM", manifest({bytes_of("ONE"), bytes_of("TWO")}, {std::nullopt, 28}),
         {"ONE", "ONE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_manifest(c.file), c.want);
    }
}

TEST(Midgames, ManifestNeedsALeadingMidgFormWithATable) {
    using fixtures::iff_chunk;
    using fixtures::iff_form;
    ManifestSpec spec;
    spec.names = {bytes_of("ONE")};
    const Bytes good = fixtures::write_manifest(spec);
    EXPECT_EQ(parse_manifest(good), (Names{"ONE"}));
    EXPECT_TRUE(parse_manifest(fixtures::concat({fixtures::write_iff(iff_chunk("MIDG", "")), good})).empty());
    EXPECT_TRUE(parse_manifest(fixtures::write_iff(iff_form("MIDG", {iff_chunk("FNAM", "ONE")}))).empty());
    EXPECT_TRUE(parse_manifest(fixtures::write_iff(iff_form("MIDG", {iff_chunk("TABL", Bytes{1, 2, 3})}))).empty());
    for (std::size_t n = 0; n < good.size(); ++n) (void)parse_manifest(fixtures::truncated(good, n));
}

TEST(Midgames, PlaylistEntriesAreScriptNames) {
    const Bytes pak = fixtures::write_pak({fixtures::pak_stored(bytes_of(std::string_view("INTRO\0more", 10))),
                                           fixtures::pak_stored(bytes_of("SCENE2")),
                                           fixtures::pak_lzw(bytes_of(std::string_view("PACKED\0", 7)))});
    const Names got = parse_playlist(pak);
    EXPECT_EQ(got, (Names{"INTRO", "SCENE2", "PACKED"}));
    EXPECT_EQ(playlist_script_file(got[0]), "INTRO.iff");
    EXPECT_THROW(parse_playlist(Bytes{1, 2, 3}), std::out_of_range);
}

TEST(Midgames, PlaylistNames) {
    const struct {
        const char* name;
        bool playlist;
    } cases[] = {{"PAK", true}, {"OPENING.PAK", true}, {"ending.pak", true}, {"PA", false},
                 {"land.Pak", false}, {"", false}, {"INTRO", false}, {"xPAKx", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_playlist_name(c.name), c.playlist);
    }
}

TEST(Midgames, ShipToCharacterTable) {
    const Bytes info = fixtures::concat({fixtures::ship2chr_record("TARSUS", 1), fixtures::ship2chr_record("CENTURIO", 0x0302),
                                         Bytes(5, 'X')});
    EXPECT_EQ(parse_ship2chr(fixtures::write_ship2chr(info)),
              (std::vector<Ship2ChrEntry>{{"TARSUS", 1}, {"CENTURIO", 0x0302}}));

    using fixtures::iff_chunk;
    using fixtures::iff_form;
    const Bytes two_infos = fixtures::write_iff(iff_form(
        "MIDG", {iff_form("INFO", {}), iff_chunk("INFO", fixtures::ship2chr_record("A", 1)),
                 iff_chunk("INFO", fixtures::ship2chr_record("B", 2))}));
    EXPECT_EQ(parse_ship2chr(two_infos), (std::vector<Ship2ChrEntry>{{"A", 1}}));
    EXPECT_TRUE(parse_ship2chr(fixtures::write_iff(iff_form("MIDX", {iff_chunk("INFO", info)}))).empty());
    EXPECT_TRUE(parse_ship2chr(fixtures::write_ship2chr(Bytes(9, 'A'))).empty());
}

// Entries sharing one megabyte block: 300 of them stop with the PAK reader's error instead
// of decoding 300 MB.
TEST(MidgamePlaylist, EntriesSharingOneBlockSpendOneBudget) {
    const Bytes pak = fixtures::write_pak_of_repeats(fixtures::pak_stored(Bytes(1 << 20, 0)), 300);
    EXPECT_THROW(parse_playlist(pak), pak::BudgetExceeded);
}

}  // namespace
}  // namespace voidhaul::midgames
