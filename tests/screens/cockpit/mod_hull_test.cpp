#include "screens/cockpit/mod_hull.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_state_guard.h"
#include "support/gauged_cockpit.h"

namespace voidhaul::screens {
namespace {

using cockpit::GaugeBox;
using test::solid_picture;

pal::Palette test_palette() {
    pal::Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = {static_cast<std::uint8_t>(i), 0, 0};
    return p;
}

// A w x h mod picture, opaque red (alpha 255) or fully transparent (alpha 0).
ship_mods::CockpitPicture mod_picture(int w, int h, bool opaque = true, int hd = 1) {
    auto pixels = std::make_shared<mod_media::RgbaPixels>();
    pixels->width = w;
    pixels->height = h;
    pixels->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (std::size_t i = 0; i < pixels->rgba.size(); i += 4) {
        pixels->rgba[i] = 90;
        pixels->rgba[i + 3] = opaque ? 255 : 0;
    }
    ship_mods::CockpitPicture picture;
    picture.pixels = std::move(pixels);
    picture.hd_factor = hd;
    return picture;
}

std::uint8_t alpha_at(const render::CpuDrawItem& item, int cx, int cy) {
    const int px = cx - static_cast<int>(item.x), py = cy - static_cast<int>(item.y);
    if (px < 0 || py < 0 || px >= item.image.width || py >= item.image.height) return 0;
    return item.image.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(item.image.width) + static_cast<std::size_t>(px)) * 4 + 3];
}

// A front view and turret seat 1 view of solid pixels, a left MFD slot of each group, a
// crosshair at the canvas centre, an autopilot light and a shield gauge.
CockpitHullAssets alias_cockpit() {
    CockpitHullAssets c = test::gauged_cockpit();
    c.views[0] = CockpitViewAssets{solid_picture(0, 0, 320, 200), std::nullopt, 320};
    c.views[1] = CockpitViewAssets{solid_picture(0, 0, 320, 200), std::nullopt, 320};
    c.views[4] = CockpitViewAssets{solid_picture(0, 0, 320, 200), std::nullopt, 320};
    c.mfd_slots = {{{10, 120, 70, 180}, 0, 26, 'l'}, {{10, 120, 70, 180}, 1, 26, 'l'}};
    c.crosshair = solid_picture(155, 95, 11, 11);
    c.autopilot_box = GaugeBox{100, 10, 120, 20};
    c.autopilot_frames[0] = solid_picture(106, 11, 9, 9);
    c.autopilot_frames[1] = solid_picture(106, 11, 9, 9);
    c.shield_box = GaugeBox{140, 150, 180, 190};
    c.shield_background = solid_picture(141, 151, 39, 39);
    c.shield_frames = {solid_picture(150, 160, 5, 5)};
    c.hud_regions = {{0, 0, 319, 199}, {0, 0, 100, 100}, {200, 0, 319, 100}};
    c.mfd_page_lists = {};
    return c;
}

