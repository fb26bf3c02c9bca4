#include "screens/mfd/page_draw.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/saves/savegame_cargo.h"
#include "formats/texts/archive_text.h"
#include "input/graphics_settings.h"
#include "screens/mfd/flight_slot.h"
#include "screens/mfd_page_scene.h"

namespace voidhaul::screens {
namespace {

using test::PageScene;
using test::pictures_of;
using test::texts_of;

cockpit::SoftwarePage software(const char* tag, std::vector<std::uint8_t> tail) {
    cockpit::SoftwarePage p;
    p.tag = tag;
    p.tail = std::move(tail);
    return p;
}

MfdPageText text(std::string s, std::uint8_t colour, float x, float y) { return {std::move(s), colour, false, x, y}; }

std::unique_ptr<sim::NpcShip> ship_at(float z) {
    auto ship = std::make_unique<sim::NpcShip>();
    ship->position = {0.0f, 0.0f, z};
    ship->hull_index = 0;
    return ship;
}

// --- Target page ---

TEST(MfdTargetPage, NoTargetIsTheLabelCentredByMeasureOnTheBottomLine) {
    // "NO TARGET": eight glyphs 3 apart and a blank of 4, 28 wide; ((100 + 180) - 28) / 2.
    const MfdPageText expected = text("NO TARGET", 64, 126.0f, 126.0f);
    struct Case {
        const char* name;
        std::function<void(PageScene&)> set_up;
    };
    const Case cases[] = {
        {"no target", [](PageScene&) {}},
        {"target gone",
         [](PageScene& s) {
             auto ship = ship_at(40.0f);
             ship->alive = 0;
             s.state.target_id = s.add(std::move(ship));
         }},
        {"id of nothing", [](PageScene& s) { s.state.target_id = 999; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScene scene;
        c.set_up(scene);
        const MfdPageDrawing drawing = scene.draw(MfdPage::kTarget);
        EXPECT_EQ(texts_of(drawing), std::vector<MfdPageText>{expected});
        EXPECT_TRUE(pictures_of(drawing).empty());
    }
}

TEST(MfdTargetPage, LastTrakPageWithFourBytesColoursTheLabel) {
    PageScene scene;
    scene.pages = {software("TRAK", {0, 0, 42, 99}), software("TRAK", {1})};
    const auto texts = texts_of(scene.draw(MfdPage::kTarget));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].colour, 99);
}

TEST(MfdTargetPage, ScannerStaticShowsOnlyNoiseOnTargetAndViewObjectPages) {
    for (const MfdPage page : {MfdPage::kTarget, MfdPage::kViewObject}) {
        SCOPED_TRACE(static_cast<int>(page));
        PageScene scene;
        scene.state.target_id = scene.add(ship_at(40.0f));
        scene.state.scanner_static = true;
        scene.state.static_noise_seed = 77;
        const MfdPageDrawing drawing = scene.draw(page);
        ASSERT_EQ(drawing.elements.size(), 1u);
        const auto pictures = pictures_of(drawing);
        ASSERT_EQ(pictures.size(), 1u);
        const render::PlacedImage& noise = pictures[0];
        EXPECT_EQ(noise.x, 100.0f);
        EXPECT_EQ(noise.y, 50.0f);
        ASSERT_EQ(noise.image.width, 81);
        ASSERT_EQ(noise.image.height, 81);
        std::size_t lit = 0;
        for (std::int32_t y = 0; y < noise.image.height; ++y) {
            for (std::int32_t x = 0; x < noise.image.width; ++x) {
                std::uint8_t alpha = 0;
                const pal::Color c = test::pixel_at(noise.image, x, y, &alpha);
                ASSERT_EQ(alpha, 255);
                if (c == scene.palette[kMfdStaticColour]) {
                    ++lit;
                } else {
                    ASSERT_EQ(c, (pal::Color{0, 0, 0}));
                }
            }
        }
        EXPECT_GT(lit, 0u);
        EXPECT_LT(lit, 81u * 81u);
    }
}

TEST(MfdTargetPage, ViewObjectPageWithoutStaticDrawsNothing) {
    PageScene scene;
    scene.state.target_id = scene.add(ship_at(40.0f));
    EXPECT_TRUE(scene.draw(MfdPage::kViewObject).elements.empty());
}

TEST(MfdStatic, NoiseFollowsTheSeedAndZeroActsAsOne) {
    const pal::Palette palette = test::ramp_palette();
    const cockpit::GaugeBox box{0, 0, 15, 15};
    const auto a = mfd_static_picture(box, 5, palette);
    EXPECT_EQ(a.image.pixels, mfd_static_picture(box, 5, palette).image.pixels);
    EXPECT_NE(a.image.pixels, mfd_static_picture(box, 6, palette).image.pixels);
    EXPECT_EQ(mfd_static_picture(box, 0, palette).image.pixels, mfd_static_picture(box, 1, palette).image.pixels);
    // First pixel of seed 1: 1 ^ 1 << 13 = 8193, ^ >> 17 keeps it; bit 0 set, so lit.
    EXPECT_EQ(test::pixel_at(mfd_static_picture(box, 1, palette).image, 0, 0), palette[64]);
    EXPECT_TRUE(mfd_static_picture({10, 10, 10, 20}, 1, palette).image.pixels.empty());
}

TEST(MfdTargetPage, ShipFramesFollowArmourAndShieldLevels) {
    PageScene scene;
    scene.ships.hull_gpu.resize(1);
    // Frame i is one pixel of index 20 + i at the hot spot.
    for (std::uint8_t i = 0; i < 16; ++i) scene.ships.hull_gpu[0].mfd_target.push_back(test::row_picture(1, 20 + i));
    auto ship = ship_at(40.9f);
    ship->name = "Bo";
    sim::ShieldArmourState& d = ship->defence;
    d.armour_capacity = {100, 100, 100, 0};
    d.armour = {74, 75, 100, 0};             // facing 0 below 75 percent
    d.shield_capacity = {100, 100, 0, 100};  // facing 2 without a maximum: all three
    d.shield = {100, 60, 0, 10};             // all three, two, all three, none
    scene.state.target_id = scene.add(std::move(ship));
    const MfdPageDrawing drawing = scene.draw(MfdPage::kTarget);

    const auto pictures = pictures_of(drawing);
    std::vector<pal::Color> colours;
    for (const auto& p : pictures) {
        // Centre (140, 90) moved up by the default shift of 4.
        EXPECT_EQ(p.x, 140.0f);
        EXPECT_EQ(p.y, 86.0f);
        colours.push_back(test::pixel_at(p.image, 0, 0));
    }
    const pal::Palette& pal = scene.palette;
    const std::vector<pal::Color> expected{
        pal[42], pal[21], pal[22], pal[23],  // armour 0 in the damaged colour, 1-3 their own
        pal[24], pal[25], pal[26],           // facing 0 full
        pal[28], pal[29],                    // facing 1 at 60 percent: the half and quarter frames
        pal[30], pal[31], pal[32],           // facing 2 without a maximum
    };
    EXPECT_EQ(colours, expected);
    EXPECT_EQ(texts_of(drawing), std::vector<MfdPageText>{text("Bo  40m", 64, 128.5f, 126.0f)});
}

TEST(MfdTargetPage, ShieldOverlayShowsOnlyThroughTheCockpitCutout) {
    PageScene scene;
    scene.ships.hull_gpu.resize(1);
    std::vector<shp::Image>& frames = scene.ships.hull_gpu[0].mfd_target;
    frames.resize(16);
    for (std::int16_t y = 4; y < 7; ++y)
        for (std::int16_t x = 4; x < 7; ++x) frames[4].pixels.push_back({x, y, 30});
    auto ship = ship_at(10.0f);
    ship->defence.has_shield = 1;
    ship->defence.shield_capacity[0] = 100.0f;
    ship->defence.shield[0] = 100.0f;
    scene.state.target_id = scene.add(std::move(ship));

    std::vector<std::optional<CockpitHullAssets>> cockpits(1);
    cockpits[0].emplace();
    FlightRenderRefs render = scene.render();
    render.cockpits = &cockpits;
    const auto count = [&] {
        return pictures_of(draw_mfd_page(MfdPage::kTarget, scene.box, scene.state, scene.player(), render, 0)).size();
    };
    EXPECT_EQ(count(), 2u);  // the full-shield frame and its overlay
    cockpits[0]->views[0].emplace();
    cockpits[0]->views[0]->picture.image = render::blank_rgba(320, 200);
    for (std::size_t i = 3; i < cockpits[0]->views[0]->picture.image.pixels.size(); i += 4)
        cockpits[0]->views[0]->picture.image.pixels[i] = 255;
    EXPECT_EQ(count(), 1u);  // the cockpit hides the overlay
    scene.box = {0, 0, 10, 10};
    EXPECT_EQ(count(), 1u);
}

TEST(MfdTargetPage, EjectedPilotAndCanisterNames) {
    struct Case {
        const char* name;
        bool canister;
        std::int32_t art;
        bool identified;
        const char* display;
        const char* shown;
    };
    const Case cases[] = {
        {"unidentified pilot", false, -1, false, "Pilot", "Unknown"},
        {"identified pilot", false, -1, true, "Pilot", "Pilot"},
        {"identified canister", true, 3, true, "Grain", "Grain"},
        {"canister art out of range", true, 11, true, "Grain", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScene scene;
        MfdTargetPicture pilot{true, test::row_picture(2, 5), "Pilot"};
        std::vector<MfdTargetPicture> canisters(11);
        canisters[3] = {true, test::row_picture(2, 6), c.display};
        auto object = std::make_unique<sim::EjectedPilot>();
        object->position = {0.0f, 30.0f, 0.0f};
        object->is_canister = c.canister;
        object->canister_class = c.art;
        object->identified = c.identified ? 1 : 0;
        object->code = 3;
        scene.state.target_id = scene.add(std::move(object));
        FlightRenderRefs render = scene.render();
        render.pilot_picture = &pilot;
        render.canister_pictures = &canisters;
        const MfdPageDrawing drawing = draw_mfd_page(MfdPage::kTarget, scene.box, scene.state, scene.player(), render, 0);
        const auto texts = texts_of(drawing);
        ASSERT_EQ(texts.size(), 1u);
        const std::string expected_name = c.shown ? c.shown : archive_text::commodity_name(3);
        EXPECT_EQ(texts[0].text, expected_name + "  30m");
        EXPECT_EQ(pictures_of(drawing).size(), c.art == 11 ? 0u : 1u);
    }
}

TEST(MfdTargetPage, BodyShowsItsNameOnlyOnceIdentified) {
    for (const bool identified : {false, true}) {
        SCOPED_TRACE(identified);
        PageScene scene;
        auto body = std::make_unique<sim::NavigableBody>();
        body->name = "Oxford";
        body->body_index = 5;  // no space bodies: no picture
        body->identified = identified ? 1 : 0;
        scene.state.target_id = scene.add(std::move(body));
        const auto texts = texts_of(scene.draw(MfdPage::kTarget));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, identified ? "Oxford  0m" : "Unknown  0m");
    }
}

// --- Cutout and cockpit art ---

TEST(MfdCutout, DropsPixelsOutsideTheBoxAndOnVisibleCockpitPixels) {
    const shp::Image picture = test::row_picture(5, 9);  // canvas x 8 to 12 at y 20
    render::CpuDrawItem cockpit;
    cockpit.image = render::blank_rgba(2, 1);
    cockpit.image.pixels[3] = 255;  // (10, 20) visible, (11, 20) transparent
    cockpit.x = 10.7f;               // taken as 10
    cockpit.y = 20.0f;
    const shp::Image clipped = clip_image_to_mfd_cutout(picture, 8, 20, {9, 0, 30, 30}, &cockpit);
    std::vector<std::int16_t> xs;
    for (const shp::Pixel& p : clipped.pixels) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<std::int16_t>{1, 3, 4}));
    EXPECT_EQ(clip_image_to_mfd_cutout(picture, 8, 20, {9, 0, 30, 30}, nullptr).pixels.size(), 4u);
}

