#include "screens/cockpit/gauge_covers.h"

#include <gtest/gtest.h>

#include "screens/cockpit/transparent.h"

namespace voidhaul::screens {
namespace {

TEST(SegmentCover, SpentShareFromTheEdge) {
    const GaugeRectF segment{10.0f, 20.0f, 10.0f, 4.0f};
    EXPECT_EQ(segment_cover(segment, CoverEdge::kLeft, 0.25f), (GaugeRectF{10.0f, 20.0f, 8.0f, 4.0f}));
    EXPECT_EQ(segment_cover(segment, CoverEdge::kRight, 0.25f), (GaugeRectF{12.0f, 20.0f, 8.0f, 4.0f}));
    EXPECT_EQ(segment_cover(segment, CoverEdge::kBottom, 0.5f), (GaugeRectF{10.0f, 22.0f, 10.0f, 2.0f}));
    EXPECT_FALSE(segment_cover(segment, CoverEdge::kLeft, 1.0f));
    EXPECT_EQ(segment_cover(segment, CoverEdge::kTop, -0.5f), segment);
}

GaugeRecord twelve_bars(CoverEdge edge) {
    GaugeRecord r;
    r.bars = 12;
    r.edge = edge;
    r.box = {0, 10, 120, 30};
    r.fill_box = {0, 10, 120, 30};
    return r;
}

TEST(EnergyCovers, BarsCoveredFromTheDrainEdge) {
    const struct {
        const char* name;
        CoverEdge edge;
        float percent;
        int first, count;
    } kCases[] = {
        {"half, edge 1", CoverEdge::kRight, 50.0f, 6, 6},
        {"half, edge 0", CoverEdge::kLeft, 50.0f, 0, 6},
        {"4 percent rounds to none lit", CoverEdge::kRight, 4.0f, 0, 12},
        {"full", CoverEdge::kRight, 100.0f, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<GaugeRectF> covers;
        append_energy_covers(twelve_bars(c.edge), c.percent, covers);
        ASSERT_EQ(covers.size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(covers[static_cast<std::size_t>(i)].x, 10.0f * (c.first + i));
    }
    GaugeRecord shifted = twelve_bars(CoverEdge::kRight);
    shifted.offset = 1.0f;
    std::vector<GaugeRectF> covers;
    append_energy_covers(shifted, 50.0f, covers);
    EXPECT_EQ(covers.front().x, 59.0f);  // the first spent bar moves left by the offset
    EXPECT_EQ(covers.back().x, 110.0f);
}

TEST(FuelCovers, EmptyTankCoversTheWholeGauge) {
    GaugeRecord fuel;
    fuel.edge = CoverEdge::kRight;
    fuel.box = {0, 0, 50, 8};
    fuel.fill_box = {10, 0, 50, 8};
    fuel.picture_y = 3.0f;
    fuel.picture_height = 8;
    std::vector<GaugeRectF> covers;
    // 0 of capacity 0 counts as 0 of 1: spent 1.
    append_fuel_covers(fuel, 1.0f, covers);
    EXPECT_EQ(covers, (std::vector<GaugeRectF>{{10.0f, 3.0f, 40.0f, 8.0f}}));
}

TEST(SpentCovers, SplitByGaugeAndDropTheSeatlessTurretCovers) {
    CockpitGaugeCovers covers;
    covers.shield = {{0, 0, 1, 1}};
    covers.energy = {{1, 0, 1, 1}, {2, 0, 1, 1}, {3, 0, 1, 1}};
    covers.fuel = {{4, 0, 1, 1}};
    covers.front_energy_count = 1;
    const CockpitSpentCovers none = spent_covers(covers, -1);
    EXPECT_EQ(none[1].size(), 1u);
    EXPECT_TRUE(none[2].empty());
    EXPECT_TRUE(none[3].empty());
    EXPECT_EQ(spent_covers(covers, 1)[3].size(), 2u);
    EXPECT_EQ(covers_over(covers, CoveredPicture::kView).size(), 5u);
    EXPECT_EQ(covers_over(covers, CoveredPicture::kFuel).size(), 4u);
    EXPECT_EQ(covers_over(covers, static_cast<CoveredPicture>(42)).size(), 4u);
}

TEST(SpentParts, ClipsToThePictureAndMapsToTexture) {
    const auto parts = spent_parts({{0, 0, 20, 20}, {50, 50, 5, 5}}, 10, 10, 20, 20);
    EXPECT_EQ(parts, (std::vector<GaugeRectF>{{10, 10, 10, 10}}));
    const render::QuadTexRect whole = lit_part_tex_rect({10, 10, 20, 20}, 10, 10, 20, 20);
    EXPECT_EQ(whole.left, 0.0f);
    EXPECT_EQ(whole.bottom, 1.0f);
    EXPECT_EQ(lit_part_tex_rect({10, 10, 5, 5}, 10, 10, 0, 20).right, 1.0f);
}

TEST(SubtractRects, HolesSplitInOrder) {
    const GaugeRectF q{0, 0, 10, 10};
    EXPECT_EQ(subtract_rects({q}, {{4, 4, 2, 2}}),
              (std::vector<GaugeRectF>{{0, 0, 10, 4}, {0, 6, 10, 4}, {0, 4, 4, 2}, {6, 4, 4, 2}}));
    EXPECT_TRUE(subtract_rects({q}, {{-1, -1, 20, 20}}).empty());
    EXPECT_EQ(subtract_rects({q}, {{10, 0, 5, 5}}), std::vector<GaugeRectF>{q});
    EXPECT_EQ(subtract_rects({q}, {{2, 2, 0, 5}}), std::vector<GaugeRectF>{q});
}

}  // namespace
}  // namespace voidhaul::screens
