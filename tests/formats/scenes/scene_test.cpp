#include "formats/scenes/scene.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/scene_writer.h"
#include "fixtures/shp_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace voidhaul::scene {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::scene_form;
using fixtures::words;

Scene parse_one(std::vector<IffNode> parts) {
    const auto scenes = iter_scenes(fixtures::write_options({scene_form(std::move(parts))}));
    EXPECT_EQ(scenes.size(), 1u);
    return scenes.empty() ? Scene{} : scenes[0];
}

TEST(SceneRecords, ReadsBackgroundRegionsSpritesLookAndShip) {
    const Bytes ship = fixtures::write_shp({fixtures::shp_solid_image(6, 9, 3)});
    const std::vector<std::optional<IffNode>> scenes{scene_form({
        iff_form("BACK", {iff_chunk("PALT", words({3})), fixtures::scene_tile(1, 2, 3, 4),
                          fixtures::scene_tile(5, 6, 7, 8, 9), iff_chunk("PALT", words({12}))}),
        fixtures::scene_region("REGN", "Bar", 0xCE, {1, 2, 3, 4, 5, 6, 7, 8}),
        iff_form("FORE", {fixtures::scene_sprite("Hangar", 3, 17), fixtures::scene_sprite(nullptr),
                          iff_form("XXXX", {iff_chunk("LABL", "skip")})}),
        fixtures::scene_region("RECT", "Exit", 0xCA),
        iff_form("LOOK", {iff_chunk("INFO", Bytes{7, 255, 2, 255, 255, 0, 4, 23, 0, 99})}),
        iff_form("SHIP", {iff_chunk("SHAP", ship)}),
    })};
    const Bytes file = fixtures::write_options(scenes);
    const auto parsed = iter_scenes(file);
    ASSERT_EQ(parsed.size(), 1u);
    const Scene& s = parsed[0];
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(s.offset, fixtures::options_scene_offsets(scenes)[0]);
    EXPECT_EQ(s.palt, 12);
    EXPECT_EQ(s.tiles, (std::vector<BackTile>{{1, 2, 3, 4, 0}, {5, 6, 7, 8, 9}}));
    ASSERT_EQ(s.rects.size(), 3u);

    EXPECT_TRUE(s.rects[0].is_regn);
    EXPECT_FALSE(s.rects[0].from_sprite);
    EXPECT_EQ(s.rects[0].label, "Bar");
    EXPECT_EQ(s.rects[0].info, 0xCE);
    EXPECT_EQ(s.rects[0].cord, (std::array<std::uint16_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));

    const RectInfo& sprite = s.rects[1];
    EXPECT_TRUE(sprite.from_sprite);
    EXPECT_TRUE(sprite.is_regn);
    EXPECT_EQ(sprite.label, "Hangar");
    EXPECT_TRUE(sprite.has_shape);
    EXPECT_EQ(sprite.type, 3);
    EXPECT_EQ(sprite.entry, 17);
    EXPECT_EQ(sprite.x, 5);
    EXPECT_EQ(sprite.y, 6);
    EXPECT_EQ(sprite.cord, (std::array<std::uint16_t, 8>{10, 20, 30, 40, 0, 0, 0, 0}));

    EXPECT_FALSE(s.rects[2].is_regn);
    EXPECT_EQ(s.rects[2].label, "Exit");
    EXPECT_TRUE(s.rects[2].alt_label.empty());

    ASSERT_TRUE(s.look.has_value());
    EXPECT_EQ(*s.look, (std::array<std::uint8_t, 9>{7, 255, 2, 255, 255, 0, 4, 23, 0}));
    ASSERT_TRUE(s.ship_offset.has_value());
    const auto frames = decode_ship_frames(file, *s.ship_offset);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].pixels.size(), 6u);
}

TEST(SceneRecords, ZeroTableEntriesAreSkipped) {
    const IffNode a = scene_form({fixtures::scene_region("RECT", "A", 1)});
    const IffNode b = scene_form({fixtures::scene_region("RECT", "B", 2)});
    const std::vector<std::optional<IffNode>> entries{std::nullopt, a, std::nullopt, b};
    const auto scenes = iter_scenes(fixtures::write_options(entries));
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].index, 0);
    EXPECT_EQ(scenes[0].rects.at(0).label, "A");
    EXPECT_EQ(scenes[1].index, 1);
    EXPECT_EQ(scenes[1].rects.at(0).label, "B");
    EXPECT_EQ(scenes[1].offset, fixtures::options_scene_offsets(entries)[3]);
    EXPECT_TRUE(iter_scenes(fixtures::write_options_table({0, 0})).empty());
}

