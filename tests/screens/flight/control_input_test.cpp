#include "screens/flight/control_input.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/sim_log_recorder.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/sdl/keys.h"

namespace voidhaul::screens {
namespace {

namespace sc = platform::sdl::scancode;
using input::ActionId;

class Settings {
public:
    Settings(int experience, int device) : experience_(g_iExperienceMode), device_(g_iOptionsInputDevice) {
        g_iExperienceMode = experience;
        g_iOptionsInputDevice = device;
    }
    ~Settings() {
        g_iExperienceMode = experience_;
        g_iOptionsInputDevice = device_;
    }

private:
    int experience_, device_;
};

constexpr int kMouse = 0;
constexpr int kKeyboard = 1;
constexpr int kJoystick = 2;

struct Keys {
    std::array<std::uint8_t, sc::kCount> down{};
    Keys& hold(std::int32_t code) {
        down[static_cast<std::size_t>(code)] = 1;
        return *this;
    }
};

const Keys kNoKeys;

// The snapshot reads the keys in place: they must outlive it.
FlightDeviceSnapshot devices_with(const Keys& keys) {
    FlightDeviceSnapshot d;
    d.keyboard = keys.down;
    d.window = true;
    d.window_width = 640.0f;
    d.window_height = 400.0f;
    d.mouse_x = 320.0f;  // at the centre
    d.mouse_y = 200.0f;
    d.player_object = true;
    d.frame_time = 1.0f / 60.0f;
    return d;
}

FlightJoystickReading lever_at(std::int32_t raw) {
    FlightJoystickReading s;
    s.throttle_absolute = true;
    s.lever_raw = raw;
    s.lever_range = {0, 1000};
    s.lever_detent = 1200;  // d = 1.2
    return s;
}

TEST(FlightControlInput, LeverDetentZoneEntersAt115AndLeavesBelow110) {
    FlightState state;
    // Arming takes the first frame, then the lever must move more than 0.02.
    EXPECT_FALSE(flight_throttle_lever_step(state, lever_at(500), false).speed.has_value());
    const struct {
        const char* name;
        std::int32_t raw;
        float speed;
        bool zone;
    } kSteps[] = {
        {"moved: followed", 600, 0.6f, false},
        {"past military, before the zone", 1149, 1.0f, false},
        {"enters at 1.15", 1150, 1.0f, true},
        {"stays above 1.1", 1100, 1.0f, true},
        {"leaves below 1.1", 1099, 1.0f, false},
        {"does not enter again at 1.14", 1140, 1.0f, false},
        {"below 0.02 is stop", 19, 0.0f, false},
        {"behind zero is stop", -50, 0.0f, false},
    };
    for (const auto& c : kSteps) {
        SCOPED_TRACE(c.name);
        const LeverOutput out = flight_throttle_lever_step(state, lever_at(c.raw), false);
        ASSERT_TRUE(out.speed.has_value());
        EXPECT_FLOAT_EQ(*out.speed, c.speed);
        EXPECT_EQ(out.afterburner, c.zone);
    }
}

TEST(FlightControlInput, ALeverAtRestAfterAKeyThrottleChangeDoesNotPullTheSpeedBack) {
    FlightState state;
    flight_throttle_lever_step(state, lever_at(500), false);
    ASSERT_TRUE(flight_throttle_lever_step(state, lever_at(700), false).speed.has_value());
    state.lever_overridden = true;  // a throttle key was pressed
    EXPECT_FALSE(flight_throttle_lever_step(state, lever_at(700), false).speed.has_value());
    EXPECT_FALSE(flight_throttle_lever_step(state, lever_at(715), false).speed.has_value());
    EXPECT_TRUE(flight_throttle_lever_step(state, lever_at(730), false).speed.has_value());
    // The open wheel disarms it.
    EXPECT_FALSE(flight_throttle_lever_step(state, lever_at(900), true).speed.has_value());
    EXPECT_FALSE(state.lever_armed);
    // An uncalibrated lever stands at 0.
    EXPECT_EQ(lever_position(400, 300, 300), 0.0f);
}

TEST(FlightControlInput, ClassicMouseNeedsTenVirtualPixelsForFullYaw) {
    const struct {
        const char* name;
        float dx, dy;
        float yaw, pitch;
    } kCases[] = {
        {"9 pixels right", 9.0f, 0.0f, 0.0f, 0.0f},
        {"10 pixels right", 10.0f, 0.0f, 1.0f, 0.0f},
        {"-10 pixels", -10.0f, 0.0f, -1.0f, 0.0f},
        {"far right clamps", 200.0f, 0.0f, 1.0f, 0.0f},
        {"2 pixels down", 0.0f, 2.0f, 0.0f, 0.0f},
        {"3 pixels down", 0.0f, 3.0f, 0.0f, -1.0f / 32.0f},
        {"far down clamps", 0.0f, 150.0f, 0.0f, -1.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const MouseAxes axes = classic_mouse_axes(c.dx, c.dy);
        EXPECT_FLOAT_EQ(axes.yaw, c.yaw);
        EXPECT_FLOAT_EQ(axes.pitch, c.pitch);
    }
}

TEST(FlightControlInput, ArrowKeysCountByModeAndDevice) {
    const struct {
        const char* name;
        int experience, device;
        float pitch, yaw;
    } kCases[] = {
        {"Classic with the mouse: keys do nothing", 0, kMouse, 0.0f, 0.0f},
        {"Enhanced with the mouse: keys add", 1, kMouse, 1.0f, -1.0f},
        {"Classic with the keyboard", 0, kKeyboard, 1.0f, -1.0f},
        {"Classic with a joystick but no stick", 0, kJoystick, 1.0f, -1.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Settings settings(c.experience, c.device);
        FlightState state;
        Keys keys;
        keys.hold(sc::kUp).hold(sc::kLeft);  // PitchNoseDown, YawLeft
        const FlightControlFrame frame = read_flight_controls(state, devices_with(keys));
        EXPECT_FLOAT_EQ(frame.pitch, c.pitch);
        EXPECT_FLOAT_EQ(frame.yaw, c.yaw);
    }
}

TEST(FlightControlInput, TheOpenWheelSuspendedKeysAndTextEntryKeepKeysOut) {
    Settings settings(1, kMouse);
    Keys keys;
    keys.hold(sc::kUp).hold(sc::kSpace);
    const struct {
        const char* name;
        int wheel;
        bool text;
        std::int32_t suppressed;
        bool input;
    } kCases[] = {
        {"free", 0, false, 0, true},
        {"wheel open", 1, false, 0, false},
        {"text entry", 0, true, 0, false},
        {"side pad held: the arrow keys are the wheel's", 2, false, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state;
        state.wheel_input_mode = c.wheel;
        state.text_input_active = c.text;
        state.mouse_grabbed = c.wheel == 1;
        const FlightControlFrame frame = read_flight_controls(state, devices_with(keys));
        EXPECT_EQ(frame.pitch != 0.0f, c.input);
        if (c.wheel == 1) {
            EXPECT_FALSE(state.mouse_grabbed);
        }
    }
}

TEST(FlightControlInput, AKeyHeldWhenFlightBeganCountsOnlyAfterItsRelease) {
    Settings settings(0, kKeyboard);
    FlightState state;
    state.suppressed_scancode = sc::kSpace;
    Keys held;
    held.hold(sc::kSpace);
    EXPECT_FALSE(read_flight_controls(state, devices_with(held)).fire);
    EXPECT_EQ(state.suppressed_scancode, sc::kSpace);
    EXPECT_FALSE(read_flight_controls(state, devices_with(kNoKeys)).fire);
    EXPECT_EQ(state.suppressed_scancode, 0);
    EXPECT_TRUE(read_flight_controls(state, devices_with(held)).fire);
}

TEST(FlightControlInput, LaunchIsAnEdgeOfTheOrdnanceKey) {
    Settings settings(0, kKeyboard);
    FlightState state;
    Keys held;
    held.hold(sc::kReturn);
    const FlightControlFrame first = read_flight_controls(state, devices_with(held));
    EXPECT_TRUE(first.launch);
    const FlightControlFrame second = read_flight_controls(state, devices_with(held));
    EXPECT_FALSE(second.launch);
    EXPECT_TRUE(second.launch_held);
    read_flight_controls(state, devices_with(kNoKeys));
    EXPECT_TRUE(read_flight_controls(state, devices_with(held)).launch);
}

// In a multiplayer session the lock byte is spent by a decoding torpedo, or by the ordnance of
// the server's complete decode lock on the target, that the player launched in this frame's
// window; single player sends the lock as it stands.
TEST(FlightControlInput, TheLockByteOfASession) {
    std::vector<guns::MissileType> ordnance(3);
    ordnance[0].id = 4;
    ordnance[0].type_name = "TORPTYPE";
    ordnance[0].phase_decode.present = true;
    ordnance[1].id = 6;
    ordnance[1].type_name = "MISSTYPE";
    ordnance[1].phase_decode.present = true;
    ordnance[2].id = 5;
    ordnance[2].type_name = "TORPTYPE";  // records no decodes
    constexpr std::uint64_t kBefore = 1'000'000'000;
    constexpr std::uint64_t kNow = 1'020'000'000;
    struct Case {
        const char* name;
        bool session;
        std::int32_t ordnance_index;
        std::int32_t kind;
        std::uint64_t launched_ns;
        bool player;
        std::int32_t net_lock_target;
        std::uint8_t byte;
    };
    const Case kCases[] = {
        {"single player", false, 0, sim::kRoundTorpedo, kNow, true, 0, 1},
        {"a decoding torpedo", true, 0, sim::kRoundTorpedo, kNow, true, 0, 0},
        {"launched at the previous frame's clock", true, 0, sim::kRoundTorpedo, kBefore, true, 0, 1},
        {"launched just after it", true, 0, sim::kRoundTorpedo, kBefore + 1, true, 0, 0},
        {"launched later than this frame", true, 0, sim::kRoundTorpedo, kNow + 1, true, 0, 1},
        {"another's torpedo", true, 0, sim::kRoundTorpedo, kNow, false, 0, 1},
        {"a torpedo that records no decodes", true, 2, sim::kRoundTorpedo, kNow, true, 0, 1},
        {"a decoy", true, 0, sim::kRoundDecoy, kNow, true, 0, 1},
        {"the missile of the complete lock", true, 1, sim::kRoundMissile, kNow, true, 42, 0},
        {"the missile of a lock on another", true, 1, sim::kRoundMissile, kNow, true, 43, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<FlightState>();
        state->ship_alive = true;
        state->local_combat = c.session ? 0 : 1;
        state->target_id = 42;
        state->target_locked = true;
        state->net_lock_kind = 1;
        state->net_lock_complete = 1;
        state->net_lock_target = c.net_lock_target;
        state->net_lock_ordnance = 6;
        sim::Projectile& round = state->fire_state.projectiles[7];
        round.active = true;
        round.ordnance_index = c.ordnance_index;
        round.kind = c.kind;
        round.spawn_time_ns = c.launched_ns;
        round.player_round = c.player;
        const sim::ShipControlInput record =
            make_ship_control_input(*state, FlightControlFrame{}, {&ordnance, kBefore, kNow});
        EXPECT_EQ(record.target_locked, c.byte);
        EXPECT_EQ(state->target_locked, c.byte == 1);
    }
}

TEST(FlightControlInput, TheRecordPacksTheSwitchesOrTheNeutralValues) {
    FlightState state;
    state.ship_alive = true;
    state.set_speed = 250.0f;
    state.afterburner_on = true;
    state.gun_toggles = {1, 0, 1, 0, 0, 0, 0, 1};
    state.turret_gun_toggles = {};
    state.turret_gun_toggles[1][1] = 1;
    state.selected_ordnance = 255;
    state.camera_view = 5;
    state.turret_seat_count = 2;
    state.target_id = 42;
    state.target_locked = true;
    FlightControlFrame frame;
    frame.pitch = 0.5f;
    frame.fire = true;
    const sim::ShipControlInput record = make_ship_control_input(state, frame);
    EXPECT_EQ(record.word_a, 0u);
    EXPECT_FLOAT_EQ(record.pitch, 0.5f);
    EXPECT_FLOAT_EQ(record.set_speed, 250.0f);
    EXPECT_EQ(record.afterburner, 1);
    EXPECT_EQ(record.flag_a, 1);
    EXPECT_EQ(record.flag_b, 0);
    EXPECT_EQ(record.gun_toggles, 0x85);
    EXPECT_EQ(record.turret_gun_toggles, 0x0008);
    EXPECT_EQ(record.ordnance, 255);
    EXPECT_EQ(record.turret_seat, 1);
    EXPECT_EQ(record.target, 42);
    EXPECT_EQ(record.target_locked, 1);
    EXPECT_EQ(state.last_control_input, record);

    state.camera_view = 7;  // a seat the hull does not have
    state.selected_ordnance = 3;
    EXPECT_EQ(make_ship_control_input(state, frame).turret_seat, 255);
    EXPECT_EQ(make_ship_control_input(state, frame).ordnance, 3);

    state.ship_alive = false;
    const sim::ShipControlInput neutral = make_ship_control_input(state, frame);
    EXPECT_EQ(neutral, neutral_ship_control_input());
    EXPECT_EQ(neutral.gun_toggles, 0xFF);
    EXPECT_EQ(neutral.turret_gun_toggles, 0xFFFF);
    EXPECT_EQ(neutral.ordnance, 255);
    EXPECT_EQ(neutral.turret_seat, 255);
    EXPECT_EQ(neutral.target, 0);
    EXPECT_EQ(neutral.target_locked, 0);
    EXPECT_FLOAT_EQ(neutral.pitch, 0.0f);
    EXPECT_EQ(state.last_control_input, neutral);
}

TEST(FlightControlInput, TheStickModifierRollsAndADoubleTapLightsTheAfterburner) {
    Settings settings(0, kJoystick);
    FlightState state;
    state.afterburner_fitted = true;
    FlightDeviceSnapshot d = devices_with(kNoKeys);
    d.stick.present = true;
    d.stick.joystick.yaw = 0.5f;
    d.stick.joystick.pitch = 0.4f;
    const FlightControlFrame plain = read_flight_controls(state, d);
    EXPECT_FLOAT_EQ(plain.pitch, -0.4f);
    EXPECT_FLOAT_EQ(plain.yaw, 0.5f);
    EXPECT_FLOAT_EQ(plain.roll, 0.0f);

    d.stick.joystick.button1_pressed = true;  // the modifier: a first tap
    const FlightControlFrame tap = read_flight_controls(state, d);
    EXPECT_FLOAT_EQ(tap.roll, 0.5f);
    EXPECT_FLOAT_EQ(tap.yaw, 0.0f);
    EXPECT_FLOAT_EQ(tap.pitch, 0.0f);
    EXPECT_FLOAT_EQ(tap.throttle_change, -0.1f);
    EXPECT_FALSE(tap.afterburner_request);
    d.stick.joystick.button1_pressed = false;
    read_flight_controls(state, d);  // released within the time
    d.stick.joystick.button1_pressed = true;
    EXPECT_TRUE(read_flight_controls(state, d).afterburner_request);

    // Too slow: the first tap runs out.
    FlightState slow;
    slow.afterburner_fitted = true;
    read_flight_controls(slow, d);
    d.stick.joystick.button1_pressed = false;
    d.frame_time = 0.5f;
    read_flight_controls(slow, d);
    d.stick.joystick.button1_pressed = true;
    EXPECT_FALSE(read_flight_controls(slow, d).afterburner_request);
}

TEST(FlightControlInput, TheAfterburnerTraceLogsEachChangeOfTheRequest) {
    Settings settings(0, kKeyboard);
    FlightState state;
    state.afterburner_fitted = true;
    state.energy_pool_percent = 50.0f;
    read_flight_controls(state, devices_with(kNoKeys));  // from a known released request
    test::SimLogRecorder log;
    Keys tab;
    tab.hold(sc::kTab);
    EXPECT_TRUE(read_flight_controls(state, devices_with(tab)).afterburner_request);
    read_flight_controls(state, devices_with(tab));
    read_flight_controls(state, devices_with(kNoKeys));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "4 afterburner: engage: key=1 controller_button=0 mouse=0 stick_double_tap_or_pad=0 lever_zone=0 "
                  "fitted=1 pool=50.0% lever=none raw=0 position=0.000 cal(zero=0 military=0 afterburner=none/0) "
                  "calibrated=0 throttle_mode=0",
                  "4 afterburner: release: key=0 controller_button=0 mouse=0 stick_double_tap_or_pad=0 lever_zone=0 "
                  "fitted=1 pool=50.0% lever=none raw=0 position=0.000 cal(zero=0 military=0 afterburner=none/0) "
                  "calibrated=0 throttle_mode=0"}));

    // Without an afterburner fitted the key asks for nothing.
    FlightState bare;
    EXPECT_FALSE(read_flight_controls(bare, devices_with(tab)).afterburner_request);
}

TEST(FlightControlInput, AScriptedSequenceGivesTheSameRecordsTwice) {
    Settings settings(1, kKeyboard);
    auto run = [] {
        FlightState state;
        state.ship_alive = true;
        state.max_speed = 400.0f;
        std::vector<sim::ShipControlInput> records;
        for (int frame = 0; frame < 600; ++frame) {
            Keys keys;
            if (frame % 7 < 3) keys.hold(sc::kUp);
            if (frame % 11 < 5) keys.hold(sc::kRight);
            if (frame % 13 == 0) keys.hold(sc::kReturn);
            if (frame % 5 == 0) keys.hold(sc::kSpace);
            FlightDeviceSnapshot d = devices_with(keys);
            d.stick = lever_at(frame * 3 % 1300);
            const FlightControlFrame f = read_flight_controls(state, d);
            if (f.lever_speed) state.set_speed = *f.lever_speed * state.max_speed;
            records.push_back(make_ship_control_input(state, f));
        }
        return records;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first.size(), 600u);
}

}  // namespace
}  // namespace voidhaul::screens
