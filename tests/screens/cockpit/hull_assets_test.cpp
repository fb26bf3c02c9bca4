#include "screens/cockpit/hull_assets.h"

#include <gtest/gtest.h>

#include "fixtures/cockpit_writer.h"
#include "fixtures/pak_writer.h"
#include "fixtures/shp_writer.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

fixtures::Bytes decal_shp(std::uint8_t colour) {
    fixtures::ShpImage image = fixtures::shp_solid_image(4, colour, 2);
    image.right = 1;
    image.top = 1;
    image.bottom = 0;
    return fixtures::write_shp({image});
}

// Decal entries 0 to 2; the stock sparks ask for 1, 2 and 7.
fixtures::Bytes decal_pak() {
    return fixtures::write_pak(
        {fixtures::pak_stored(decal_shp(90)), fixtures::pak_stored(decal_shp(91)), fixtures::pak_stored(decal_shp(92))});
}

float centre_x(const render::CpuDrawItem& item) { return item.x + item.image.width * 0.5f; }
float centre_y(const render::CpuDrawItem& item) { return item.y + item.image.height * 0.5f; }

TEST(CockpitHullAssets, StockSlotsBuildAndAnEmptyFileLeavesItsSlotEmpty) {
    const fixtures::CockpitSpec spec;
    CockpitFiles files;
    files[0] = files[1] = files[3] = fixtures::write_cockpit(spec);
    CockpitFiles paks;
    paks[0] = decal_pak();
    const pal::Palette palette{};
    const auto slots = build_cockpit_assets(files, palette, paks);
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_TRUE(slots[0] && slots[1] && slots[3]);
    EXPECT_FALSE(slots[2]);

    const CockpitHullAssets& a = *slots[0];
    for (std::size_t v = 0; v < 6; ++v) EXPECT_TRUE(a.views[v]) << v;
    EXPECT_FALSE(a.views[6]);
    EXPECT_EQ(a.hud_regions.size(), 2u);
    EXPECT_EQ(a.turret_mounts.size(), 2u);
    EXPECT_EQ(a.projection_offsets, (std::vector<std::int16_t>{-12, 0, 8}));
    EXPECT_TRUE(a.has_projection_offsets);
    EXPECT_EQ(a.mfd_slots.size(), 2u);
    ASSERT_TRUE(a.radar_box);
    EXPECT_EQ(a.radar_box->x1, 4);
    EXPECT_TRUE(a.show_words);
    EXPECT_EQ(a.energy_bars, 12);  // the Dozeva's
    EXPECT_TRUE(a.energy_pictures[0]);
    EXPECT_TRUE(a.fuel_picture);
    ASSERT_TRUE(a.shield_box);
    EXPECT_EQ(a.shield_mode, 3);
    // Spark 2 asks for entry 7, past the PAK's last: skipped, later records keep their numbers.
    EXPECT_EQ(a.decal_pak_indices, (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(a.decal_records, (std::vector<std::uint64_t>{0, 1}));
    EXPECT_TRUE(slots[1]->damage_decals.empty());

    ASSERT_TRUE(a.crosshair);
    EXPECT_NEAR(centre_x(*a.crosshair), 160.0f, 1.0f);
    EXPECT_NEAR(centre_y(*a.crosshair), 88.0f, 1.0f);
    EXPECT_EQ(radar_box_for_view(a, 0), a.radar_box);
    EXPECT_FALSE(radar_box_for_view(a, 2));
    EXPECT_EQ(energy_record_bars(a, 2), 12);
}

TEST(CockpitHullAssets, WithoutOffsetsTheCrosshairSitsOnTheCanvasCentre) {
    fixtures::CockpitSpec spec;
    spec.projection_offsets.clear();
    const auto a = build_cockpit_slot(0, fixtures::write_cockpit(spec), pal::Palette{}, {});
    EXPECT_FALSE(a.has_projection_offsets);
    ASSERT_TRUE(a.crosshair);
    EXPECT_NEAR(centre_x(*a.crosshair), 160.0f, 1.0f);
    EXPECT_NEAR(centre_y(*a.crosshair), 100.0f, 1.0f);
}

TEST(CockpitHullAssets, AMalformedDecalPakCostsOnlyItsSlot) {
    const fixtures::Bytes bad_pak{8, 0, 0, 0, 3, 0, 0, 0};
    const fixtures::CockpitSpec spec;
    CockpitFiles files{fixtures::write_cockpit(spec), fixtures::write_cockpit(spec), fixtures::write_cockpit(spec),
                       fixtures::write_cockpit(spec)};
    CockpitFiles paks;
    paks[1] = bad_pak;
    test::LogCapture log;
    const auto slots = build_cockpit_assets(files, pal::Palette{}, paks);
    EXPECT_TRUE(slots[0] && slots[2] && slots[3]);
    EXPECT_FALSE(slots[1]);
    EXPECT_TRUE(log.contains("Cockpit HUD art unavailable: pak: malformed table (first_offset < 4)"));
}

TEST(CockpitHullAssets, PlacesPicturesCentredInABox) {
    shp::Image image;
    image.right = 3;
    image.bottom = 1;
    for (std::int16_t x = 0; x < 4; ++x) image.pixels.push_back({x, 0, 1});
    for (std::int16_t x = 0; x < 4; ++x) image.pixels.push_back({x, 1, 1});
    const render::PlacedImage placed = place_image_centered_in_box(image, pal::Palette{}, {10, 10, 20, 20});
    EXPECT_EQ(placed.x, 13.0f);
    EXPECT_EQ(placed.y, 14.0f);
}

}  // namespace
}  // namespace voidhaul::screens