TEST(SceneRecords, ATableNamingOneSceneOverAndOverIsBoundedByTheFile) {
    // One scene of 8 KiB: a few repeats of it are read, thousands are refused rather than each
    // read again (the work would grow with the square of the file's size).
    const std::vector<std::optional<IffNode>> one{scene_form({iff_chunk("SEQU", Bytes(8192))})};
    const Bytes single = fixtures::write_options(one);
    const std::uint32_t at = fixtures::options_scene_offsets(one)[0];
    const Bytes scene(single.begin() + at, single.end());
    for (const auto& [copies, fits] : {std::pair{3u, true}, std::pair{400u, false}}) {
        SCOPED_TRACE(copies);
        // The table grows with the copies, so the scene moves behind it.
        const std::uint32_t moved = at + 4 * (copies - 1);
        const Bytes file = fixtures::write_options_table(std::vector<std::uint32_t>(copies, moved), scene);
        if (fits) {
            EXPECT_EQ(iter_scenes(file).size(), copies);
        } else {
            EXPECT_THROW(
                {
                    try {
                        iter_scenes(file);
                    } catch (const std::runtime_error& e) {
                        EXPECT_STREQ(e.what(), "OPTIONS.IFF: the scene table names more scene bytes than the file holds");
                        throw;
                    }
                },
                std::runtime_error);
        }
    }
}