TEST(MfdCockpitArt, CameraViewPicksTheViewPicture) {
    std::vector<std::optional<CockpitHullAssets>> cockpits(1);
    cockpits[0].emplace();
    for (const std::size_t slot : {0u, 1u, 2u, 3u, 4u, 6u}) {
        cockpits[0]->views[slot].emplace();
        cockpits[0]->views[slot]->picture.x = static_cast<float>(slot);
    }
    const struct {
        std::int32_t view;
        float slot;
    } cases[] = {{0, 0}, {1, 3}, {2, 1}, {3, 2}, {4, 4}, {5, 4}, {6, 6}, {12, 4}, {-1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        FlightState state;
        state.camera_view = c.view;
        const render::CpuDrawItem* art = mfd_cockpit_art(cockpits, state);
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->x, c.slot);
    }
    FlightState other;
    other.cockpit_index = 1;
    EXPECT_EQ(mfd_cockpit_art(cockpits, other), nullptr);
    cockpits[0]->views[0].reset();
    EXPECT_EQ(mfd_cockpit_art(cockpits, FlightState{}), nullptr);
}

// --- Cargo page ---

TEST(MfdCargoPage, MissionCargoOnlyWithUnknownCredits) {
    PageScene scene;
    scene.cargo = {{"Secret Plans", 40, 1, false, -1}};
    // "CREDITS : ?" is 11 characters of MFD width 3, 43 wide: 140 - 21.
    EXPECT_EQ(texts_of(scene.draw(MfdPage::kCargo)),
              (std::vector<MfdPageText>{text("Mission Cargo", 37, 104, 61), text("CREDITS : ?", 64, 119, 129)}));
}

