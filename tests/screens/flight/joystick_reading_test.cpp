#include <gtest/gtest.h>

#include <optional>

#include "input/device_bindings.h"
#include "input/flight_settings.h"
#include "input/game_settings.h"
#include "input/input_devices.h"
#include "input/throttle_calibration.h"
#include "screens/flight/joystick_axes.h"

namespace voidhaul::screens {
namespace {

using input::ActionId;
using input::PadInputKind;

tInputDevice joystick(const char* key, std::int32_t yaw = 0, std::int32_t pitch = 0) {
    tInputDevice d;
    d.name = std::string("Stick ") + key;
    d.key = key;
    d.axes = {yaw, pitch, 0, 0};
    d.buttons = {false, false, false};
    return d;
}

tInputDevice gamepad(const char* key) {
    tInputDevice d;
    d.name = std::string("Pad ") + key;
    d.key = key;
    d.gamepad = true;
    d.pad_buttons.assign(15, false);
    return d;
}

// Raw value at a fraction of the positive travel of the full range.
std::int32_t at(float fraction) { return static_cast<std::int32_t>(fraction * 32767.0f); }

class JoystickReading : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        for (const tInputDevice& d : input::input_devices()) {
            InputClearDeviceCalibration(d.name);
            InputClearDeviceCalibration(d.name + ":pad");
            input::set_device_removed(d.key, false);
            input::clear_throttle_calibrations(d.key);
        }
        input::input_devices().clear();
        input::all_device_bindings().clear();
        g_iControllerDeadZone = 15;
        g_iControllerCurve = 0;
        g_iThrottleAxisMode = 0;
        g_bInvertControllerThrottle = false;
    }
    static input::DeviceBindings& bindings_of(const tInputDevice& d) { return input::device_bindings(d.key, d.gamepad); }
};

TEST_F(JoystickReading, NoControllerReadsNothingAndLeavesTheCursor) {
    EXPECT_FALSE(read_flight_joystick(false, true, false).present);
    MenuCursorJoystick cursor;
    cursor.x = 5;
    EXPECT_FALSE(read_menu_cursor_joystick(cursor, false));
    EXPECT_EQ(cursor.x, 5);
}

