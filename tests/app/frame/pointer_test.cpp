#include <gtest/gtest.h>

#include <string>

#include "app/headless_app.h"
#include "input/graphics_settings.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

using test::HeadlessApp;

struct PointerRun {
    explicit PointerRun(HeadlessApp& h) : h(h) {
        h.app.platform.mouse_state = [this](float* x, float* y) {
            *x = mouse_x;
            *y = mouse_y;
            return 0u;
        };
        h.app.platform.show_cursor = [this](bool on) { cursor_calls.push_back(on); };
        locals.window_letterbox = {0, 0, 320, 200};
    }
    void run() {
        locals.pointer_callback.reset();
        h.app.pointer_paths(*h.args, locals);
    }
    HeadlessApp& h;
    app::FrameLocals locals;
    float mouse_x = 0, mouse_y = 0;
    std::vector<bool> cursor_calls;
};

// Without a swapchain image (no device here) the frame ends after the acquire: no screen
// update, pointer path or draw runs.
TEST(FramePhasesAfterAcquire, RunOnlyWhenAnImageWasAcquired) {
    HeadlessApp h;
    test::LogCapture log;
    const std::uint64_t skipped = app::present_counts().skipped;
    for (int i = 0; i < 3; ++i) h.frame();
    EXPECT_EQ(app::present_counts().skipped, skipped + 3);
    EXPECT_EQ(h.app.frame_phases.scene_clock.screen, -1);   // screen updates
    EXPECT_EQ(h.app.frame_phases.mouse_look.gate, -1);      // pointer paths
    EXPECT_FALSE(h.app.frame_phases.first_frame_presented);  // draw
    EXPECT_FALSE(h.app.frame_phases.fps.started);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("frame skipped"), std::string::npos) << line;
}

TEST(PointerPhase, OptionsAreaEightAtTheSharedEdgeWhileTheButtonIsHeld) {
    HeadlessApp h;
    PointerRun p(h);
    h.app.frame_phases.pointer_picture = screens::GpuDrawItem{nullptr, 0, 0, 8, 8};
    h.app.options_screen = 5;
    h.app.current_screen = 5;
    p.mouse_x = 160;
    p.mouse_y = 181;
    p.run();
    EXPECT_TRUE(p.locals.pointer_in_canvas);
    EXPECT_EQ(h.app.frame_phases.pressed_options, -1);  // the button is not held
    h.app.left_held = true;
    p.run();
    EXPECT_EQ(h.app.frame_phases.pressed_options, 8);
    p.mouse_x = 161;
    p.run();
    EXPECT_EQ(h.app.frame_phases.pressed_options, 9);
}

TEST(PointerPhase, OutsideTheCanvasOrWithoutALetterboxNothingIsPressed) {
    HeadlessApp h;
    PointerRun p(h);
    h.app.frame_phases.pointer_picture = screens::GpuDrawItem{nullptr, 0, 0, 8, 8};
    h.app.current_screen = 0;
    h.app.left_held = true;
    p.mouse_x = 120;
    p.mouse_y = 188;
    p.run();
    EXPECT_EQ(h.app.frame_phases.pressed_title, 1);
    p.locals.window_letterbox = {0, 0, 0, 200};
    p.run();
    EXPECT_FLOAT_EQ(p.locals.pointer_u, -1);
    EXPECT_FALSE(p.locals.pointer_in_canvas);
    EXPECT_EQ(h.app.frame_phases.pressed_title, -1);
}

TEST(PointerPhase, AKeyMovedPointerStaysOnItsPixelUntilTheMouseMovesTwoUnits) {
    HeadlessApp h;
    PointerRun p(h);
    p.locals.window_letterbox = {0, 0, 640, 400};
    p.mouse_x = 10;
    p.mouse_y = 10;
    p.run();
    h.app.move_pointer_to_canvas(100, 50, p.locals.window_letterbox);
    ASSERT_FALSE(h.warps.empty());
    EXPECT_EQ(h.warps.back(), (std::pair<float, float>{201, 101}));
    p.mouse_x = 201.9f;  // within one window unit of the warp
    p.mouse_y = 100.2f;
    p.run();
    EXPECT_FLOAT_EQ(p.locals.pointer_u, 100.5f / 320.0f);
    EXPECT_FLOAT_EQ(p.locals.pointer_v, 50.5f / 200.0f);
    p.mouse_x = 203;
    p.run();
    EXPECT_FLOAT_EQ(p.locals.pointer_u, 203.0f / 640.0f);
    EXPECT_FALSE(h.app.frame_phases.tracker.on);
}

TEST(PointerPhase, TheLookGateIsLoggedOnlyWhenItChanges) {
    HeadlessApp h;
    PointerRun p(h);
    g_iExperienceMode = 1;
    test::LogCapture log;
    p.run();
    p.run();
    h.app.flight_screen = 3;
    h.app.current_screen = 3;
    h.app.flight.external_camera.mode = 1;
    p.run();
    p.run();
    std::vector<std::string> gate_lines;
    for (const std::string& line : log.lines())
        if (line.find("F8/F9 mouse look ") != std::string::npos) gate_lines.push_back(line);
    ASSERT_EQ(gate_lines.size(), 2u);
    EXPECT_NE(gate_lines[0].find("F8/F9 mouse look off (no F8/F9 camera up)"), std::string::npos);
    EXPECT_NE(gate_lines[1].find("F8/F9 mouse look on (SDL relative mouse mode)"), std::string::npos);
}

TEST(PointerPhase, PointerPictureOnlyWhileMouseFlightHoldsTheGrab) {
    HeadlessApp h;
    PointerRun p(h);
    g_iExperienceMode = 1;
    h.app.frame_phases.pointer_picture = screens::GpuDrawItem{nullptr, 0, 0, 8, 8};
    p.mouse_x = 160;
    p.mouse_y = 100;
    p.run();
    EXPECT_EQ((*p.locals.pointer_callback)(), nullptr);
    h.app.flight.mouse_grabbed = 1;
    p.run();
    const screens::GpuDrawItem* item = (*p.locals.pointer_callback)();
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->x, 160);
    EXPECT_FLOAT_EQ(item->y, 100);
    g_iExperienceMode = 0;
    EXPECT_EQ((*p.locals.pointer_callback)(), nullptr);
}

}  // namespace
}  // namespace voidhaul
