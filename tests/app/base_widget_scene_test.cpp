#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "app/headless_app.h"
#include "support/draw_recorder.h"

namespace voidhaul {
namespace {

// The scene pass of a base screen: the screen's background, then its one widget.
class BaseWidgetScene : public ::testing::Test {
protected:
    void SetUp() override {
        h.app.gpu_screens.resize(3);
        h.app.gpu_screens[1].items = {item(0)};
        h.app.gpu_screens[2].items = {item(1)};
        h.app.exchange_screen = 1;
        h.app.terminal_screen = 2;
        h.app.commodity_widget_art.background = item(2);
        h.app.commodity_widget_art.loaded = true;
        h.app.terminal.text_items = {item(3)};
    }

    gpu::Texture* tex(std::size_t i) { return reinterpret_cast<gpu::Texture*>(&tags[i]); }
    screens::GpuDrawItem item(std::size_t i) {
        screens::GpuDrawItem it;
        it.texture = tex(i);
        it.width = 8;
        it.height = 8;
        return it;
    }

    std::vector<gpu::Texture*> drawn_on(std::int32_t screen) {
        h.app.current_screen = screen;
        std::int32_t hover_index = -1, hover_slot = -1;
        float u = 0, v = 0;
        bool inside = false;
        screens::SceneDrawContext context = h.app.scene_draw_context_now(hover_index, hover_slot, *h.locals.rng,
                                                                         *h.locals.scene_rng, u, v, inside);
        screens::SceneDraw scene;
        app::FrameLocals frame;
        test::DrawRecorder recorder(scene);
        h.app.draw_scene_content(*h.args, frame, scene, context);
        std::vector<gpu::Texture*> out;
        for (const test::RecordedDraw& d : recorder.draws()) out.push_back(d.texture);
        return out;
    }

    test::HeadlessApp h;
    std::array<int, 8> tags{};
};

TEST_F(BaseWidgetScene, WidgetOfTheCurrentScreenDrawsOverItsBackground) {
    EXPECT_EQ(drawn_on(1), (std::vector<gpu::Texture*>{tex(0), tex(2)}));
    EXPECT_EQ(drawn_on(2), (std::vector<gpu::Texture*>{tex(1), tex(3)}));
}

}  // namespace
}  // namespace voidhaul
