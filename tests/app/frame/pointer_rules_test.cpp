#include <gtest/gtest.h>

#include <vector>

#include "app/frame/pointer_rules.h"

namespace voidhaul {
namespace {

using app::PointerOwner;

TEST(PointerOwnership, ToolkitThenMovieThenFlightViewThenScene) {
    app::PointerClaimInputs all;
    all.overlay_open = true;
    all.intro_playing = true;
    all.flight_screen = true;
    const struct {
        const char* name;
        app::PointerClaimInputs in;
        PointerOwner want;
    } kCases[] = {
        {"overlay over everything", all, PointerOwner::Toolkit},
        {"a window over a conversation", {false, true, false, false, true, false, true, false}, PointerOwner::Toolkit},
        {"intro over the flight view", {false, false, true, false, false, false, true, false}, PointerOwner::Movie},
        {"modal midgame", {false, false, false, true, false, false, false, true}, PointerOwner::Movie},
        {"running conversation", {false, false, false, false, true, false, false, false}, PointerOwner::Movie},
        {"conversation waiting for the pick leaves it to the scene",
         {false, false, false, false, true, true, false, false}, PointerOwner::Scene},
        {"... or to the flight view", {false, false, false, false, true, true, true, false}, PointerOwner::FlightView},
        {"fly-by or death outside the flight screen", {false, false, false, false, false, false, false, true},
         PointerOwner::FlightView},
        {"nothing claims it", {}, PointerOwner::Scene},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::pointer_owner(app::pointer_claims(c.in)), c.want);
    }
}

TEST(SystemCursor, HiddenOverTheCanvasShownOutsideAndUnderToolkitSurfaces) {
    const app::PointerClaims scene{};
    EXPECT_FALSE(app::cursor_decision(scene, true, 0.5f, 0.5f).show);
    EXPECT_TRUE(app::cursor_decision(scene, true, 0.5f, 0.5f).inside_canvas);
    EXPECT_TRUE(app::cursor_decision(scene, true, 1.2f, 0.5f).show);
    // A letterbox of zero width gives x -1: outside, cursor shown.
    EXPECT_TRUE(app::cursor_decision(scene, true, -1, 0.5f).show);
    EXPECT_FALSE(app::cursor_decision(scene, true, -1, 0.5f).inside_canvas);
    const app::PointerClaims movie{false, true, false};
    EXPECT_FALSE(app::cursor_decision(movie, true, 0.5f, 0.5f).show);
    EXPECT_FALSE(app::cursor_decision(movie, true, 0.5f, 0.5f).inside_canvas);
    const app::PointerClaims toolkit_over_movie{true, true, true};
    EXPECT_TRUE(app::cursor_decision(toolkit_over_movie, true, 0.5f, 0.5f).show);
    const app::PointerClaims flight{false, false, true};
    EXPECT_FALSE(app::cursor_decision(flight, true, 0.5f, 0.5f).show);
    EXPECT_FALSE(app::cursor_decision(flight, false, 0.5f, 0.5f).show);
    // Without a pointer picture the menus keep the system cursor.
    EXPECT_TRUE(app::cursor_decision(scene, false, 0.5f, 0.5f).show);
}

TEST(MouseLookGate, ReasonsInTheirOrder) {
    app::MouseLookGateInputs on;
    on.external_camera_mode = 2;
    on.flight_screen = true;
    EXPECT_EQ(app::mouse_look_gate(on), 0);
    const struct {
        const char* name;
        void (*change)(app::MouseLookGateInputs&);
        std::int32_t want;
    } kCases[] = {
        {"no F8/F9 camera", [](app::MouseLookGateInputs& i) { i.external_camera_mode = 3; }, 1},
        {"classic beats the screen", [](app::MouseLookGateInputs& i) { i.classic = true; i.flight_screen = false; }, 2},
        {"not the flight screen", [](app::MouseLookGateInputs& i) { i.flight_screen = false; }, 3},
        {"cut-scene beats the jump", [](app::MouseLookGateInputs& i) { i.flight_cutscene = true; i.jump_sequence = true; }, 4},
        {"jump sequence", [](app::MouseLookGateInputs& i) { i.jump_sequence = true; }, 5},
        {"conversation beats a toolkit surface", [](app::MouseLookGateInputs& i) { i.conversation = true; i.toolkit = true; }, 6},
        {"toolkit surface", [](app::MouseLookGateInputs& i) { i.toolkit = true; }, 7},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        app::MouseLookGateInputs in = on;
        c.change(in);
        EXPECT_EQ(app::mouse_look_gate(in), c.want);
    }
    EXPECT_STREQ(app::mouse_look_gate_text(7, false), "off (a Nuklear surface has the mouse: debug overlay or a menu)");
    EXPECT_STREQ(app::mouse_look_gate_text(0, false), "on (SDL relative mouse mode)");
    EXPECT_STREQ(app::mouse_look_gate_text(0, true), "on (Mouse Relative Warp: pointer warping)");
}

TEST(MouseLookGate, RelativeModeSwitchesOnlyWhenTheGateChanges) {
    app::MouseLookControl control;
    std::vector<bool> relative_calls;
    const auto step = [&](std::int32_t gate) {
        const app::MouseLookActions a = app::mouse_look_gate_step(control, gate, false);
        if (a.set_relative) relative_calls.push_back(a.relative_value);
        return a;
    };
    EXPECT_TRUE(step(1).gate_changed);  // the first frame always decides
    EXPECT_TRUE(relative_calls.empty());  // off and never on: nothing to switch off
    EXPECT_TRUE(step(0).gate_changed);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(step(0).gate_changed);
    EXPECT_EQ(relative_calls, (std::vector<bool>{true}));
    step(7);
    step(7);
    step(3);  // another off reason: already off
    EXPECT_EQ(relative_calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(control.relative_on);
}

TEST(MouseLookGate, PointerWarpingGrabsAndGivesTheGrabBack) {
    app::MouseLookControl control;
    app::MouseLookActions a = app::mouse_look_gate_step(control, 0, true);
    EXPECT_TRUE(a.start_warping);
    EXPECT_TRUE(a.set_relative);
    EXPECT_FALSE(a.relative_value);
    EXPECT_TRUE(control.warping);
    a = app::mouse_look_gate_step(control, 4, true);
    EXPECT_TRUE(a.stop_warping);
    EXPECT_FALSE(a.set_relative);
    EXPECT_FALSE(control.warping);
}

TEST(PointerTicks, SixtyTicksASecond) {
    EXPECT_EQ(app::pointer_ticks_from_ms(0), 0);
    EXPECT_EQ(app::pointer_ticks_from_ms(1000), 60);
    EXPECT_EQ(app::pointer_ticks_from_ms(17), 1);
    EXPECT_EQ(app::pointer_ticks_from_ms(16), 0);
}

TEST(KeyCursor, HeldRightAcceleratesFromFiveTicksToEveryTickAndStopsAt319) {
    app::KeyCursorClock clock{1000, 5};
    std::int32_t x = 280, y = 100;
    const app::KeyCursorHeld right{false, false, false, true};
    std::vector<std::int64_t> move_ticks;
    std::vector<std::int32_t> xs;
    for (std::int64_t t = 1000; t <= 1040; ++t) {
        if (app::key_cursor_steps(clock, t, right, x, y)) {
            move_ticks.push_back(t);
            xs.push_back(x);
        }
    }
    ASSERT_GE(move_ticks.size(), 6u);
    EXPECT_EQ(move_ticks[0], 1005);
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < move_ticks.size(); ++i) gaps.push_back(move_ticks[i] - move_ticks[i - 1]);
    EXPECT_EQ(std::vector<std::int64_t>(gaps.begin(), gaps.begin() + 5), (std::vector<std::int64_t>{4, 3, 2, 1, 1}));
    EXPECT_EQ(xs.front(), 283);
    EXPECT_EQ(x, 319);
    EXPECT_EQ(xs.back(), 319);
    EXPECT_EQ(y, 100);
    // At the edge nothing moves, so the interval is back to 5.
    EXPECT_EQ(clock.interval, 5);
}

TEST(KeyCursor, UpBeforeDownAndLeftBeforeRightWithinTheCanvas) {
    app::KeyCursorClock clock{0, 5};
    std::int32_t x = 1, y = 198;
    EXPECT_TRUE(app::key_cursor_steps(clock, 5, {true, true, true, true}, x, y));
    EXPECT_EQ(x, 3);  // left to the edge first, then right
    EXPECT_EQ(y, 198);
    app::KeyCursorClock c2{0, 5};
    std::int32_t x2 = 318, y2 = 1;
    app::key_cursor_steps(c2, 5, {false, true, false, true}, x2, y2);
    EXPECT_EQ(x2, 319);
    EXPECT_EQ(y2, 4);
}

TEST(KeyCursor, AFrameFarBehindDoesAtMostEightStepsAndThenCountsFromNow) {
    app::KeyCursorClock clock{0, 1};
    std::int32_t x = 0, y = 0;
    app::key_cursor_steps(clock, 100, {false, true, false, false}, x, y);
    EXPECT_EQ(y, 24);
    EXPECT_EQ(clock.last_step, 100);
    EXPECT_FALSE(app::key_cursor_steps(clock, 100, {false, true, false, false}, x, y));
}

TEST(JoystickCursor, LeftButtonStepsMoveNothingAndLeaningHarderStepsSooner) {
    app::JoystickCursorState st;
    // Due at once: the press is the whole step.
    app::JoystickCursorStep r = app::joystick_cursor_step(st, 10, 16, 0, true, false);
    EXPECT_EQ(r.left_event, 1);
    EXPECT_FALSE(r.move);
    // Not due before the interval (5 ticks) has passed.
    r = app::joystick_cursor_step(st, 14, 16, 0, true, false);
    EXPECT_FALSE(r.move);
    r = app::joystick_cursor_step(st, 15, 16, -1, true, false);
    EXPECT_TRUE(r.move);
    EXPECT_EQ(r.dx, 3);
    EXPECT_EQ(r.dy, -3);
    EXPECT_EQ(st.next_interval, 3);  // 5 - 16 / 8
    // The next step still uses the interval stored before this one (5), then 3.
    EXPECT_FALSE(app::joystick_cursor_step(st, 19, 16, 0, true, false).move);
    EXPECT_TRUE(app::joystick_cursor_step(st, 20, 16, 0, true, false).move);
    EXPECT_TRUE(app::joystick_cursor_step(st, 23, 16, 0, true, false).move);
    // No deflection: nothing moves and the interval goes back to 5.
    EXPECT_FALSE(app::joystick_cursor_step(st, 26, 0, 0, true, false).move);
    EXPECT_EQ(st.next_interval, 5);
    // The right button follows at once, due or not.
    EXPECT_EQ(app::joystick_cursor_step(st, 27, 0, 0, true, true).right_event, 1);
    // Stopping releases both buttons and restarts the timing.
    r = app::joystick_cursor_stop(st);
    EXPECT_EQ(r.left_event, 0);
    EXPECT_EQ(r.right_event, 0);
    EXPECT_EQ(st.last_step, 0);
    EXPECT_EQ(st.interval, 5);
    EXPECT_EQ(app::joystick_cursor_stop(st).left_event, -1);
}

TEST(OptionsAreas, FirstMatchWins) {
    const struct {
        float x, y;
        std::int32_t want;
    } kCases[] = {{160, 181, 8}, {161, 181, 9}, {315, 196, 9}, {20, 30, 0}, {105, 40, 0}, {150, 40, 1},
                  {300, 100, 4}, {110, 150, 5}, {160, 160, 6}, {317, 190, -1}, {160, 110, -1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(app::options_area_at(c.x, c.y), c.want);
    }
}

TEST(TitleButtons, NewGameMovesTheSecondButtonsLeftEdge) {
    EXPECT_EQ(app::title_button_at(10, 182, true), 0);
    EXPECT_EQ(app::title_button_at(85, 194, true), 0);
    EXPECT_EQ(app::title_button_at(85.5f, 190, true), 1);
    EXPECT_EQ(app::title_button_at(10, 190, false), -1);
    EXPECT_EQ(app::title_button_at(84, 190, false), 1);
    EXPECT_EQ(app::title_button_at(200, 190, false), 2);
    EXPECT_EQ(app::title_button_at(310, 190, true), 3);
    EXPECT_EQ(app::title_button_at(311, 190, true), -1);
    EXPECT_EQ(app::title_button_at(100, 181, true), -1);
    EXPECT_EQ(app::title_button_at(100, 194.5f, true), -1);
}

}  // namespace
}  // namespace voidhaul
