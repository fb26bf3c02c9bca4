#include "screens/cockpit/transparent.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/cockpit/frame_gauge_covers.h"
#include "support/gauged_cockpit.h"

namespace voidhaul::screens {
namespace {

using test::solid_picture;

bool cleared(const render::RgbaImage& image, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return image.pixels[at] == 0 && image.pixels[at + 3] == 0;
}

TEST(CockpitCoverReach, HoldsEveryCoverAtEveryLevel) {
    const struct {
        const char* name;
        int energy_drain;  // -1 for the picture's own
        int fuel_drain;
    } kCases[] = {{"own drains", -1, -1}, {"left and bottom", 0, 3}, {"bottom and left", 3, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CockpitHullAssets cockpit = test::gauged_cockpit();
        cockpit.energy_baselines[0] = {160, 165};
        if (c.energy_drain >= 0) cockpit.energy_drains = {c.energy_drain, c.energy_drain, c.energy_drain};
        if (c.fuel_drain >= 0) cockpit.fuel_drain = c.fuel_drain;
        const std::vector<GaugeRectF> reach = cockpit_cover_reach(cockpit);
        for (int step = 0; step <= 20; ++step) {
            const float level = static_cast<float>(step) / 20.0f;
            for (int seat = 0; seat < 2; ++seat) {
                CockpitGaugeLevels levels;
                levels.front_view = true;
                levels.shield_levels = {level, level, level, level};
                for (auto& a : levels.armour_levels) a = {level, true};
                levels.energy = level * 100.0f;
                levels.turret_seat = seat;
                levels.turret_energy = level * 100.0f;
                levels.fuel_shown = true;
                levels.fuel = step;
                levels.fuel_capacity = 20;
                const CockpitGaugeCovers covers = cockpit_gauge_covers(cockpit, levels);
                for (const auto* list : {&covers.shield, &covers.energy, &covers.fuel}) {
                    for (const GaugeRectF& cover : *list) {
                        SCOPED_TRACE("level step " + std::to_string(step) + " seat " + std::to_string(seat));
                        EXPECT_TRUE(subtract_rects({cover}, reach).empty())
                            << cover.x << "," << cover.y << " " << cover.width << "x" << cover.height;
                    }
                }
            }
        }
    }
}

TEST(MakeCockpitTransparent, CutsHolesAndKeepsVisibleParts) {
    CockpitHullAssets cockpit;
    cockpit.shield_bars[0] = {{10.0f, 10.0f, 10.0f, 10.0f}, 0, true};
    cockpit.shield_bars[1] = {{15.0f, 15.0f, 10.0f, 10.0f}, 0, true};
    cockpit.armour_blocks[0] = {{100.0f, 100.0f, 5.0f, 5.0f}, 0, true};
    EXPECT_EQ(lit_picture_slot(cockpit, CoveredPicture::kView, 0), -1);

    CockpitViewAssets view;
    view.picture = solid_picture(0.0f, 0.0f, 40, 40);
    cockpit.views[0] = view;
    view.picture = solid_picture(0.0f, 0.0f, 40, 40, 0);  // nothing visible
    cockpit.views[2] = view;
    cockpit.damage_decals.push_back(solid_picture(95.0f, 95.0f, 20, 20, 7));  // visible left of x 102
    cockpit.damage_decals.push_back(solid_picture(200.0f, 0.0f, 5, 5));        // out of reach
    cockpit.shield_background = solid_picture(0.0f, 0.0f, 4, 4);
    cockpit.shield_background->image.pixels.pop_back();  // shorter than its size says

    make_cockpit_transparent(cockpit);
    EXPECT_TRUE(cockpit.transparent);
    ASSERT_EQ(cockpit.lit_pictures.size(), 2u);

    const CockpitLitPicture& front = cockpit.lit_pictures[0];
    EXPECT_EQ(front.kind, CoveredPicture::kView);
    EXPECT_EQ(front.index, 0u);
    // The second bar only adds what the first did not: disjoint parts.
    EXPECT_EQ(front.parts, (std::vector<GaugeRectF>{{10, 10, 10, 10}, {15, 20, 10, 5}, {20, 15, 5, 5}}));
    EXPECT_TRUE(cleared(front.picture.image, 10, 10));
    EXPECT_TRUE(cleared(front.picture.image, 24, 24));
    EXPECT_FALSE(cleared(front.picture.image, 9, 10));
    EXPECT_FALSE(cleared(front.picture.image, 25, 24));

    const CockpitLitPicture& decal = cockpit.lit_pictures[1];
    EXPECT_EQ(decal.kind, CoveredPicture::kDamageDecal);
    EXPECT_EQ(decal.index, 0u);
    EXPECT_EQ(decal.parts, (std::vector<GaugeRectF>{{100, 100, 5, 5}}));
    EXPECT_EQ(lit_picture_slot(cockpit, CoveredPicture::kDamageDecal, 0), 1);
    EXPECT_EQ(lit_picture_slot(cockpit, CoveredPicture::kView, 2), -1);

    CockpitGaugeCovers covers;
    covers.shield = {{10, 10, 10, 5}};
    covers.fuel = {{100, 100, 2, 5}};
    EXPECT_EQ(lit_parts(front, covers),
              (std::vector<GaugeRectF>{{10, 15, 10, 5}, {15, 20, 10, 5}, {20, 15, 5, 5}}));
    EXPECT_EQ(lit_parts(decal, covers), (std::vector<GaugeRectF>{{102, 100, 3, 5}}));

    make_cockpit_transparent(cockpit);  // rebuilt, not appended
    EXPECT_EQ(cockpit.lit_pictures.size(), 2u);
}

TEST(CoveredPictureItem, EachKindFindsItsPicture) {
    CockpitHullAssets cockpit = test::gauged_cockpit();
    cockpit.views[11] = CockpitViewAssets{};
    cockpit.shield_frames.resize(2);
    const struct {
        const char* name;
        CoveredPicture kind;
        std::size_t index;
        const render::CpuDrawItem* want;
    } kCases[] = {
        {"view 11", CoveredPicture::kView, 11, &cockpit.views[11]->picture},
        {"absent view", CoveredPicture::kView, 3, nullptr},
        {"view past the slots", CoveredPicture::kView, 12, nullptr},
        {"no shield background", CoveredPicture::kShieldBackground, 0, nullptr},
        {"shield frame 1", CoveredPicture::kShieldFrame, 1, &cockpit.shield_frames[1]},
        {"shield frame 2", CoveredPicture::kShieldFrame, 2, nullptr},
        {"no decal", CoveredPicture::kDamageDecal, 0, nullptr},
        {"energy 0", CoveredPicture::kEnergy0, 0, &*cockpit.energy_pictures[0]},
        {"fuel", CoveredPicture::kFuel, 0, &*cockpit.fuel_picture},
        {"seat 0", CoveredPicture::kTurretEnergy, 0, &*cockpit.energy_pictures[1]},
        {"seat 1", CoveredPicture::kTurretEnergy, 1, &*cockpit.energy_pictures[2]},
        {"seat 2", CoveredPicture::kTurretEnergy, 2, nullptr},
        {"unknown kind", static_cast<CoveredPicture>(9), 0, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(covered_picture_item(cockpit, c.kind, c.index), c.want);
    }
}

TEST(RgbaWithoutIndex0, IndexZeroBecomesTransparent) {
    pal::Palette palette{};
    palette[0] = {10, 20, 30};
    palette[5] = {50, 60, 70};
    shp::Image image;
    image.pixels = {{0, 0, 5}, {1, 0, 0}, {2, 1, 5}};
    const render::RgbaImage rgba = rgba_without_index_0(image, palette);
    ASSERT_EQ(rgba.width, 3);
    ASSERT_EQ(rgba.height, 2);
    const std::vector<std::uint8_t> want = {50, 60, 70, 255, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0,  0,  0,  0,   0, 0, 0, 0, 50, 60, 70, 255};
    EXPECT_EQ(rgba.pixels, want);
}

}  // namespace
}  // namespace voidhaul::screens
