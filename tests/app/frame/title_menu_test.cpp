// The title menu's buttons as a player's clicks reach them: the release of the left button over
// a button acts, in a window twice the canvas's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/interior_scene_art.h"
#include "formats/archive/pak.h"
#include "app/headless_app.h"
#include "platform/os/stand_in_journal.h"
#include "screens/missions/computer.h"
#include "screens/front/title_screen.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

constexpr std::int32_t kPad = 3;

void show_title(test::HeadlessApp& h) {
    h.app.window_letterbox = {0, 0, 640, 400};
    h.app.gpu_screens.resize(static_cast<std::size_t>(screens::kMissionComputerScreen) + 1);
    h.app.gpu_screens[0].regions = screens::build_title_screen(pak::walk(fixtures::synthetic_option_shapes()),
                                                               pak::walk(fixtures::synthetic_option_palettes()),
                                                               kPad, -1)
                                           .regions;
    h.app.current_screen = screens::kTitleScreen;
}

// A left click at the canvas point; the release is what acts.
void click(test::HeadlessApp& h, float x, float y) {
    h.frame({test::mouse_button(true, 1, 2 * x, 2 * y), test::mouse_button(false, 1, 2 * x, 2 * y)});
}

TEST(TitleMenu, EachButtonActsOnTheReleaseOverIt) {
    const struct {
        const char* name;
        float x, y;
        std::int32_t screen;
        std::int32_t mode;
        bool running;
        std::int32_t pressed;
        std::size_t navigations;
    } kCases[] = {
        {"new game", 47, 188, screens::kMissionComputerScreen, screens::kMcModeNewPilot, true, kPad, 0},
        {"the column both first buttons share", 84.5f, 182, screens::kMissionComputerScreen,
         screens::kMcModeNewPilot, true, kPad, 0},
        {"load goes by its screen", 120, 194, screens::kTitleScreen, -1, true, -1, 1},
        {"quit", 300, 190, screens::kTitleScreen, -1, false, -1, 0},
        {"above the buttons", 47, 181.5f, screens::kTitleScreen, -1, true, -1, 0},
        {"right of the last button", 311, 188, screens::kTitleScreen, -1, true, -1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::HeadlessApp h;
        h.app.archive_entries.push_back({});  // a game is loaded: New Game is available
        show_title(h);
        h.app.mc.mode = -1;
        stand_ins::clear();
        click(h, c.x, c.y);
        EXPECT_EQ(h.app.current_screen, c.screen);
        EXPECT_EQ(h.app.mc.mode, c.mode);
        EXPECT_EQ(h.app.running, c.running);
        EXPECT_EQ(h.app.mc_value, c.pressed);
        EXPECT_EQ(stand_ins::count("ClientApp::navigate_click"), c.navigations);
    }
}

TEST(TitleMenu, NewGameWithoutAGameSaysWhatIsMissing) {
    test::HeadlessApp h;
    show_title(h);
    test::LogCapture log;
    click(h, 47, 188);
    EXPECT_EQ(h.app.current_screen, screens::kTitleScreen);
    EXPECT_TRUE(log.contains("New Game is disabled: INITCFG.PAK was not found"));
}

}  // namespace
}  // namespace voidhaul