TEST(MfdCargoPage, SummaryListsCategoriesOneToNineThenZero) {
    PageScene scene;
    scene.credits = 1234;
    scene.pages = {software("CRGO", {4, 0, 4, 0, 1, 0, 50, 51, 52})};
    scene.cargo = {{"A", 1, 1, false, 0}, {"B", 2, 1, false, 2}, {"C", 3, 1, false, 2}};
    const auto texts = texts_of(scene.draw(MfdPage::kCargo));
    const std::string two = std::string("2 ") + savegame::cargo_category_name(2);
    const std::string zero = std::string("0 ") + savegame::cargo_category_name(0);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], text(two, 50, 104, 61));
    EXPECT_EQ(texts[1], text(zero, 50, 104, 69));
    EXPECT_EQ(texts[2].text, "CREDITS : 1234");
    EXPECT_EQ(texts[2].colour, 52);
}

TEST(MfdCargoPage, CategoryViewStartsOnRowThreeWithQuantitiesRightAligned) {
    PageScene scene;
    scene.credits = 5;
    scene.state.cargo_page_category = 2;
    scene.cargo = {{"Widgets", 200, 12, false, 2}, {"Other", 201, 1, false, 3}, {"Gadgets", 202, 7, true, 2}};
    const auto texts = texts_of(scene.draw(MfdPage::kCargo));
    const std::string title = savegame::cargo_category_name(2);
    ASSERT_EQ(texts.size(), 5u);  // no credits line
    EXPECT_EQ(texts[0].text, title);
    EXPECT_EQ(texts[0].y, 65.0f);
    // Rows from row 3 (step 8); "12" is 7 wide and ends at 180 - 4.
    EXPECT_EQ(texts[1], text("Widgets", 37, 104, 81));
    EXPECT_EQ(texts[2], text("12", 37, 169, 81));
    EXPECT_EQ(texts[3], text("Gadgets", 42, 104, 89));
    EXPECT_EQ(texts[4], text("7", 42, 173, 89));
}

