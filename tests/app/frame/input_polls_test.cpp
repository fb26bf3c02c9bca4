#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_app.h"
#include "app/glue/joystick_calibration_rule.h"
#include "game/economy/notification_popup.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "input/input_devices.h"
#include "platform/os/stand_in_journal.h"
#include "support/log_capture.h"
#include "ui/controls_settings.h"
#include "ui/fleet_selector.h"

namespace voidhaul {
namespace {

using test::HeadlessApp;
constexpr std::uint64_t kSecond = 1'000'000'000;

// One flight controller with two axes and one button, calibrating.
struct Calibrating {
    Calibrating() {
        input::input_devices() = {tInputDevice{"Stick", {false}, {0, 0}}};
        EXPECT_TRUE(h.app.joycal_start(-1));
        h.frame();
    }
    tInputDevice& stick() { return input::input_devices()[0]; }
    // Presses the button at the position and releases it a frame later.
    void tap(std::int32_t x, std::int32_t y) {
        stick().axes = {x, y};
        stick().buttons[0] = true;
        h.clock_ns += kSecond / 60;
        h.frame();
        stick().buttons[0] = false;
        h.clock_ns += kSecond / 60;
        h.frame();
    }
    HeadlessApp h;
};

TEST(CalibrationRule, ShrinkAndTheThreePositions) {
    EXPECT_EQ(app::calibration_shrink(100, 0), 70);
    EXPECT_EQ(app::calibration_shrink(0, -100), 70);
    EXPECT_EQ(app::calibration_shrink(40, 0), 28);
    EXPECT_EQ(app::calibration_shrink(-45, 0), -32);  // truncation toward zero: -45 + 13
    const struct {
        const char* name;
        std::int32_t x0, x1, x2;
        bool accepted;
    } kCases[] = {
        {"wide", -100, 100, 0, true},
        {"narrow", -40, 40, 0, false},
        {"corners swapped", 100, -100, 0, false},
        {"centre at a corner", -100, 100, 100, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        screens::JoystickCalibration cal;
        cal.x0 = cal.y0 = c.x0;
        cal.x1 = cal.y1 = c.x1;
        cal.x2 = cal.y2 = c.x2;
        EXPECT_EQ(app::calibration_positions_accepted(cal), c.accepted);
    }
}

TEST(FrameInputPolls, ThreeTapsAreAcceptedAndStored) {
    Calibrating c;
    test::LogCapture log;
    c.tap(-100, -90);
    c.tap(100, 110);
    EXPECT_EQ(c.h.app.joycal.step, 2);
    c.tap(0, 10);
    EXPECT_FALSE(c.h.app.joycal.active);
    EXPECT_EQ(input::device_axis_calibration("Stick", 0), (input::AxisCalibration{-100, 0, 100}));
    EXPECT_EQ(input::device_axis_calibration("Stick", 1), (input::AxisCalibration{-90, 10, 110}));
    EXPECT_TRUE(log.contains("Joystick calibration accepted: x -100/0/100, y -90/10/110"));
}

TEST(FrameInputPolls, CloseTapsAreRejectedAndTheNextTapStartsOver) {
    Calibrating c;
    test::LogCapture log;
    stand_ins::clear();
    c.tap(-40, -40);
    c.tap(40, 40);
    c.tap(0, 0);
    EXPECT_TRUE(c.h.app.joycal.active);
    EXPECT_EQ(c.h.app.joycal.step, 3);
    EXPECT_TRUE(log.contains("Joystick calibration rejected"));
    EXPECT_EQ(stand_ins::count("audio::play_sfx"), 1u);
    EXPECT_FALSE(InputDeviceHasCalibration("Stick"));
    c.tap(5, 5);
    EXPECT_EQ(c.h.app.joycal.step, 0);
}

TEST(FrameInputPolls, AStallAddsAQuarterSecondAndAHeldButtonCancels) {
    Calibrating c;
    test::LogCapture log;
    c.stick().buttons[0] = true;
    c.h.frame();  // the press
    EXPECT_TRUE(c.h.app.joycal.pressed);
    c.h.clock_ns += 2 * kSecond;
    c.h.frame();
    EXPECT_FLOAT_EQ(c.h.app.joycal.hold_timer, 0.25f);
    EXPECT_TRUE(c.h.app.joycal.active);
    for (int i = 0; i < 4; ++i) {
        c.h.clock_ns += 2 * kSecond;
        c.h.frame();
    }
    EXPECT_TRUE(c.h.app.joycal.active);  // 1.25 s; 1.5 s is reached on the sixth stalled frame
    c.h.clock_ns += 2 * kSecond;
    c.h.frame();
    EXPECT_FALSE(c.h.app.joycal.active);
    EXPECT_TRUE(c.h.app.joycal.wait_for_release);
    EXPECT_TRUE(log.contains("Joystick calibration cancelled (button held)"));
}

TEST(FrameInputPolls, CalibrationWaitsWhileTheSettingsWindowShowsAndEndsWithoutItsController) {
    Calibrating c;
    test::LogCapture log;
    ui::controls_settings_open();
    c.stick().buttons[0] = true;
    c.h.frame();
    EXPECT_TRUE(c.h.app.joycal.settings_seen);
    EXPECT_FALSE(c.h.app.joycal.pressed);
    ui::controls_settings_close();
    c.h.frame();  // the button still down only waits for its release
    EXPECT_FALSE(c.h.app.joycal.settings_seen);
    EXPECT_TRUE(c.h.app.joycal.wait_for_release);
    input::input_devices().clear();
    c.h.frame();
    EXPECT_FALSE(c.h.app.joycal.active);
    EXPECT_TRUE(log.contains("Joystick calibration abandoned: the controller was disconnected"));
}

TEST(FrameInputPolls, AutomaticCalibrationStartsOnceOnTheTitleScreen) {
    HeadlessApp h;
    g_iOptionsInputDevice = 2;
    input::input_devices() = {tInputDevice{"Stick", {false}, {0, 0}}};
    h.frame();
    EXPECT_TRUE(h.app.joycal.active);
    EXPECT_TRUE(h.app.joycal.opened_for_calibration);
    EXPECT_TRUE(ui::controls_settings_visible());
    h.app.joycal.active = false;
    h.frame();
    EXPECT_FALSE(h.app.joycal.active);  // once per process
}

TEST(FrameInputPolls, CtrlOnTheNavMapRebuildsOncePerChange) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.navmap_screen = 6;
    h.app.current_screen = 6;
    h.app.gpu_screens.resize(12);
    stand_ins::clear();
    h.mods = platform::sdl::keymod::kLeftCtrl;
    for (int i = 0; i < 3; ++i) h.frame();
    EXPECT_EQ(stand_ins::count("screens::rebuild_navmap_content"), 1u);
    EXPECT_TRUE(h.app.nav_map.ctrl_held);
    h.mods = 0;
    h.frame();
    EXPECT_EQ(stand_ins::count("screens::rebuild_navmap_content"), 2u);
    h.mods = platform::sdl::keymod::kRightShift;
    h.frame();
    EXPECT_EQ(stand_ins::count("screens::rebuild_navmap_content"), 3u);
    EXPECT_TRUE(h.app.nav_map.shift_held);
}

TEST(FrameInputPolls, TheTimedMessageExpiresAtItsDeadline) {
    HeadlessApp h;
    h.app.gpu_screens.resize(12);
    h.app.mc.message = "Saved";
    h.app.mc.message_deadline_ms = h.clock_ns / 1'000'000 + 500;
    h.frame();
    EXPECT_EQ(h.app.mc.message, "Saved");
    h.clock_ns += kSecond / 2;
    h.frame();
    EXPECT_EQ(h.app.mc.message, "");
}

TEST(FrameInputPolls, TheNotificationPopupWaitsOncePerReasonAndCancelsUnderClassicRules) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.set_notification_popup_pending(true, "");
    h.frame();
    EXPECT_TRUE(h.app.notification_popup_pending);
    EXPECT_EQ(h.app.notification_wait_reason, "not on a launch pad screen");
    g_iExperienceMode = 0;
    h.frame();
    EXPECT_FALSE(h.app.notification_popup_pending);
}

TEST(FrameInputPolls, AFleetSelectorOffTheLaunchPadCloses) {
    HeadlessApp h;
    ui::fleet_selector_open({});
    h.frame();
    EXPECT_FALSE(ui::fleet_selector_visible());
}

}  // namespace
}  // namespace voidhaul
