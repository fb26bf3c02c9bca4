#include "screens/base/interior_scenes.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/iff_writer.h"
#include "fixtures/pak_writer.h"
#include "fixtures/palette_writer.h"
#include "fixtures/scene_writer.h"
#include "fixtures/shp_writer.h"
#include "formats/saves/savegame_bases.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::IffNode;
using fixtures::iff_chunk;
using fixtures::iff_form;

// A solid picture `width` pixels wide and one high in palette index `colour`.
Bytes picture(std::uint32_t width, std::uint8_t colour) {
    return fixtures::write_shp_image(fixtures::shp_solid_image(width, colour));
}

// Shape leaves: top 0 one picture; top 1 two frames; top 2 three frames; top 3 and up none.
std::vector<pak::Leaf> shapes() {
    using fixtures::pak_stored;
    const Bytes pak = fixtures::write_pak(
        {pak_stored(picture(4, 7)), fixtures::pak_nested({pak_stored(picture(2, 7)), pak_stored(picture(3, 8))}),
         fixtures::pak_nested({pak_stored(picture(1, 7)), pak_stored(picture(1, 8)), pak_stored(picture(1, 9))})});
    return pak::walk(pak);
}

// Palette leaves: index 7 red in the first, green in the second.
std::vector<pak::Leaf> palettes() {
    std::vector<fixtures::Rgb6> red(8, fixtures::Rgb6{0, 0, 0}), green = red;
    red[7] = {63, 0, 0};
    green[7] = {0, 63, 0};
    return pak::walk(fixtures::write_pak(
        {fixtures::pak_stored(fixtures::write_palette_patch(0, red)),
         fixtures::pak_stored(fixtures::write_palette_patch(0, green))}));
}

IffNode back(std::optional<std::uint16_t> palt, std::vector<IffNode> tiles) {
    if (palt) tiles.insert(tiles.begin(), iff_chunk("PALT", fixtures::words({*palt})));
    return iff_form("BACK", std::move(tiles));
}

struct SpriteSpec {
    const char* label = "Fixer";
    std::uint8_t shape_number = 9;
    std::uint16_t top = 2;
    std::uint16_t x = 40, y = 50;
    std::optional<std::array<std::uint16_t, 2>> hover;
    bool click = false;
    std::vector<std::uint16_t> sequence;
};

IffNode sprite(const SpriteSpec& s) {
    std::vector<IffNode> kids{iff_chunk("LABL", ByteWriter().str(s.label).u8(0).take()),
                              iff_chunk("RECT", fixtures::words({40, 50, 60, 70})),
                              iff_chunk("SHAP", ByteWriter().u8(s.shape_number).u16_le(s.top).u16_le(s.x).u16_le(s.y).take())};
    if (s.hover) kids.push_back(iff_chunk("INFO", fixtures::words({(*s.hover)[0], (*s.hover)[1]})));
    if (s.click) kids.push_back(iff_chunk("CLCK", Bytes{1}));
    if (!s.sequence.empty()) kids.push_back(iff_chunk("SEQU", fixtures::words(s.sequence)));
    return iff_form("FORE", {iff_form("SPRT", std::move(kids))});
}

// The scenes of an OPTIONS.IFF written with the scene writer, and its bytes.
struct SceneFile {
    Bytes bytes;
    std::vector<scene::Scene> scenes;
};
SceneFile scene_file(const std::vector<std::vector<IffNode>>& scenes) {
    std::vector<std::optional<IffNode>> forms;
    for (const auto& parts : scenes) forms.push_back(fixtures::scene_form(parts));
    SceneFile f;
    f.bytes = fixtures::write_options(forms);
    f.scenes = scene::iter_scenes(f.bytes);
    return f;
}
scene::Scene one_scene(std::vector<IffNode> parts) { return scene_file({std::move(parts)}).scenes.front(); }

const std::uint8_t* pixel(const render::RgbaImage& image, int x) { return &image.pixels[std::size_t(4 * x)]; }