// --- Damage report, destination, comms, plain text ---

TEST(MfdDamageReportPage, TitleMovesWithTheLayoutRowsDoNot) {
    PageScene scene;
    scene.state.equipment_condition.generators.resize(1);
    scene.state.equipment_condition.generators[0].damage_percent = 100.0f;
    scene.pages = {software("DMGD", {0, 0, 10, 0, 1, 0, 107, 34, 41, 175})};
    const auto texts = texts_of(scene.draw(MfdPage::kDamageReport));
    ASSERT_EQ(texts.size(), 4u);  // a bare ship: the title and three rows
    // "DAMAGE REPORT": 13 characters, 51 wide: 140 - 25.
    EXPECT_EQ(texts[0], text("DAMAGE REPORT", 107, 115, 67));
    EXPECT_EQ(texts[1], text("Generators", 175, 100, 81));
    EXPECT_EQ(texts[2], text("Maneuvering Jets", 107, 100, 89));
    EXPECT_EQ(texts[3], text("Thrusters", 107, 100, 97));
}

TEST(MfdDestinationPage, NoneStillShowsTheRangeAndTheNoticeWhileLive) {
    for (const std::uint64_t now : {100u, 200u}) {
        SCOPED_TRACE(now);
        PageScene scene;
        scene.system_name = "Vega";
        scene.destination_range = 1234.5f;
        scene.state.nav_notice = "Route set";
        scene.state.nav_notice_until = 150;
        const auto texts = texts_of(scene.draw(MfdPage::kDestination, now));
        std::vector<MfdPageText> expected{
            text("System", 42, 129, 69),       // 6 letters, 23 wide
            text("Vega", 35, 133, 77),         // 15 wide
            text("Destination:", 42, 104, 93),
            text("NONE", 35, 109, 101),
            text("Range: ", 42, 104, 117),
            text("1235m", 35, 131, 117),       // "Range: " is 27 wide
        };
        if (now < 150) expected.push_back(text("Route set", 35, 123, 133));
        EXPECT_EQ(texts, expected);
    }
}

