#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/scene_pass_fixture.h"

namespace voidhaul {
namespace {

// The scene pass of a base screen: the screen's background, then its one widget.
class BaseWidgetScene : public test::ScenePassFixture {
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

    std::vector<gpu::Texture*> drawn_on(std::int32_t screen) {
        h.app.current_screen = screen;
        screens::SceneDrawContext context = context_now();
        return content_drawn(context);
    }
};

TEST_F(BaseWidgetScene, WidgetOfTheCurrentScreenDrawsOverItsBackground) {
    EXPECT_EQ(drawn_on(1), (std::vector<gpu::Texture*>{tex(0), tex(2)}));
    EXPECT_EQ(drawn_on(2), (std::vector<gpu::Texture*>{tex(1), tex(3)}));
}

}  // namespace
}  // namespace voidhaul
