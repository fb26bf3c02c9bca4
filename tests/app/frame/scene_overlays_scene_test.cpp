#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/scene_pass_fixture.h"

namespace voidhaul {
namespace {

// The scene pass from the overlays' side: the screen's content by the current screen, then
// the labels over every screen, then the pointer last of all.
class SceneOverlaysScene : public test::ScenePassFixture {
protected:
    void SetUp() override {
        h.app.gpu_screens.resize(8);
        h.app.gpu_screens[0].items = {item(0)};
        h.app.gpu_screens[7].items = {item(1)};
        screens::SceneOverlayArt& art = h.app.scene_overlay_art;
        for (std::size_t i = 0; i < art.title_highlights.items.size(); ++i) art.title_highlights.items[i] = item(10 + i);
        art.title_highlights.loaded = true;
        for (std::size_t i = 0; i < art.joystick_calibration_items.size(); ++i)
            art.joystick_calibration_items[i] = item(20 + i);
        art.cursor.normal.width = 6;
        art.cursor.normal.height = 6;
        art.cursor_texture = tex(30);
        h.app.frame_phases.hover_label_items = {item(31)};
    }

    std::vector<gpu::Texture*> drawn_on(std::int32_t screen, std::int32_t hovered_entry) {
        h.app.current_screen = screen;
        hover_index = hovered_entry;
        pointer_u = 0.5f;
        pointer_v = 0.5f;
        pointer_inside = true;
        screens::SceneDrawContext context = context_now();
        context.black_texture = nullptr;
        return content_drawn(context);
    }
};

TEST_F(SceneOverlaysScene, TheTitleShowsItsHoveredEntryUnderTheLabelsAndThePointer) {
    EXPECT_EQ(drawn_on(0, 2), (std::vector<gpu::Texture*>{tex(0), tex(12), tex(31), tex(30)}));
}

TEST_F(SceneOverlaysScene, ACalibrationTakesThePlaceOfTheScreensContent) {
    h.app.joycal.active = true;
    h.app.joycal.step = 3;
    EXPECT_EQ(drawn_on(0, 2), (std::vector<gpu::Texture*>{tex(0), tex(20), tex(28), tex(27), tex(31), tex(30)}));
}

TEST_F(SceneOverlaysScene, ABaseScreenGetsTheLabelsAndThePointerOverItsPicture) {
    EXPECT_EQ(drawn_on(7, 2), (std::vector<gpu::Texture*>{tex(1), tex(31), tex(30)}));
}

}  // namespace
}  // namespace voidhaul
