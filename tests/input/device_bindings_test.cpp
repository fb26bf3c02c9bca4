#include "input/device_bindings.h"

#include <gtest/gtest.h>

#include "input/input_devices.h"
#include "input/throttle_calibration.h"

namespace voidhaul::input {
namespace {

TEST(DeviceBindings, DefaultLayouts) {
    const DeviceBindings pad = default_device_bindings(true);
    EXPECT_TRUE(pad.gamepad);
    const struct {
        const char* name;
        const DeviceBindings* table;
        ActionId action;
        PadInput primary;
    } kCases[] = {
        {"pad pitch", &pad, ActionId::AxisPitch, {PadInputKind::PadAxis, pad::kLeftY, 0}},
        {"pad throttle", &pad, ActionId::AxisThrottle, {PadInputKind::PadAxis, pad::kRightY, 0}},
        {"pad guns", &pad, ActionId::FireGuns, {PadInputKind::PadAxisPositive, pad::kRightTrigger, 0}},
        {"pad cursor up", &pad, ActionId::CursorUp, {PadInputKind::PadButton, pad::kDpadUp, 0}},
        {"pad jump unbound", &pad, ActionId::Jump, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table->of(c.action).primary, c.primary);
        EXPECT_EQ(c.table->of(c.action).secondary, PadInput{});
    }
    const DeviceBindings stick = default_device_bindings(false);
    EXPECT_FALSE(stick.gamepad);
    EXPECT_EQ(stick.of(ActionId::AxisPitch).primary, (PadInput{PadInputKind::Axis, 1, 0}));
    EXPECT_EQ(stick.of(ActionId::AxisYaw).primary, (PadInput{PadInputKind::Axis, 0, 0}));
    EXPECT_EQ(stick.of(ActionId::ViewLeft).primary, (PadInput{PadInputKind::Hat, 0, 8}));
    EXPECT_EQ(stick.of(ActionId::CursorRightClick).primary, (PadInput{PadInputKind::Button, 1, 0}));
    EXPECT_EQ(stick.of(ActionId::AxisRoll).primary, PadInput{});  // the user binds roll and throttle
}

TEST(DeviceBindings, OneTablePerKeyIgnoringLetterCase) {
    all_device_bindings().clear();
    DeviceBindings& first = device_bindings("03ab", false);
    first.of(ActionId::Jump).primary = {PadInputKind::Button, 4, 0};
    DeviceBindings& again = device_bindings("03AB", true);  // the layout argument no longer matters
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.gamepad);
    EXPECT_TRUE(device_bindings("ff", true).gamepad);
    EXPECT_EQ(all_device_bindings().size(), 2u);
    all_device_bindings().clear();
}

TEST(DeviceBindings, ActionGroups) {
    const struct {
        ActionId action;
        int group;
    } kCases[] = {{ActionId::AxisPitch, 0}, {ActionId::TauntTarget, 0}, {ActionId::FireGuns, 1},
                  {ActionId::CommMenu10, 2}, {ActionId::ToggleHud, 3},  {ActionId::NavMap, 4},
                  {ActionId::CutsceneAbort, 5}, {ActionId::Options, 6}, {ActionId::CursorRightClick, 7},
                  {ActionId::McDelete, 8}, {ActionId::ChatReply, 9},   {ActionId::OpenControlWheel, 10},
                  {ActionId::AlphaDiscoverCutscene, 11}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        EXPECT_EQ(static_cast<int>(action_group(c.action)), c.group);
    }
    EXPECT_EQ(static_cast<int>(ActionId::FireGuns), 29);
    EXPECT_EQ(static_cast<int>(ActionId::ViewFront), 79);
    EXPECT_EQ(static_cast<int>(ActionId::CursorUp), 118);
    EXPECT_EQ(static_cast<int>(ActionId::CrtToggle), 146);
}

TEST(ControllerInput, ActiveInputsOfADevice) {
    tInputDevice d;
    d.key = "k";
    d.buttons = {false, true};
    d.axes = {20000, -20000, 100};
    d.hats = {3};  // up and right
    d.gamepad = true;
    d.pad_axes = {0, 0, 0, 0, 30000, 0};
    d.pad_buttons = {true};
    input_devices() = {d};
    const struct {
        const char* name;
        PadInput input;
        bool active;
    } kCases[] = {
        {"pressed button", {PadInputKind::Button, 1, 0}, true},
        {"released button", {PadInputKind::Button, 0, 0}, false},
        {"button beyond the device", {PadInputKind::Button, 9, 0}, false},
        {"hat up", {PadInputKind::Hat, 0, 1}, true},
        {"hat down", {PadInputKind::Hat, 0, 4}, false},
        {"axis half +", {PadInputKind::AxisPositive, 0, 0}, true},
        {"axis half - on a + axis", {PadInputKind::AxisNegative, 0, 0}, false},
        {"axis half -", {PadInputKind::AxisNegative, 1, 0}, true},
        {"small deflection", {PadInputKind::AxisPositive, 2, 0}, false},
        {"whole axis is never a button", {PadInputKind::Axis, 0, 0}, false},
        {"pad trigger", {PadInputKind::PadAxisPositive, 4, 0}, true},
        {"pad button", {PadInputKind::PadButton, 0, 0}, true},
        {"none", {}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controller_input_active(0, c.input), c.active);
    }
    EXPECT_FALSE(controller_input_active(1, {PadInputKind::Button, 1, 0}));

    EXPECT_EQ(flight_controller_device_ref(), 0);
    set_device_removed("K", true);
    EXPECT_EQ(flight_controller_device_ref(), -1);
    set_device_removed("k", false);
    input_devices().clear();
}

TEST(ThrottleCalibrations, KeptPerDeviceAndAxis) {
    const PadInput axis{PadInputKind::Axis, 2, 0};
    EXPECT_FALSE(throttle_calibration("dev", axis).has_value());
    set_throttle_calibration("dev", axis, {100, 20000, 0, false});
    set_throttle_calibration("DEV", axis, {0, 30000, 0, false});  // replaces
    set_throttle_calibration("dev", {PadInputKind::PadAxis, 2, 0}, {1, 2, 0, false});
    EXPECT_EQ(throttle_calibration("Dev", axis), (ThrottleCalibration{0, 30000, 0, false}));
    clear_throttle_calibrations("dev");
    EXPECT_FALSE(throttle_calibration("dev", axis).has_value());
    EXPECT_FALSE(throttle_calibration("dev", {PadInputKind::PadAxis, 2, 0}).has_value());
}

}  // namespace
}  // namespace voidhaul::input