TEST(InteriorScenes, BackgroundTilesBecomeItemsOrAnimationsByLeafCountAndKind) {
    struct Case {
        const char* name;
        std::uint16_t kind, top, extra;
        int items, animations;
        std::uint8_t mode;
        std::uint16_t frames;
    } cases[] = {
        {"one leaf, kind 0", 0, 0, 0, 1, 0, 0, 0},
        {"one leaf, kind 3", 3, 0, 0, 0, 1, 3, 1},
        {"two leaves, kind 7", 7, 1, 12, 0, 1, 0, 2},
        {"two leaves, kind 4", 4, 1, 300, 0, 1, 2, 2},
        {"three leaves, kind 5", 5, 2, 4, 0, 1, 1, 3},
        {"no leaves", 0, 6, 0, 0, 0, 0, 0},
    };
    const pal::Palette palette = scene_palette(one_scene({back(0, {})}), palettes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const scene::Scene s = one_scene({back(0, {fixtures::scene_tile(c.kind, c.top, 30, 40, c.extra)})});
        std::vector<render::CpuDrawItem> items;
        std::vector<AnimatedSprite> sprites;
        build_back_layer(s, shapes(), palette, items, sprites);
        ASSERT_EQ(items.size(), std::size_t(c.items));
        ASSERT_EQ(sprites.size(), std::size_t(c.animations));
        if (c.items) {
            EXPECT_EQ(items[0].x, 30.0f);
            EXPECT_EQ(items[0].y, 40.0f);
            EXPECT_EQ(items[0].image.width, 4);
            EXPECT_EQ(pixel(items[0].image, 0)[0], 255);  // index 7 in the scene's red
        }
        if (c.animations) {
            const AnimatedSprite& a = sprites[0];
            EXPECT_TRUE(a.name.empty());
            EXPECT_EQ(a.kind, c.mode);
            EXPECT_EQ(a.values[0], c.frames);
            EXPECT_EQ(a.values[1], c.extra);
            EXPECT_EQ(a.values[2], 0);
            EXPECT_EQ(a.values[3], 0);
            EXPECT_EQ(a.frames.size(), c.frames);
            EXPECT_FALSE(a.stock_sprite);
            EXPECT_EQ(a.sprite_number, 0);
            EXPECT_EQ(a.layer_top_index, c.top);
            for (const render::CpuDrawItem& f : a.frames) EXPECT_EQ(f.x, 30.0f);
        }
    }
}

TEST(InteriorScenes, PicturesPastThePixelBudgetAreLeftOut) {
    const pal::Palette palette = scene_palette(one_scene({back(0, {})}), palettes());
    const scene::Scene s = one_scene({back(0, {fixtures::scene_tile(0, 0, 0, 0), fixtures::scene_tile(0, 0, 10, 0),
                                               fixtures::scene_tile(7, 1, 0, 0)}),
                                      sprite({})});
    PictureBudget budget{6};  // room for one four-pixel picture
    std::vector<render::CpuDrawItem> items;
    std::vector<AnimatedSprite> sprites;
    build_back_layer(s, shapes(), palette, items, sprites, &budget);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_TRUE(sprites.empty());
    EXPECT_TRUE(budget.exceeded);
    EXPECT_TRUE(build_animated_sprites(s, shapes(), palette, &budget).empty());

    // A screen of its own has room for all of them.
    const CpuScreen whole = build_interior_scene(s, shapes(), palettes(), {});
    EXPECT_EQ(whole.items.size(), 2u);
    EXPECT_EQ(whole.sprites.size(), 2u);
}

TEST(InteriorScenes, RecordSpritesCarryTheirTimingRecord) {
    const pal::Palette palette = scene_palette(one_scene({back(0, {})}), palettes());
    {
        SpriteSpec spec;  // three frames, no hover range, no sequence
        const std::vector<AnimatedSprite> sprites = build_animated_sprites(one_scene({back(0, {}), sprite(spec)}), shapes(), palette);
        ASSERT_EQ(sprites.size(), 1u);
        const AnimatedSprite& s = sprites[0];
        EXPECT_EQ(s.name, "Fixer");
        EXPECT_EQ(s.kind, 4);
        EXPECT_EQ(s.values[0], 3);
        EXPECT_EQ(s.values[1], 0);
        EXPECT_EQ(s.values[2], 3);  // no hover range: both ends at the frame count
        EXPECT_EQ(s.values[3], 3);
        EXPECT_TRUE(s.sequence.empty());
        EXPECT_EQ(s.sprite_number, 9);
        EXPECT_TRUE(s.stock_sprite);
        EXPECT_EQ(s.layer_top_index, -1);
        ASSERT_EQ(s.frames.size(), 3u);
        EXPECT_EQ(s.frames[2].x, 40.0f);
        EXPECT_EQ(s.frames[2].y, 50.0f);
    }
    {
        SpriteSpec spec;
        spec.hover = std::array<std::uint16_t, 2>{1, 2};
        spec.click = true;
        spec.sequence = {0, 2, 1};
        const std::vector<AnimatedSprite> sprites = build_animated_sprites(one_scene({back(0, {}), sprite(spec)}), shapes(), palette);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].kind, 5);
        EXPECT_EQ(sprites[0].values[2], 1);
        EXPECT_EQ(sprites[0].values[3], 2);
        EXPECT_EQ(sprites[0].sequence, (std::vector<std::uint16_t>{0, 2, 1}));
    }
    {
        SpriteSpec spec;
        spec.top = 6;  // no leaves: no sprite
        EXPECT_TRUE(build_animated_sprites(one_scene({back(0, {}), sprite(spec)}), shapes(), palette).empty());
    }
}