TEST(SceneRecords, SpriteChildren) {
    const Scene s = parse_one({iff_form(
        "FORE",
        {
            iff_form("SPRT", {iff_chunk("SHAP", Bytes(7, 1)), iff_chunk("SEQU", words({1, 2})), iff_chunk("CLCK", Bytes{})}),
            iff_form("SPRT", {iff_chunk("LABL", "Seq"), iff_chunk("SEQU", words({1, 2})), iff_chunk("SEQU", Bytes{3, 0, 4, 0, 5, 0, 9}),
                              iff_chunk("CLCK", Bytes{}), iff_chunk("INFO", words({11, 12})),
                              iff_chunk("SHAP", Bytes(6, 1))}),
            iff_form("SPRT", {iff_chunk("LABL", "Cord"), iff_chunk("REGN", words({1, 2, 3, 4, 5, 6})),
                              iff_chunk("INFO", Bytes{1, 2, 3})}),
            iff_form("SPRT", {iff_chunk("LABL", "Rect"), iff_chunk("RECT", words({1, 2, 3, 4, 5, 6, 7, 8})),
                              iff_chunk("REGN", Bytes(6, 1))}),
        })});
    ASSERT_EQ(s.rects.size(), 3u);  // no label, no record
    EXPECT_EQ(s.rects[0].sequence, (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(s.rects[0].click_to_play);
    EXPECT_TRUE(s.rects[0].has_hover);
    EXPECT_EQ(s.rects[0].hover, (std::array<std::uint16_t, 2>{11, 12}));
    EXPECT_FALSE(s.rects[0].has_shape);  // SHAP of 6 bytes
    EXPECT_TRUE(s.rects[1].is_regn);
    EXPECT_EQ(s.rects[1].cord, (std::array<std::uint16_t, 8>{1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_FALSE(s.rects[1].has_hover);
    EXPECT_FALSE(s.rects[2].is_regn);  // the short REGN after it is ignored
    EXPECT_EQ(s.rects[2].cord, (std::array<std::uint16_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SceneRecords, ShortChunksAreIgnored) {
    const Scene s = parse_one({
        iff_form("BACK", {iff_chunk("SHAP", Bytes(9, 1)), iff_chunk("SHAP", Bytes(12, 1)), iff_chunk("SHAP", Bytes(7, 1)),
                          iff_chunk("PALT", Bytes{4})}),
        iff_form("LOOK", {iff_chunk("INFO", Bytes(8, 1))}),
        iff_form("RECT", {iff_chunk("CORD", Bytes(7, 1)), iff_chunk("INFO", Bytes{})}),
        iff_form("SHIP", {iff_chunk("INFO", Bytes(4))}),
    });
    EXPECT_TRUE(s.tiles.empty());
    EXPECT_FALSE(s.palt.has_value());
    EXPECT_FALSE(s.look.has_value());
    EXPECT_FALSE(s.ship_offset.has_value());
    ASSERT_EQ(s.rects.size(), 1u);  // a RECT form is kept without a label
    EXPECT_EQ(s.rects[0], RectInfo{});
}

TEST(SceneRecords, BrokenFramesThrowTheirMessages) {
    const Bytes good_scene = ByteWriter().u32_le(12).bytes(fixtures::write_iff(scene_form({}))).take();
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } kCases[] = {
        {"empty", {}, "OPTIONS.IFF: no top-level FORM"},
        {"plain chunk", fixtures::write_iff(iff_chunk("TABL", Bytes(4))), "OPTIONS.IFF: no top-level FORM"},
        {"no TABL", fixtures::write_iff(iff_form("OPTS", {iff_chunk("DATA", Bytes(4))})),
         "OPTIONS.IFF: no TABL chunk found"},
        {"offset past the end", fixtures::write_options_table({1000}), "OPTIONS.IFF: scene offset past the end of the file"},
        {"length word cut", fixtures::write_options_table({24}, Bytes{1, 2, 3}),
         "OPTIONS.IFF: scene offset past the end of the file"},
        {"second offset bad", fixtures::write_options_table({28, 0xFFFFFFFF}, good_scene),
         "OPTIONS.IFF: scene offset past the end of the file"},
        {"blob without FORM", fixtures::write_options_table({24}, ByteWriter().u32_le(12).bytes(fixtures::write_iff(iff_chunk("SCEN", Bytes(4)))).take()),
         "OPTIONS.IFF: scene blob has no top-level FORM"},
        {"zero length", fixtures::write_options_table({24}, ByteWriter().u32_le(0).bytes(fixtures::write_iff(scene_form({}))).take()),
         "OPTIONS.IFF: scene blob has no top-level FORM"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        try {
            iter_scenes(c.file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(iter_scenes(fixtures::write_options_table({24}, good_scene)).size(), 1u);
}

TEST(SceneRecords, ShipFramesStayInsideTheFile) {
    const Bytes blob = fixtures::write_shp({fixtures::shp_solid_image(4, 1, 2)});
    const Bytes file = fixtures::concat({Bytes{0xAA, 0xBB}, blob});
    EXPECT_EQ(decode_ship_frames(file, 2).size(), 1u);
    const struct {
        const char* name;
        Bytes file;
        std::uint64_t offset;
    } kEmpty[] = {
        {"offset past the end", file, file.size()},
        {"length word cut", file, file.size() - 3},
        {"blob cut", fixtures::truncated(file, file.size() - 1), 2},
        {"huge offset", file, ~std::uint64_t{0} - 2},
    };
    for (const auto& c : kEmpty) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decode_ship_frames(c.file, c.offset).empty());
    }
}

TEST(SceneRecords, PartBankFigures) {
    using Look = std::array<std::uint8_t, 9>;
    PartBankFigure female;
    female.second_bank = true;
    female.nose_frame = 7;
    female.hair_group = 2;
    female.hand_group = 4;
    PartBankFigure male;
    male.nose_frame = 0;
    male.mouth_group = 1;
    male.hair_group = 2;
    male.eyes_group = 3;
    male.unif_group = 4;
    male.hand_group = 6;
    const struct {
        const char* name;
        Look look;
        std::optional<PartBankFigure> figure;
    } kCases[] = {
        {"second bank", {7, 255, 2, 255, 255, 0, 4, 23, 0}, female},
        {"first bank", {0, 1, 2, 3, 4, 5, 6, 16, 0}, male},
        {"kind 17", {0, 1, 2, 3, 4, 5, 6, 17, 0}, std::nullopt},
        {"kind 16 in the high byte", {0, 1, 2, 3, 4, 5, 6, 0, 16}, std::nullopt},
        {"no figure", {255, 1, 2, 3, 4, 5, 6, 16, 0}, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_part_bank_figure(c.look), c.figure);
    }
}

TEST(SceneRecords, TruncatedFilesGiveScenesOrTheirErrors) {
    const Bytes file = fixtures::write_options({scene_form({
        iff_form("BACK", {iff_chunk("PALT", words({3})), fixtures::scene_tile(1, 2, 3, 4)}),
        iff_form("FORE", {fixtures::scene_sprite("Bar", 1, 2)}),
        fixtures::scene_region("REGN", "Exit", 0xCA),
    })});
    for (std::size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        try {
            for (const auto& s : iter_scenes(fixtures::truncated(file, n))) {
                if (s.ship_offset) decode_ship_frames(file, *s.ship_offset);
            }
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("OPTIONS.IFF: ", 0), 0u);
        }
    }
}

}  // namespace
}  // namespace voidhaul::scene