TEST(MfdCommPage, ContactRowsStartWithTheirNumber) {
    PageScene scene;
    const auto texts = texts_of(scene.draw(MfdPage::kCommMenu));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], text("1 ", 107, 104, 61));
    EXPECT_EQ(texts[1].x, 112.0f);  // 4 + two advances of 4
    EXPECT_EQ(texts[1].y, 61.0f);
}

TEST(MfdCommPage, ContactRowsSplitAtBlanksAndShortenOutsideClassic) {
    const int experience = g_iExperienceMode;
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        g_iExperienceMode = mode;
        PageScene scene;
        scene.state.comm_menu.contact_rows = {"Alpha Bravo Charlie Delta Echo Foxtrot"};
        const auto texts = texts_of(scene.draw(MfdPage::kCommMenu));
        // 22 characters a line: (80 - 12) div 3.
        const std::vector<MfdPageText> classic{text("1 ", 107, 104, 61), text("Alpha Bravo Charlie", 107, 112, 61),
                                               text("Delta Echo Foxtrot", 107, 112, 69), text("2 ", 107, 104, 77),
                                               text("Never mind", 107, 112, 77)};
        // Cut until the text and "..." fit the 68 pixels after the label.
        const std::vector<MfdPageText> shortened{text("1 ", 107, 104, 61), text("Alpha Bravo Ch...", 107, 112, 61),
                                                 text("2 ", 107, 104, 69), text("Never mind", 107, 112, 69)};
        EXPECT_EQ(texts, mode == 0 ? classic : shortened);
    }
    g_iExperienceMode = experience;
}

TEST(MfdCommPage, LinesOfAChosenContactWrapAndStopAtTheBoxBottom) {
    PageScene scene;
    scene.state.comm_menu.stage = 1;
    scene.state.comm_menu.lines = {{1, "Hello there"}};
    std::vector<MfdPageText> expected{text("1 - Hello there", 107, 108, 65), text("2 - Never mind", 107, 108, 74)};
    EXPECT_EQ(texts_of(scene.draw(MfdPage::kCommMenu)), expected);
    // 24 high: the second row's offset 4 + 13 + 7 lies on the edge, a third would not.
    scene.box = {100, 50, 180, 74};
    scene.state.comm_menu.lines = {{1, "Hello there"}, {2, "Bye"}};
    const auto texts = texts_of(scene.draw(MfdPage::kCommMenu));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "2 - Bye");
}

TEST(MfdPlainTextPage, NotAvailableAndTheNoticeInThePlainPalette) {
    PageScene scene;
    scene.state.mfd_notice_text = "No target selected.";
    const std::vector<MfdPageText> expected{{"NOT AVAILABLE", 0, true, 104, 61}, {"No target selected.", 0, true, 104, 69}};
    EXPECT_EQ(texts_of(scene.draw(MfdPage::kNotAvailable)), expected);
}

// --- CPU screen and slot rebuild ---

TEST(MfdPageCpuScreen, GlyphsShowTheRunColourAtTheFontsInk) {
    PageScene scene;
    const CpuScreen screen = mfd_page_cpu_screen(scene.draw(MfdPage::kTarget), scene.render());
    ASSERT_EQ(screen.items.size(), 8u);  // "NO TARGET" without the blank
    EXPECT_EQ(screen.items[0].x, 126.0f);
    std::uint8_t alpha = 0;
    EXPECT_EQ(test::pixel_at(screen.items[0].image, 0, 0, &alpha), scene.palette[64]);
    EXPECT_EQ(alpha, 255);
}

TEST(FlightMfdSlot, NullBoxOrPageWithoutContentOnlyEmptiesTheLists) {
    const struct {
        const char* name;
        MfdPage page;
        bool box;
    } cases[] = {{"no box", MfdPage::kTarget, false}, {"page 0", MfdPage::kNone, true}, {"page 10", MfdPage::kShields, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageScene scene;
        std::vector<GpuDrawItem> items(3);
        std::vector<gpu::Texture*> textures{reinterpret_cast<gpu::Texture*>(0x10)};
        std::optional<cockpit::GaugeBox> box;
        if (c.box) box = scene.box;
        rebuild_flight_mfd_slot(c.page, box, items, textures, scene.state, scene.player(), scene.render(), 0);
        EXPECT_TRUE(items.empty());
        EXPECT_TRUE(textures.empty());
    }
}

TEST(MfdPageDraw, NothingForPagesZeroAndTen) {
    PageScene scene;
    EXPECT_TRUE(scene.draw(MfdPage::kNone).elements.empty());
    EXPECT_TRUE(scene.draw(MfdPage::kShields).elements.empty());
}

}  // namespace
}  // namespace voidhaul::screens