TEST(InteriorScenes, LinkedRecordsBecomeRegionsWithTheirTargetsAndCorners) {
    const scene::Scene s = one_scene({back(0, {}),
                                      fixtures::scene_region("RECT", "Bar", 12, {90, 80, 10, 20}),
                                      fixtures::scene_region("REGN", "Hangar", 13, {1, 2, 30, 40, 0, 0, 0, 0}),
                                      fixtures::scene_region("REGN", "Exit", 14, {10, 10, 50, 12, 8, 60, 52, 58}),
                                      fixtures::scene_region("RECT", "Nowhere", 15, {1, 1, 2, 2})});
    const LinkMap links{{"Bar", {31, false}}, {"Hangar", {-1, true}}, {"Exit", {40, true}}};
    const std::vector<ClickRegion> regions = build_click_regions(s, links);
    ASSERT_EQ(regions.size(), 3u);

    // Corners given right to left still make a rectangle with left below right.
    EXPECT_EQ(regions[0].label, "Bar");
    EXPECT_EQ(regions[0].x, 10);
    EXPECT_EQ(regions[0].y, 20);
    EXPECT_EQ(regions[0].width, 80);
    EXPECT_EQ(regions[0].height, 60);
    EXPECT_EQ(regions[0].action, kSceneLinkAction);
    EXPECT_EQ(regions[0].parameter, 31);
    EXPECT_FALSE(regions[0].back);
    EXPECT_FALSE(regions[0].quad);
    EXPECT_EQ(regions[0].sprite_number, 12);
    EXPECT_EQ(regions[0].story_number, 12);
    EXPECT_EQ(regions[0].stock_region_index, 0);

    // A REGN whose last corners are zero is its rectangle, not stretched to the origin.
    EXPECT_EQ(regions[1].parameter, -1);
    EXPECT_TRUE(regions[1].back);
    EXPECT_FALSE(regions[1].quad);
    EXPECT_EQ(regions[1].x, 1);
    EXPECT_EQ(regions[1].y, 2);
    EXPECT_EQ(regions[1].width, 29);
    EXPECT_EQ(regions[1].height, 38);

    EXPECT_TRUE(regions[2].quad);
    EXPECT_EQ(regions[2].x, 8);
    EXPECT_EQ(regions[2].y, 10);
    EXPECT_EQ(regions[2].width, 44);
    EXPECT_EQ(regions[2].height, 50);
    EXPECT_EQ(regions[2].corners[2][0], 8);
    EXPECT_EQ(regions[2].corners[2][1], 60);
    EXPECT_EQ(regions[2].stock_region_index, 2);
}

TEST(InteriorScenes, TheEnglishLinkNameIsTheKeyOfATranslatedRegion) {
    scene::Scene s = one_scene({back(0, {}), fixtures::scene_region("RECT", "Kneipe", 3, {1, 1, 9, 9})});
    s.rects[0].alt_label = "Bar";
    const std::vector<ClickRegion> regions = build_click_regions(s, {{"Bar", {31, false}}});
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].label, "Kneipe");
    EXPECT_EQ(regions[0].link_name, "Bar");
}