TEST(ModHullCockpit, ViewPictures) {
    const pal::Palette palette = test_palette();
    struct Case {
        const char* name;
        std::size_t view;
        ship_mods::CockpitPicture picture;
        bool alias_has_seat_1;
        bool present;
        int width;
        float x;
        int picture_width;
    };
    const Case cases[] = {
        {"a 480 wide front view is centred on the canvas", 0, mod_picture(480, 200), true, true, 480, -80.0f, 480},
        {"a 300 wide front view keeps the canvas width", 0, mod_picture(300, 200), true, true, 320, 0.0f, 300},
        {"a view that does not reduce becomes transparent", 0, mod_picture(320, 200, false), true, true, 320, 0.0f, 320},
        {"an HD view is reduced to its native size", 1, mod_picture(640, 400, true, 2), true, true, 320, 0.0f, 320},
        {"a view the alias lacks is ignored", 2, mod_picture(320, 200), true, false, 0, 0.0f, 0},
        {"turret seat 5 copies seat 1", 8, mod_picture(320, 200), true, true, 320, 0.0f, 320},
        {"turret seat 5 without seat 1 is ignored", 8, mod_picture(320, 200), false, false, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CockpitHullAssets alias = alias_cockpit();
        if (!c.alias_has_seat_1) alias.views[4].reset();
        ship_mods::PlayerHullCockpit hull;
        hull.views[c.view] = c.picture;
        const CockpitHullAssets built = mod_hull_cockpit(alias, hull, palette);
        ASSERT_EQ(built.views[c.view].has_value(), c.present);
        if (!c.present) continue;
        const CockpitViewAssets& view = *built.views[c.view];
        EXPECT_EQ(view.width, c.width);
        EXPECT_EQ(view.picture.x, c.x);
        EXPECT_EQ(view.picture.image.width, c.picture_width);
        EXPECT_EQ(view.hd_picture.has_value(), c.picture.hd_factor > 1);
        const bool opaque = c.picture.pixels->rgba[3] != 0;
        EXPECT_EQ(alpha_at(view.picture, 160, 20), opaque ? 255 : 0);
    }
}

TEST(ModHullCockpit, MfdWindows) {
    const pal::Palette palette = test_palette();
    CockpitHullAssets alias = alias_cockpit();
    // The alias's left MFD window: its box less a one-pixel frame is see-through.
    for (int y = 121; y < 180; ++y) {
        for (int x = 11; x < 70; ++x) alias.views[0]->picture.image.pixels[(static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 4 + 3] = 0;
    }
    ship_mods::PlayerHullCockpit hull;
    hull.views[0] = mod_picture(320, 200);
    hull.layout.mfds = std::vector<ship_mods::CockpitMfd>{{'l', std::nullopt, {200, 20, 260, 80}},
                                                           {'r', std::nullopt, {250, 120, 300, 180}}};
    const CockpitHullAssets built = mod_hull_cockpit(alias, hull, palette);
    const render::CpuDrawItem& front = built.views[0]->picture;
    struct Probe {
        const char* name;
        int x, y;
        std::uint8_t alpha;
    } const probes[] = {
        {"the left MFD's window takes the alias's shape: its frame", 200, 20, 255},
        {"the left MFD's window takes the alias's shape: its inside", 230, 50, 0},
        {"the unmatched right MFD is fully transparent: corner", 250, 120, 0},
        {"the unmatched right MFD is fully transparent: far corner", 300, 180, 0},
        {"outside every MFD the mod picture stays", 160, 20, 255},
        {"the alias's old MFD place is not cut", 40, 150, 255},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(alpha_at(front, p.x, p.y), p.alpha);
    }
    ASSERT_EQ(built.mfd_slots.size(), 3u);
    EXPECT_EQ(built.mfd_slots[1].cycle_scancode, 27);
    EXPECT_EQ(built.mfd_slots[2].view_group, 1);
}

TEST(ModHullCockpit, RadarCuts) {
    const pal::Palette palette = test_palette();
    struct Case {
        const char* name;
        GaugeBox alias_box;
        GaugeBox mod_box;
        std::uint8_t centre_alpha;
        std::uint8_t corner_alpha;
    };
    const Case cases[] = {
        // The alias view is solid, so a window of the same size keeps every pixel.
        {"same size: a window from the alias's box", {100, 100, 140, 140}, {200, 100, 240, 140}, 255, 255},
        {"another size: an ellipse", {100, 100, 140, 140}, {200, 100, 250, 150}, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CockpitHullAssets alias = alias_cockpit();
        alias.radar_box = c.alias_box;
        ship_mods::PlayerHullCockpit hull;
        hull.views[0] = mod_picture(320, 200);
        hull.layout.radar_box = c.mod_box;
        const CockpitHullAssets built = mod_hull_cockpit(alias, hull, palette);
        const auto& front = built.views[0]->picture;
        EXPECT_EQ(alpha_at(front, (c.mod_box.x1 + c.mod_box.x2) / 2, (c.mod_box.y1 + c.mod_box.y2) / 2), c.centre_alpha);
        EXPECT_EQ(alpha_at(front, c.mod_box.x1, c.mod_box.y1), c.corner_alpha);
    }
}

TEST(ModHullCockpit, LayoutSteps) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> offsets;
        ship_mods::CockpitLayout layout;
        std::vector<std::int16_t> want_offsets;
        float crosshair_x;
        float crosshair_y;
        std::size_t regions_first_x2;
    };
    auto with = [](auto change) {
        ship_mods::CockpitLayout l;
        change(l);
        return l;
    };
    const Case cases[] = {
        {"offsets (12) over none move the crosshair down 12", {},
         with([](auto& l) { l.projection_offsets = std::vector<std::int16_t>{12}; }), {12}, 155, 107, 319},
        {"offsets (5, 8) over (0, 0, 0) are ignored", {0, 0, 0},
         with([](auto& l) { l.projection_offsets = std::vector<std::int16_t>{5, 8}; }), {0, 0, 0}, 155, 95, 319},
        {"offsets of the same length replace and move by the first", {4, 0},
         with([](auto& l) { l.projection_offsets = std::vector<std::int16_t>{-6, 3}; }), {-6, 3}, 155, 85, 319},
        {"a crosshair offset moves it", {},
         with([](auto& l) { l.crosshair_offset = hud_style::Point{3, -4}; }), {}, 158, 91, 319},
        {"two regions for three leave them", {},
         with([](auto& l) { l.windshield_regions = std::vector<cockpit::HudRegion>{{0, 0, 10, 10}, {0, 0, 5, 5}}; }), {},
         155, 95, 319},
        {"three regions for three replace them", {},
         with([](auto& l) {
             l.windshield_regions = std::vector<cockpit::HudRegion>{{0, 0, 10, 10}, {0, 0, 5, 5}, {1, 1, 2, 2}};
         }),
         {}, 155, 95, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CockpitHullAssets cockpit = alias_cockpit();
        cockpit.projection_offsets = c.offsets;
        cockpit.has_projection_offsets = !c.offsets.empty();
        apply_cockpit_layout(cockpit, c.layout);
        EXPECT_EQ(cockpit.projection_offsets, c.want_offsets);
        EXPECT_EQ(cockpit.crosshair->x, c.crosshair_x);
        EXPECT_EQ(cockpit.crosshair->y, c.crosshair_y);
        EXPECT_EQ(cockpit.hud_regions[0].x2, c.regions_first_x2);
    }
}

TEST(ModHullCockpit, LayoutMovesGauges) {
    CockpitHullAssets c = alias_cockpit();
    ship_mods::CockpitLayout layout;
    layout.autopilot_box = GaugeBox{200, 10, 230, 30};
    layout.shield_box = GaugeBox{150, 150, 190, 190};
    layout.shield_mode = 1;
    layout.shield_drains[0] = "up";
    layout.fuel.box = GaugeBox{260, 170, 300, 178};
    layout.turret_mfds = false;
    layout.energy[1].bars = 7;
    layout.target_box.colours[2] = 44;
    apply_cockpit_layout(c, layout);
    EXPECT_EQ(c.autopilot_frames[0]->x, 211.0f);  // a 9 wide picture centred in 200-230
    EXPECT_EQ(c.autopilot_frames[0]->y, 16.0f);
    EXPECT_EQ(c.shield_background->x, 151.0f);  // the box centre moved 10 right
    EXPECT_EQ(c.shield_frames[0].x, 160.0f);
    EXPECT_EQ(c.shield_bars[0].rect.x, 20.0f);
    EXPECT_EQ(c.shield_bars[0].direction, 3);  // the drain word wins over mode 1's 0
    EXPECT_EQ(c.armour_blocks[1].rect.x, 50.0f);
    EXPECT_EQ(c.fuel_fill_box, (GaugeBox{260, 170, 300, 178}));
    EXPECT_EQ(c.fuel_picture->x, 260.0f);
    ASSERT_EQ(c.mfd_slots.size(), 1u);
    EXPECT_EQ(c.parked_mfd_slots.size(), 1u);
    EXPECT_EQ(energy_record_bars(c, 1), 7);
    EXPECT_EQ(energy_record_bars(c, 2), 12);
    EXPECT_FALSE(c.target_box.has_value());  // the alias has none: nothing to recolour
}

TEST(ModHullCockpit, LayoutMovesEnergyRecords) {
    struct Case {
        const char* name;
        std::optional<GaugeBox> box, fill_box;
        float x, y;
        GaugeBox want_box, want_fill;
    };
    const Case cases[] = {
        {"a new box moves the picture by the centres and keeps its offset", GaugeBox{110, 160, 230, 180}, std::nullopt,
         110, 160, {115, 160, 235, 180}, {115, 160, 235, 180}},
        {"the same box and fill box change nothing", GaugeBox{100, 150, 220, 170}, std::nullopt, 100, 150,
         {100, 150, 220, 170}, {100, 150, 220, 170}},
        {"a fill box alone keeps the picture", std::nullopt, GaugeBox{120, 152, 200, 168}, 100, 150,
         {105, 150, 225, 170}, {125, 152, 205, 168}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CockpitHullAssets cockpit = alias_cockpit();
        cockpit.energy_record_boxes[0] = GaugeBox{100, 150, 220, 170};
        ship_mods::CockpitLayout layout;
        layout.energy[0].box = c.box;
        layout.energy[0].fill_box = c.fill_box;
        apply_cockpit_layout(cockpit, layout);
        EXPECT_EQ(cockpit.energy_pictures[0]->x, c.x);
        EXPECT_EQ(cockpit.energy_pictures[0]->y, c.y);
        EXPECT_EQ(cockpit.energy_boxes[0], c.want_box);
        EXPECT_EQ(cockpit.energy_fill_boxes[0], c.want_fill);
    }
}

TEST(ModHullCockpit, PicturesLaidOver) {
    const pal::Palette palette = test_palette();
    struct Case {
        const char* name;
        ship_mods::CockpitPicture crosshair;
        std::optional<std::vector<std::int16_t>> offsets;
        float x, y;
        int width;
    };
    const Case cases[] = {
        {"a picture that does not reduce keeps the alias's", mod_picture(7, 7, false), std::nullopt, 155, 95, 11},
        {"without offsets the old centre stays", mod_picture(7, 7), std::nullopt, 157, 97, 7},
        {"with offsets it is centred on the point", mod_picture(7, 7), std::vector<std::int16_t>{10}, 157, 107, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship_mods::PlayerHullCockpit hull;
        hull.crosshair = c.crosshair;
        hull.layout.projection_offsets = c.offsets;
        const CockpitHullAssets built = mod_hull_cockpit(alias_cockpit(), hull, palette);
        EXPECT_EQ(built.crosshair->x, c.x);
        EXPECT_EQ(built.crosshair->y, c.y);
        EXPECT_EQ(built.crosshair->image.width, c.width);
    }
    ship_mods::PlayerHullCockpit hull;
    hull.shield = {mod_picture(41, 41), mod_picture(41, 41, false), mod_picture(41, 41)};
    hull.shield_spent = mod_picture(41, 41);
    hull.lock = mod_picture(5, 3);
    hull.lock_point = hud_style::Point{30, 40};
    hull.lock_blink = "af1";
    const CockpitHullAssets built = mod_hull_cockpit(alias_cockpit(), hull, palette);
    EXPECT_EQ(built.shield_background->x, 140.0f);  // 39 -> 41 wide keeps the centre
    EXPECT_EQ(built.shield_frames[0].image.width, 1);  // a frame that does not reduce
    ASSERT_TRUE(built.shield_spent_picture.has_value());
    EXPECT_EQ(built.shield_spent_picture->x, 140.0f);
    ASSERT_TRUE(built.lock_light.has_value());
    EXPECT_EQ(built.lock_light->x, 30.0f);
    EXPECT_TRUE(built.lock_blink_af1);
}

TEST(ModHullCockpit, SlotsFromTheRegisteredHulls) {
    test::GameStateGuard guard;
    const pal::Palette palette = test_palette();
    auto cockpit = std::make_shared<ship_mods::PlayerHullCockpit>();
    cockpit->layout.projection_offsets = std::vector<std::int16_t>{12};
    struct Hull {
        std::size_t alias;
        std::size_t slot;
    };
    const Hull hulls[] = {{1, 5}, {0, 3}, {2, 6}};
    for (const Hull& h : hulls) {
        game::HullProfile p = test::mod_hull_on(h.alias, "mod/hull" + std::to_string(h.slot));
        auto data = std::make_shared<game::ModHull>(*p.mod_hull);
        data->cockpit = cockpit;
        p.mod_hull = data;
        p.cockpit_slot = h.slot;
        test::register_hull(std::move(p));
    }
    std::vector<std::optional<CockpitHullAssets>> slots(9);
    slots[1] = alias_cockpit();
    slots[8] = alias_cockpit();  // an old mod slot or twin: dropped
    add_mod_hull_cockpits(slots, palette);
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_FALSE(slots[3].has_value()) << "a profile on a stock slot is ignored";
    EXPECT_FALSE(slots[4].has_value());
    ASSERT_TRUE(slots[5].has_value());
    EXPECT_EQ(slots[5]->projection_offsets, std::vector<std::int16_t>{12});
    EXPECT_FALSE(slots[6].has_value()) << "the alias slot is empty";
}

}  // namespace
}  // namespace voidhaul::screens