TEST_F(JoystickReading, StickAxesThroughTheDefaultJoystickLayout) {
    const struct {
        const char* name;
        bool classic;
        int curve;
        bool pitch_bound;
        std::int32_t yaw, pitch;
        float want_yaw, want_pitch;
    } kCases[] = {
        {"classic on the dead-zone edge", true, 0, true, -9830, 0, 0.0f, 0.0f},
        {"classic one step past it", true, 0, true, -9831, 0, -1.0f / 32, 0.0f},
        {"classic full deflection", true, 0, true, -32768, 32767, -1.0f, 1.0f},
        {"modern one stick (0.12, 0.12)", false, 0, true, at(0.12f), at(0.12f), 0.0164f, 0.0164f},
        {"modern one stick (0.1, 0.1)", false, 0, true, at(0.1f), at(0.1f), 0.0f, 0.0f},
        {"modern 0.12 alone", false, 0, false, at(0.12f), at(0.12f), 0.0f, 0.0f},
        {"modern half, linear", false, 0, false, at(0.5f), 0, 0.4118f, 0.0f},
        {"modern half, smooth", false, 1, false, at(0.5f), 0, 0.1696f, 0.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        reset();
        g_iControllerCurve = c.curve;
        input::input_devices() = {joystick("A", c.yaw, c.pitch)};
        if (!c.pitch_bound) bindings_of(input::input_devices()[0]).of(ActionId::AxisPitch) = {};
        const FlightJoystickReading r = read_flight_joystick(c.classic, true, false);
        EXPECT_TRUE(r.present);
        EXPECT_FALSE(r.gamepad);
        EXPECT_NEAR(r.joystick.yaw, c.want_yaw, 2e-4f);
        EXPECT_NEAR(r.joystick.pitch, c.want_pitch, 2e-4f);
    }
}

TEST_F(JoystickReading, CalibrationStoredThenDeviceRangeThenFullRange) {
    input::input_devices() = {joystick("A", 100, 100)};
    input::input_devices()[0].default_ranges = {std::nullopt, input::AxisCalibration{0, 200, 400}};
    BoundAxis a;
    ASSERT_TRUE(bound_axis_any_device(0, false, ActionId::AxisYaw, &a));
    EXPECT_EQ(a.calibration, (input::AxisCalibration{-32768, 0, 32767}));
    ASSERT_TRUE(bound_axis_any_device(0, false, ActionId::AxisPitch, &a));
    EXPECT_EQ(a.calibration, (input::AxisCalibration{0, 200, 400}));
    InputSetAxisCalibration("Stick A", 1, {-100, 0, 100});
    ASSERT_TRUE(bound_axis_any_device(0, false, ActionId::AxisPitch, &a));
    EXPECT_EQ(a.calibration, (input::AxisCalibration{-100, 0, 100}));
    EXPECT_EQ(a.raw, 100);
    EXPECT_EQ(a.input, (input::PadInput{PadInputKind::Axis, 1, 0}));

    // An axis beyond the device's count is not bound; the secondary input is tried next.
    input::ActionPadInputs& roll = bindings_of(input::input_devices()[0]).of(ActionId::AxisRoll);
    roll.primary = {PadInputKind::Axis, 9, 0};
    EXPECT_FALSE(bound_axis_any_device(0, false, ActionId::AxisRoll, &a));
    roll.secondary = {PadInputKind::Axis, 2, 0};
    ASSERT_TRUE(bound_axis_any_device(0, false, ActionId::AxisRoll, &a));
    EXPECT_EQ(a.input.index, 2);
}

TEST_F(JoystickReading, OtherDevicesAreSearchedInOrderSkippingRemovedOnes) {
    input::input_devices() = {joystick("A"), joystick("B"), joystick("C")};
    bindings_of(input::input_devices()[1]).of(ActionId::AxisRoll).primary = {PadInputKind::Axis, 3, 0};
    bindings_of(input::input_devices()[2]).of(ActionId::AxisRoll).primary = {PadInputKind::Axis, 2, 0};
    BoundAxis a;
    EXPECT_FALSE(bound_axis_any_device(0, false, ActionId::AxisRoll, &a));
    ASSERT_TRUE(bound_axis_any_device(0, true, ActionId::AxisRoll, &a));
    EXPECT_EQ(a.device, 1);
    input::set_device_removed("b", true);  // keys ignore letter case
    ASSERT_TRUE(bound_axis_any_device(0, true, ActionId::AxisRoll, &a));
    EXPECT_EQ(a.device, 2);
    EXPECT_TRUE(read_flight_joystick(false, true, false).joystick.roll_bound);
    EXPECT_FALSE(read_flight_joystick(false, false, false).joystick.roll_bound);

    // Yaw and pitch from two devices are mapped one by one: 0.12 alone lies in the dead zone.
    input::input_devices()[0].axes[0] = at(0.12f);
    bindings_of(input::input_devices()[0]).of(ActionId::AxisPitch) = {};
    bindings_of(input::input_devices()[2]).of(ActionId::AxisPitch).primary = {PadInputKind::Axis, 1, 0};
    input::input_devices()[2].axes[1] = at(0.12f);
    const FlightJoystickReading r = read_flight_joystick(false, true, false);
    EXPECT_EQ(r.joystick.yaw, 0.0f);
    EXPECT_EQ(r.joystick.pitch, 0.0f);
}

TEST_F(JoystickReading, ThrottleLeverOrRate) {
    const struct {
        const char* name;
        bool on_gamepad;
        int mode;
        bool invert;
        std::optional<input::ThrottleCalibration> stored;
        bool absolute;
        std::array<std::int32_t, 2> range;
        bool calibrated;
        float throttle;
    } kCases[] = {
        {"joystick axis, auto: lever", false, 0, false, std::nullopt, true, {32767, -32768}, false, 0.0f},
        {"lever inverted", false, 0, true, std::nullopt, true, {-32768, 32767}, false, 0.0f},
        {"calibrated lever", false, 1, false, input::ThrottleCalibration{-30000, 30000, 0, false}, true,
         {-30000, 30000}, true, 0.0f},
        {"calibrated lever with a detent", false, 1, false, input::ThrottleCalibration{-30000, 30000, 31000, true},
         true, {-30000, 30000}, true, 0.0f},
        {"joystick axis, relative: rate", false, 2, false, std::nullopt, false, {0, 0}, false, 0.4118f},
        {"gamepad axis, auto: rate", true, 0, false, std::nullopt, false, {0, 0}, false, 0.4118f},
        {"rate inverted", true, 0, true, std::nullopt, false, {0, 0}, false, -0.4118f},
        {"calibrated rate running up", true, 0, false, input::ThrottleCalibration{0, 32767, 0, false}, false,
         {0, 0}, false, -0.4118f},
        {"gamepad axis, absolute: lever", true, 1, false, std::nullopt, true, {32767, -32768}, false, 0.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        reset();
        g_iThrottleAxisMode = c.mode;
        g_bInvertControllerThrottle = c.invert;
        input::PadInput axis;
        if (c.on_gamepad) {
            input::input_devices() = {gamepad("P")};
            input::input_devices()[0].pad_axes[3] = at(0.5f);
            axis = {PadInputKind::PadAxis, 3, 0};
        } else {
            input::input_devices() = {joystick("J")};
            input::input_devices()[0].axes[3] = at(0.5f);
            axis = {PadInputKind::Axis, 3, 0};
            bindings_of(input::input_devices()[0]).of(ActionId::AxisThrottle).primary = axis;
        }
        if (c.stored) input::set_throttle_calibration(input::input_devices()[0].key, axis, *c.stored);
        const FlightJoystickReading r = read_flight_joystick(false, false, false);
        EXPECT_EQ(r.throttle_absolute, c.absolute);
        EXPECT_EQ(r.lever_range, c.range);
        EXPECT_EQ(r.lever_calibrated, c.calibrated);
        const bool detent = c.stored && c.stored->has_afterburner && c.absolute;
        EXPECT_EQ(r.lever_detent, detent ? std::optional<std::int32_t>(c.stored->afterburner) : std::nullopt);
        if (c.absolute) {
            EXPECT_EQ(r.lever_raw, at(0.5f));
        }
        EXPECT_NEAR(c.on_gamepad ? r.pad.throttle : r.joystick.throttle, c.throttle, 2e-4f);
        if (!c.on_gamepad) {
            EXPECT_EQ(r.joystick.throttle_active, !c.absolute);
        }
    }
}

TEST_F(JoystickReading, TheWheelsSidePadTakesTheRightStick) {
    input::input_devices() = {gamepad("P")};
    tInputDevice& pad = input::input_devices()[0];
    pad.pad_axes = {32767, 0, 32767, -32768, 0, 0};  // left x, left y, right x, right y
    const FlightJoystickReading free = read_flight_joystick(false, false, false);
    EXPECT_TRUE(free.gamepad);
    EXPECT_FLOAT_EQ(free.pad.yaw, 1.0f);
    EXPECT_FLOAT_EQ(free.pad.roll, 1.0f);
    EXPECT_FLOAT_EQ(free.pad.throttle, -1.0f);
    const FlightJoystickReading held = read_flight_joystick(false, false, true);
    EXPECT_FLOAT_EQ(held.pad.yaw, 1.0f);
    EXPECT_EQ(held.pad.roll, 0.0f);
    EXPECT_EQ(held.pad.throttle, 0.0f);
}

TEST_F(JoystickReading, WhichJoystickButtonsCountAsBound) {
    const struct {
        const char* name;
        ActionId action;
        input::PadInput input;
        bool classic;
        bool button0, button1;
    } kCases[] = {
        {"defaults, classic", ActionId::CursorClick, {PadInputKind::Button, 0, 0}, true, false, false},
        {"defaults, modern", ActionId::CursorClick, {PadInputKind::Button, 0, 0}, false, false, false},
        {"fire on button 0", ActionId::FireGuns, {PadInputKind::Button, 0, 0}, true, true, false},
        {"nav map on button 1", ActionId::NavMap, {PadInputKind::Button, 1, 0}, true, false, true},
        {"options on button 1", ActionId::Options, {PadInputKind::Button, 1, 0}, true, false, true},
        {"keypad on button 1, classic", ActionId::McSave, {PadInputKind::Button, 1, 0}, true, false, false},
        {"CRT toggle on button 0, classic", ActionId::CrtToggle, {PadInputKind::Button, 0, 0}, true, false, false},
        {"changed bindings, modern", ActionId::Jump, {PadInputKind::Button, 2, 0}, false, true, true},
        {"changed bindings, classic", ActionId::Jump, {PadInputKind::Button, 2, 0}, true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        reset();
        input::input_devices() = {joystick("J")};
        input::input_devices()[0].buttons = {true, false, false};
        bindings_of(input::input_devices()[0]).of(c.action).primary = c.input;
        const FlightJoystickReading r = read_flight_joystick(c.classic, false, false);
        EXPECT_TRUE(r.joystick.button0_pressed);
        EXPECT_FALSE(r.joystick.button1_pressed);
        EXPECT_EQ(r.joystick.button0_bound, c.button0);
        EXPECT_EQ(r.joystick.button1_bound, c.button1);
    }
}

TEST_F(JoystickReading, MenuCursorFromTheStick) {
    input::input_devices() = {joystick("J", -32768, 32767)};
    tInputDevice& stick = input::input_devices()[0];
    stick.buttons = {false, true, false};
    MenuCursorJoystick cursor;
    ASSERT_TRUE(read_menu_cursor_joystick(cursor, true));
    EXPECT_EQ(cursor.x, -32);
    EXPECT_EQ(cursor.y, 32);
    EXPECT_EQ(cursor.device, 0);
    EXPECT_FALSE(cursor.button_a);
    EXPECT_FALSE(cursor.buttons_from_bindings);

    // Through the bindings: CursorRightClick is button 1 in the joystick layout.
    ASSERT_TRUE(read_menu_cursor_joystick(cursor, false));
    EXPECT_FALSE(cursor.button_a);
    EXPECT_TRUE(cursor.button_b);
    EXPECT_TRUE(cursor.buttons_from_bindings);

    reset();
    input::input_devices() = {gamepad("P")};
    input::input_devices()[0].pad_buttons[0] = true;
    ASSERT_TRUE(read_menu_cursor_joystick(cursor, false));
    EXPECT_TRUE(cursor.button_a);
    EXPECT_FALSE(cursor.button_b);
    EXPECT_FALSE(cursor.buttons_from_bindings);
    EXPECT_EQ(cursor.x, 0);
}

}  // namespace
}  // namespace voidhaul::screens
