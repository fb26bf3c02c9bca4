#include <gtest/gtest.h>

#include "screens/movies/cutscenes.h"
#include "support/draw_recorder.h"

namespace voidhaul::screens {
namespace {

TEST(FlybyShipArt, ChoosesTheHullsOwnFramesOnlyForALoadedShipsModHull) {
    struct Case {
        const char* name;
        bool mod_hull, found, pending;
        std::size_t view_frames;
        std::int32_t geometry_frames;
        std::int32_t choice;
    };
    const Case cases[] = {
        {"stock hull", false, true, false, 37, 37, 0},
        {"no entry", true, false, false, 37, 37, 0},
        {"art pending", true, true, true, 37, 37, 2},
        {"pending wins over missing frames", true, true, true, 0, 0, 2},
        {"own frames", true, true, false, 37, 37, 1},
        {"a single geometry frame", true, true, false, 37, 1, 0},
        {"no view frames", true, true, false, 0, 37, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flyby_ship_art(c.mod_hull, c.found, c.pending, c.view_frames, c.geometry_frames), c.choice);
    }
}

TEST(FlybyMeshParityScale, MatchesTheSpriteSizeAndIsZeroForAnyInputNotPositive) {
    EXPECT_FLOAT_EQ(flyby_mesh_parity_scale(2.0f, 16, 194.0f, 194.0f), 2.0f);
    EXPECT_EQ(flyby_mesh_parity_scale(0.0f, 16, 194.0f, 194.0f), 0.0f);
    EXPECT_EQ(flyby_mesh_parity_scale(1.0f, 0, 194.0f, 194.0f), 0.0f);
    EXPECT_EQ(flyby_mesh_parity_scale(1.0f, 16, -1.0f, 194.0f), 0.0f);
    EXPECT_EQ(flyby_mesh_parity_scale(1.0f, 16, 194.0f, 0.0f), 0.0f);
}

TEST(LaunchOpaqueArea, CountsThePixelsWithAnyAlpha) {
    render::RgbaImage image;
    image.width = 3;
    image.height = 1;
    image.pixels = {9, 9, 9, 0, 0, 0, 0, 1, 5, 5, 5, 255};
    EXPECT_EQ(launch_opaque_area(image), 2);
    EXPECT_EQ(launch_opaque_area(render::RgbaImage{}), 0);
}

TEST(CutsceneLetterbox, CoversTheTopAndBottomRowsOfTheWidenedCanvas) {
    int tag = 0;
    gpu::Texture* black = reinterpret_cast<gpu::Texture*>(&tag);
    SceneDraw scene;
    scene.side_margin = 40;
    scene.side_extent = 20;
    scene.canvas_width = 400;
    test::DrawRecorder recorder(scene);
    draw_cutscene_letterbox(scene, black);
    ASSERT_EQ(recorder.draws().size(), 2u);
    const test::RecordedDraw& top = recorder.draws()[0];
    const test::RecordedDraw& bottom = recorder.draws()[1];
    EXPECT_EQ(top.texture, black);
    EXPECT_FLOAT_EQ(top.x, -20.0f);
    EXPECT_FLOAT_EQ(top.width, 360.0f);
    EXPECT_FLOAT_EQ(top.y, 0.0f);
    EXPECT_FLOAT_EQ(top.height, 25.0f);
    EXPECT_FLOAT_EQ(bottom.y, 153.0f);
    EXPECT_FLOAT_EQ(bottom.height, 47.0f);

    recorder.clear();
    draw_cutscene_letterbox(scene, nullptr);
    EXPECT_TRUE(recorder.draws().empty());
}

}  // namespace
}  // namespace voidhaul::screens