TEST(InteriorScenes, PlaceholderAndHullPurchaseRegions) {
    const scene::Scene s = one_scene({back(0, {}),
                                      fixtures::scene_region("RECT", "Bar", 1, {1, 1, 9, 9}),
                                      fixtures::scene_region("RECT", "Poster", 2, {20, 20, 30, 30}),
                                      fixtures::scene_region("RECT", "Poster", 3, {20, 20, 30, 30}),
                                      fixtures::scene_region("RECT", "Poster", 4, {40, 40, 50, 50}),
                                      fixtures::scene_region("RECT", nullptr, 5, {1, 1, 2, 2}),
                                      fixtures::scene_region("REGN", "Hull", 99, {10, 10, 20, 10, 5, 30, 25, 30})});
    CpuScreen screen;
    screen.regions = build_click_regions(s, {{"Bar", {31, false}}});
    add_unimplemented_click_regions(screen, s);
    ASSERT_EQ(screen.regions.size(), 4u);  // Bar, two different Posters, Hull
    EXPECT_EQ(screen.regions[1].label, "Poster");
    EXPECT_EQ(screen.regions[1].action, kSceneClickScriptAction);
    EXPECT_EQ(screen.regions[1].parameter, 0);
    EXPECT_EQ(screen.regions[2].sprite_number, 4);
    EXPECT_EQ(screen.regions[3].label, "Hull");

    CpuScreen dealer;
    add_hull_purchase_click_regions(dealer, s);
    ASSERT_EQ(dealer.regions.size(), 1u);
    EXPECT_EQ(dealer.regions[0].action, kSceneHullPurchaseAction);
    EXPECT_EQ(dealer.regions[0].parameter, 2);
    EXPECT_EQ(dealer.regions[0].x, 5);
    EXPECT_EQ(dealer.regions[0].width, 20);
    EXPECT_EQ(dealer.regions[0].height, 20);
}

TEST(InteriorScenes, TheScenePaletteIsItsLeafOrLeafZeroAndItsAbsenceThrows) {
    const std::vector<pak::Leaf> leaves = palettes();
    EXPECT_EQ(scene_palette(one_scene({back(1, {})}), leaves)[7].g, 255);
    EXPECT_EQ(scene_palette(one_scene({back(5, {})}), leaves)[7].r, 255);  // past the last: leaf 0

    const struct {
        std::optional<std::uint16_t> palt;
        bool with_palettes;
        const char* what;
    } cases[] = {{std::nullopt, true, "scene has no PALT"}, {0, false, "no OPTPALS.PAK palettes"}};
    for (const auto& c : cases) {
        const scene::Scene s = one_scene({back(c.palt, {})});
        try {
            build_interior_scene(s, shapes(), c.with_palettes ? leaves : std::vector<pak::Leaf>{}, {});
            ADD_FAILURE() << c.what;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.what);
        }
    }
}

TEST(InteriorScenes, AnInteriorScreenHasItsBackgroundRegionsAndSpritesInOrder) {
    const scene::Scene s = one_scene({back(0, {fixtures::scene_tile(0, 0, 0, 0), fixtures::scene_tile(7, 1, 5, 5)}),
                                      sprite({}), fixtures::scene_region("RECT", "Bar", 1, {1, 1, 9, 9})});
    const CpuScreen screen = build_interior_scene(s, shapes(), palettes(), {{"Bar", {31, false}}});
    EXPECT_EQ(screen.items.size(), 1u);
    ASSERT_EQ(screen.sprites.size(), 2u);
    EXPECT_TRUE(screen.sprites[0].name.empty());  // the background animation first
    EXPECT_EQ(screen.sprites[1].name, "Fixer");
    ASSERT_EQ(screen.regions.size(), 1u);
    EXPECT_EQ(screen.regions[0].parameter, 31);
}

TEST(InteriorScenes, APadSceneGetsOneLaunchRegionAndItsFourShipPictures) {
    std::vector<fixtures::ShpImage> ships;
    for (std::uint8_t i = 0; i < 4; ++i) {
        fixtures::ShpImage ship = fixtures::shp_solid_image(5u + i, 7);
        ship.left = 100;  // the pictures stand where their own extents put them
        ship.top = 90;
        ships.push_back(ship);
    }
    SceneFile file = scene_file({{back(0, {}), iff_form("SHIP", {iff_chunk("SHAP", fixtures::write_shp(ships))}),
                                  fixtures::scene_region("RECT", "Launch", kLaunchRecordNumber, {100, 60, 219, 139}),
                                  fixtures::scene_region("RECT", "Launch again", kLaunchRecordNumber, {0, 0, 9, 9}),
                                  fixtures::scene_region("RECT", "Main Concourse", 3, {0, 150, 60, 199})}});
    file.scenes[0].index = 54;
    const ShipSceneCpu pad = build_ship_scene(file.scenes[0], file.bytes, shapes(), palettes(),
                                              {{"Main Concourse", {46, false}}}, 69, false);
    ASSERT_EQ(pad.screen.regions.size(), 2u);
    EXPECT_EQ(pad.screen.regions[0].parameter, 46);
    EXPECT_EQ(pad.screen.regions[1].action, kSceneLaunchAction);
    EXPECT_EQ(pad.screen.regions[1].parameter, 69);
    EXPECT_EQ(pad.screen.regions[1].label, "Launch");
    ASSERT_TRUE(pad.pad_ships);
    EXPECT_EQ(pad.pad_ships->pad, "refinery");
    EXPECT_EQ(pad.pad_ships->palette[7].r, 255);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pad.pad_ships->ships[i].image.width, static_cast<std::int32_t>(5 + i));
        EXPECT_EQ(pad.pad_ships->ships[i].x, 100.0f);
        EXPECT_EQ(pad.pad_ships->ships[i].y, 90.0f);
    }

    // Three frames are no pad ships.
    ships.pop_back();
    SceneFile three = scene_file({{back(0, {}), iff_form("SHIP", {iff_chunk("SHAP", fixtures::write_shp(ships))})}});
    EXPECT_FALSE(build_ship_scene(three.scenes[0], three.bytes, shapes(), palettes(), {}, 69, false).pad_ships);
}

