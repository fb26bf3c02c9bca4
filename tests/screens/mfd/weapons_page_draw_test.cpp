#include "screens/mfd/weapons_page_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "screens/mfd_page_scene.h"

namespace voidhaul::screens {
namespace {

using test::PageScene;
using test::pictures_of;
using test::texts_of;

constexpr std::uint8_t kText = 10;
constexpr std::uint8_t kOff = 11;
constexpr std::uint8_t kOn = 12;
constexpr std::uint8_t kOffAlternate = 13;
constexpr std::uint8_t kOnAlternate = 14;

// The bar lies two pixel rows high at (102, 130 - 2 x 7 - 8) and is 76 long.
const render::PlacedImage* find_bar(const std::vector<render::PlacedImage>& pictures) {
    for (const render::PlacedImage& p : pictures)
        if (p.x == 102.0f && p.y == 108.0f && p.image.width == 76 && p.image.height == 2) return &p;
    return nullptr;
}

std::optional<WeaponsChargeBar> bar_of(const PageScene& scene) {
    return weapons_charge_bar(scene.state, scene.player(), scene.render(), weapons_page_seat(scene.state), scene.art);
}

TEST(WeaponsPageBar, HeatLockShowsTheOnAlternateColourOverALargerHeatRatio) {
    PageScene scene;
    scene.guns = {{0, 1, 0}, {1, 2, 0}};
    scene.gun_types[0].heat.capacity = 10.0f;
    scene.gun_types[0].heat.lock_s = 2.0f;
    scene.gun_types[1].heat.capacity = 10.0f;
    scene.state.fire_state.gun_mounts[0].locked = true;
    scene.state.fire_state.gun_mounts[0].lock_left = 0.5f;
    scene.state.fire_state.gun_mounts[1].heat = 9.0f;
    EXPECT_EQ(bar_of(scene), (WeaponsChargeBar{0.25f, kOnAlternate}));

    const auto pictures = pictures_of(scene.draw(MfdPage::kWeapons));
    const render::PlacedImage* bar = find_bar(pictures);
    ASSERT_NE(bar, nullptr);
    // 76 x 0.25 = 19 filled pixels in each row, the rest in the off colour.
    for (const std::int32_t row : {0, 1}) {
        EXPECT_EQ(test::pixel_at(bar->image, 18, row), scene.palette[kOnAlternate]);
        EXPECT_EQ(test::pixel_at(bar->image, 19, row), scene.palette[kOff]);
    }
}

TEST(WeaponsPageBar, WhichGunsAndStatesDriveIt) {
    struct Case {
        const char* name;
        std::function<void(PageScene&)> set_up;
        std::optional<WeaponsChargeBar> bar;
    };
    const Case cases[] = {
        {"nothing charging, locked or warm", [](PageScene& s) { s.guns = {{0, 1, 0}}; }, std::nullopt},
        {"heat alone",
         [](PageScene& s) {
             s.guns = {{0, 1, 0}};
             s.gun_types[0].heat.capacity = 8.0f;
             s.state.fire_state.gun_mounts[0].heat = 2.0f;
         },
         WeaponsChargeBar{0.25f, kOn}},
        {"pilot gun on hardpoint 0 without an entry charges",
         [](PageScene& s) {
             s.guns = {{0, 0, 0}};
             s.gun_types[0].charge.full_s = 1.5f;
             s.state.fire_state.charges[0].charging = true;
             s.state.fire_state.charges[0].charged_s = 0.75f;
         },
         WeaponsChargeBar{0.5f, kOn}},
        {"pilot gun on hardpoint 9 with a forward entry",
         [](PageScene& s) {
             s.guns = {{0, 9, 0}};
             s.state.hardpoint_layout.gun_turret[9] = sim::PlayerHardpointLayout::kForward;
             s.state.fire_state.charges[0].charging = true;
             s.state.fire_state.charges[0].charged_s = 9.0f;  // more than full counts as full
         },
         WeaponsChargeBar{1.0f, kOn}},
        {"a turret gun does not drive the pilot's bar",
         [](PageScene& s) {
             s.guns = {{0, 5, 0}};
             s.state.fire_state.charges[0].charging = true;
         },
         std::nullopt},
        {"charging wins over a lock",
         [](PageScene& s) {
             s.guns = {{0, 1, 0}, {1, 2, 0}};
             s.gun_types[0].heat.capacity = 10.0f;
             s.state.fire_state.gun_mounts[0].locked = true;
             s.gun_types[1].charge.full_s = 2.0f;
             s.state.fire_state.charges[1].charging = true;
             s.state.fire_state.charges[1].charged_s = 0.5f;
         },
         WeaponsChargeBar{0.25f, kOn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScene scene;
        c.set_up(scene);
        EXPECT_EQ(bar_of(scene), c.bar);
    }
}

TEST(WeaponsPage, WithoutABarTheReadoutLinesStillShow) {
    PageScene scene;
    scene.guns = {{0, 1, 0}};
    const MfdPageDrawing drawing = scene.draw(MfdPage::kWeapons);
    EXPECT_EQ(find_bar(pictures_of(drawing)), nullptr);
    const std::vector<MfdPageText> expected{{"G: Las", kText, false, 102, 118}, {"W: No Missiles", kText, false, 102, 126}};
    EXPECT_EQ(texts_of(drawing), expected);
}

TEST(WeaponsPageIcons, HardpointSevenFromTurretSeatZeroUsesTheSecondSwitch) {
    const struct {
        const char* name;
        std::array<std::uint8_t, 2> switches;
        std::uint16_t status;
        std::uint8_t colour;
    } cases[] = {
        {"second switch off", {1, 0}, 0, kOff},
        {"second switch on", {0, 1}, 0, kOn},
        {"off with a status word", {1, 0}, 3, kOffAlternate},
        {"on with a status word", {0, 1}, 3, kOnAlternate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageScene scene;
        scene.state.camera_view = 4;
        scene.state.turrets[0].kind = 1;
        scene.state.turret_gun_toggles[0] = c.switches;
        const savegame::GunMount mount{0, 7, c.status};
        scene.guns = {mount};
        EXPECT_EQ(weapons_gun_icon_colour(scene.state, mount, 0, scene.art), c.colour);

        scene.art.gun_icons = {std::nullopt, test::row_picture(2, 99)};  // the turret icon of gun 0
        const auto pictures = pictures_of(scene.draw(MfdPage::kWeapons));
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(test::pixel_at(pictures[0].image, 1, 0), scene.palette[c.colour]);
    }
}

TEST(WeaponsPageIcons, PilotSwitchesAndMissingIcons) {
    PageScene scene;
    scene.guns = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}};
    scene.state.gun_toggles[1] = 0;
    scene.art.gun_icons = {test::row_picture(1, 1), std::nullopt, test::row_picture(1, 1)};  // no icon for gun 2
    const auto pictures = pictures_of(scene.draw(MfdPage::kWeapons));
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(test::pixel_at(pictures[0].image, 0, 0), scene.palette[kOn]);
    EXPECT_EQ(test::pixel_at(pictures[1].image, 0, 0), scene.palette[kOff]);
}

TEST(WeaponsPageIcons, TurretSeatLaunchersAreOnAndPilotLaunchersFollowTheSelection) {
    for (const bool turret : {true, false}) {
        SCOPED_TRACE(turret);
        PageScene scene;
        if (turret) {
            scene.state.camera_view = 4;
            scene.state.turrets[0].kind = 1;
        }
        scene.launchers = {{50, static_cast<std::uint8_t>(turret ? 6 : 1), 0}};
        scene.art.launcher_icons = {test::row_picture(1, 1)};
        scene.art.decoy_icons = {test::row_picture(1, 1)};
        const auto pictures = pictures_of(scene.draw(MfdPage::kWeapons));
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(test::pixel_at(pictures[0].image, 0, 0), scene.palette[turret ? kOn : kOff]);
    }
}

TEST(WeaponsPageDecoys, IconOfTheDecoyTypeAndItsCountRightAligned) {
    for (const std::int32_t held : {3, 0}) {
        SCOPED_TRACE(held);
        PageScene scene;
        guns::LauncherType dispenser;
        dispenser.id = 60;
        dispenser.family = "decoy";
        dispenser.dispenser = true;
        scene.launcher_types = {dispenser};
        scene.launchers = {{60, 1, 0}};
        guns::MissileType decoy;
        decoy.id = 130;
        decoy.has_family = true;
        decoy.family = guns::kFamilyDecoy;
        scene.missile_types.push_back(decoy);
        scene.hold.mod_rounds = {{130, held}};
        // Decoy 130 takes icon 3, four pixels wide.
        scene.art.decoy_icons = {test::row_picture(2, 1), std::nullopt, std::nullopt, test::row_picture(4, 1)};
        const MfdPageDrawing drawing = scene.draw(MfdPage::kWeapons);
        const auto pictures = pictures_of(drawing);
        ASSERT_EQ(pictures.size(), 1u);
        // Icon and count "0"/"3" (3 wide) with a gap: 8 wide, right-aligned 2 inside x2 = 180.
        EXPECT_EQ(pictures[0].x, 170.0f);
        EXPECT_EQ(pictures[0].y, 55.0f);
        EXPECT_EQ(pictures[0].image.width, 4);
        EXPECT_EQ(test::pixel_at(pictures[0].image, 0, 0), scene.palette[held > 0 ? kOn : kOff]);
        const auto texts = texts_of(drawing);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], (MfdPageText{std::to_string(held), kText, false, 175, 59}));
    }
}

TEST(WeaponsPage, SeatOfTheView) {
    const struct {
        std::int32_t view;
        bool seat_present;
        std::int32_t seat;
    } cases[] = {{0, true, -1}, {4, true, 0}, {5, false, -1}, {11, true, 7}, {12, true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        FlightState state;
        state.camera_view = c.view;
        if (c.view >= 4 && c.view <= 11) state.turrets[static_cast<std::size_t>(c.view - 4)].kind = c.seat_present ? 1 : 0;
        EXPECT_EQ(weapons_page_seat(state), c.seat);
    }
}

TEST(WeaponsPage, SilhouetteOfTheFlownHullElseTheStockOneCentredAboveTheMiddle) {
    PageScene scene;
    std::array<std::optional<shp::Image>, 4> stock;
    for (std::uint8_t i = 0; i < 4; ++i) stock[i] = test::row_picture(1, 40 + i);
    const shp::Image own = test::row_picture(1, 50);
    FlightRenderRefs render = scene.render();
    render.hull_silhouettes = &stock;
    FlightPlayerRefs player = scene.player();
    player.hull_class = savegame::HullClass::dozeva;

    const shp::Image* stock_pick = weapons_page_silhouette(scene.state, player, render);
    ASSERT_NE(stock_pick, nullptr);
    const auto pictures = pictures_of(draw_mfd_page(MfdPage::kWeapons, scene.box, scene.state, player, render, 0));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].x, 140.0f);
    EXPECT_EQ(pictures[0].y, 84.0f);  // the default shift of 6

    scene.state.weapons_silhouette = &own;
    EXPECT_EQ(weapons_page_silhouette(scene.state, player, render), &own);
    player.hull_class = savegame::HullClass::none;
    scene.state.weapons_silhouette = nullptr;
    EXPECT_EQ(weapons_page_silhouette(scene.state, player, render), nullptr);
}

}  // namespace
}  // namespace voidhaul::screens