TEST(InteriorScenes, PadKeysByScene) {
    EXPECT_EQ(pad_key_for_scene(15, false), "mining");
    EXPECT_EQ(pad_key_for_scene(56, false), "derelict");
    EXPECT_EQ(pad_key_for_scene(56, true), "ilvenna");
    EXPECT_EQ(pad_key_for_scene(13, false), "");
}

TEST(InteriorScenes, ThePadOfABaseBySpecialCodeThenByBaseType) {
    for (const bool expansion : {false, true}) {
        EXPECT_EQ(ship_screen_index_for_base(31, expansion), 3);
        EXPECT_EQ(ship_screen_index_for_base(32, expansion), 4);
        EXPECT_EQ(ship_screen_index_for_base(39, expansion), 5);
        EXPECT_EQ(ship_screen_index_for_base(41, expansion), 6);
        EXPECT_EQ(ship_screen_index_for_base(59, expansion), 10);
    }
    const int by_type[] = {3, 8, 9, 2, 1, 7};
    for (int code = 0; code < savegame::kStockBaseCount; ++code) {
        if (code == 31 || code == 32 || code == 39 || code == 41 || code == 59) continue;
        const int type = savegame::base_type(static_cast<std::uint8_t>(code), false);
        EXPECT_EQ(ship_screen_index_for_base(static_cast<std::uint8_t>(code), false), type <= 5 ? by_type[type] : 3)
            << code;
    }
    EXPECT_EQ(ship_screen_index_for_base(200, false), 3);  // no such base
}

TEST(InteriorScenes, TheTableListsTheStockScenesInScreenOrder) {
    ASSERT_EQ(kInteriorScenes.size(), 57u);
    EXPECT_EQ(first_screen_after_interiors(), 69);
    EXPECT_EQ(kInteriorScenes.front().scene, 58);
    EXPECT_EQ(kInteriorScenes[19].scene, 8);
    EXPECT_EQ(kInteriorScenes.back().scene, 70);
    for (std::size_t i = 0; i + 1 < kInteriorScenes.size(); ++i) EXPECT_FALSE(kInteriorScenes[i].expansion_only) << i;
    EXPECT_TRUE(kInteriorScenes.back().expansion_only);

    // Scene 13 (screen 38): the concourse links, then two guilds and the dealer.
    const InteriorSceneDef& row = kInteriorScenes[38 - kFirstInteriorScreen];
    ASSERT_EQ(row.scene, 13);
    const std::vector<std::pair<std::string, std::int32_t>> expected{
        {"Bar", 14}, {"Commodity Exchange", 63}, {"Mission Computer", 58}, {"Hangar", 15},
        {"Merchants' Guild", 61}, {"Mercenaries' Guild", 59}, {"Ship Dealer", 16}};
    ASSERT_EQ(row.links.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(row.links[i].name, expected[i].first);
        EXPECT_EQ(row.links[i].target_scene, expected[i].second);
        EXPECT_EQ(row.links[i].back, expected[i].first == "Hangar");
    }
}

TEST(InteriorScenes, FindSceneAndOutOfRangePaletteWarnings) {
    SceneFile file = scene_file({{back(0, {})}, {back(7, {})}, {back(1, {})}});
    EXPECT_EQ(find_scene(file.scenes, 1), &file.scenes[1]);
    EXPECT_EQ(find_scene(file.scenes, 9), nullptr);
    test::LogCapture log;
    log_out_of_range_scene_palettes(file.scenes, palettes());
    EXPECT_TRUE(log.contains("resolve_scene_palette: scene 1 PALT 7 out of range (2 palettes) -- falling back to 0"));
    EXPECT_FALSE(log.contains("scene 2 PALT"));
}

}  // namespace
}  // namespace voidhaul::screens
