#include "screens/flight/player_ship_motion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "screens/flight/capture.h"
#include "sim/vector_math.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul::screens {
namespace {

class PlayerShipMotion : public ::testing::Test {
protected:
    void SetUp() override {
        flight_ = std::make_unique<FlightState>();
        flight_->max_speed = 250.0f;
        flight_->acceleration = 100.0f;
        flight_->deceleration = 0.0f;
        flight_->yaw_rate = 1.0f;
        flight_->pitch_rate = 1.0f;
        flight_->roll_rate = 1.0f;
    }
    std::unique_ptr<FlightState> flight_;
    sim::GameObject ship_;
    sim::AutopilotState autopilot_;
};

TEST_F(PlayerShipMotion, AutopilotStopsDeadWithinAThousandUnits) {
    struct Case {
        float distance;
        bool arrived;
    };
    for (const Case c : {Case{999.0f, true}, Case{1000.0f, false}, Case{5000.0f, false}}) {
        SCOPED_TRACE(c.distance);
        ship_ = sim::GameObject{};
        ship_.velocity = {0.0f, 0.0f, 300.0f};
        autopilot_ = sim::AutopilotState{true, {0.0f, 0.0f, c.distance}, false};
        flight_move_ship(*flight_, ship_, autopilot_, 0.0f, 0.05f);
        EXPECT_EQ(autopilot_.arrived, c.arrived);
        EXPECT_EQ(autopilot_.active, !c.arrived);
        EXPECT_FLOAT_EQ(ship_.velocity.z, c.arrived ? 0.0f : 250.0f);
    }
}

TEST_F(PlayerShipMotion, PitchUpDamageBlocksOnlyPitchingUp) {
    flight_->equipment_condition.mobility.damage[kMobilityPitchUp] = 100;
    // Destination above and to the right: the nose may yaw but not rise.
    autopilot_ = sim::AutopilotState{true, {5000.0f, 5000.0f, 5000.0f}, false};
    flight_move_ship(*flight_, ship_, autopilot_, 0.0f, 0.1f);
    EXPECT_GT(ship_.orientation.row(2).x, 0.05f);
    EXPECT_NEAR(ship_.orientation.row(2).y, 0.0f, 1e-6f);

    // Below: pitching down still works.
    ship_ = sim::GameObject{};
    autopilot_ = sim::AutopilotState{true, {0.0f, -5000.0f, 5000.0f}, false};
    flight_move_ship(*flight_, ship_, autopilot_, 0.0f, 0.1f);
    EXPECT_LT(ship_.orientation.row(2).y, -0.05f);
}

TEST_F(PlayerShipMotion, DamagedTurnRates) {
    struct Case {
        float damage;
        float rate;
    };
    for (const Case c : {Case{0.0f, 2.0f}, Case{25.0f, 1.5f}, Case{100.0f, 0.0f}, Case{150.0f, 0.0f}, Case{-5.0f, 2.0f}}) {
        SCOPED_TRACE(c.damage);
        EXPECT_FLOAT_EQ(damaged_turn_rate(2.0f, c.damage), c.rate);
    }
    flight_->equipment_condition.mobility.damage[kMobilityYawLeft] = 50;
    sim::ShipControlInput input;
    input.yaw = -1.0f;
    EXPECT_FLOAT_EQ(flight_rotation_model(*flight_, input, false).yaw_rate, 0.5f);
    input.yaw = 1.0f;
    EXPECT_FLOAT_EQ(flight_rotation_model(*flight_, input, false).yaw_rate, 1.0f);
}

TEST_F(PlayerShipMotion, TumbleDecaysAndSmallSpinIsCleared) {
    flight_->spin_rates = {0.005f, 0.0f, 0.0f};
    flight_tumble(*flight_, ship_, 0.05f);
    EXPECT_EQ(flight_->spin_rates, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));

    flight_->spin_rates = {1.0f, 0.0f, 0.0f};
    flight_tumble(*flight_, ship_, 0.1f);
    EXPECT_FLOAT_EQ(flight_->spin_rates[0], 0.85f);
    EXPECT_LT(ship_.orientation.row(2).y, -0.09f);  // pitched by 0.1 rad
}

TEST_F(PlayerShipMotion, SlowsAtAccelerationWithoutDeceleration) {
    ship_.velocity = {0.0f, 0.0f, 400.0f};
    flight_move_ship(*flight_, ship_, autopilot_, 250.0f, 0.1f);
    EXPECT_NEAR(ship_.velocity.z, 390.0f, 1e-3f);
    EXPECT_NEAR(ship_.position.z, 0.5f, 1e-4f);  // back by half the change times dt

    // An estimate just below acceleration x dt: the whole change at once.
    ship_ = sim::GameObject{};
    ship_.velocity = {0.0f, 0.0f, 240.5f};
    flight_move_ship(*flight_, ship_, autopilot_, 250.0f, 0.1f);
    EXPECT_FLOAT_EQ(ship_.velocity.z, 250.0f);
}

TEST_F(PlayerShipMotion, ThrottleNeverNegativeAndHeldByAutopilot) {
    ThrottleRequest throttle;
    throttle.change = -1.0f;
    flight_->set_speed = 2.5f;  // 1 percent
    flight_turn_and_throttle(*flight_, ship_, {}, throttle, false, false, false, 0.1f);
    EXPECT_FLOAT_EQ(flight_->set_speed, 0.0f);

    flight_->set_speed = 100.0f;
    throttle.mouse_changed = true;
    flight_turn_and_throttle(*flight_, ship_, {}, throttle, true, false, false, 0.1f);
    EXPECT_FLOAT_EQ(flight_->set_speed, 100.0f);
    EXPECT_EQ(flight_->lever_overridden, 1);

    throttle = ThrottleRequest{};
    throttle.lever = 0.5f;
    flight_turn_and_throttle(*flight_, ship_, {}, throttle, false, false, false, 0.1f);
    EXPECT_FLOAT_EQ(flight_->set_speed, 125.0f);
}

TEST_F(PlayerShipMotion, RepairFeedsGeneratorsThenShieldThenMobility) {
    flight_->repair_interval = 200.0f;
    sim::EquipmentCondition& c = flight_->equipment_condition;
    c.generators.resize(2);
    c.generators[0].damage_percent = 100.0f;
    c.generators[1].damage_percent = 100.0f;
    flight_->shields.shield_damage_percent = 2.0f;
    c.maxima.value = {1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    c.mobility.damage = {10, 10, 10, 10, 0, 0, 5, 5, 5};
    const float step = 200.0f / kRepairProgressPerSecond;

    flight_repair_step(*flight_, step * 0.5f);
    EXPECT_FLOAT_EQ(flight_->shields.shield_damage_percent, 2.0f);  // not due yet
    flight_repair_step(*flight_, step * 0.5f);
    // Every generator dead: the point goes to the shield generator.
    EXPECT_FLOAT_EQ(flight_->shields.shield_damage_percent, 1.0f);
    EXPECT_FLOAT_EQ(c.generators[0].damage_percent, 100.0f);
    flight_repair_step(*flight_, step);
    EXPECT_FLOAT_EQ(flight_->shields.shield_damage_percent, 0.0f);
    flight_repair_step(*flight_, step);
    // Then mobility: the hull has no yaw, so yaw stays.
    EXPECT_EQ(c.mobility.damage, (std::array<std::int32_t, 9>{9, 9, 10, 10, 0, 0, 4, 4, 4}));

    // A working generator takes the point first.
    c.generators[1].damage_percent = 30.0f;
    flight_repair_step(*flight_, step);
    EXPECT_FLOAT_EQ(c.generators[0].damage_percent, 99.0f);
    EXPECT_FLOAT_EQ(c.generators[1].damage_percent, 29.0f);

    // Without local damage nothing is repaired.
    flight_->local_ship_damage = 0;
    flight_repair_step(*flight_, step);
    EXPECT_FLOAT_EQ(c.generators[1].damage_percent, 29.0f);
}

TEST_F(PlayerShipMotion, RepairEndsOnScannerThenJumpDrive) {
    flight_->repair_interval = 1.0f;
    sim::EquipmentCondition& c = flight_->equipment_condition;
    c.scanner = {true, 0.5f};
    c.jump_drive.fitted = true;
    flight_->jump_drive_damage = 3.0f;
    flight_repair_step(*flight_, 1.0f);
    EXPECT_FLOAT_EQ(c.scanner.damage_percent, 0.5f);  // below 1 as a whole number
    EXPECT_FLOAT_EQ(flight_->jump_drive_damage, 2.0f);
    flight_->jump_drive_damage = 100.0f;  // dead: never repaired
    flight_repair_step(*flight_, 1.0f);
    EXPECT_FLOAT_EQ(flight_->jump_drive_damage, 100.0f);
}

TEST(FlightWorldTick, MovesLivePlainObjectsOnly) {
    sim::World world;
    auto& moving = world.add(std::make_unique<sim::GameObject>());
    moving.velocity = {10.0f, 0.0f, 0.0f};
    auto& dead = world.add(std::make_unique<sim::GameObject>());
    dead.velocity = {10.0f, 0.0f, 0.0f};
    dead.alive = 0;
    flight_world_tick(world, 0.5f);
    EXPECT_FLOAT_EQ(moving.position.x, 5.0f);
    EXPECT_FLOAT_EQ(dead.position.x, 0.0f);
}

// A scripted run of frames: the same inputs give the same ship, bit for bit.
std::array<float, 9> scripted_flight() {
    auto flight = std::make_unique<FlightState>();
    flight->max_speed = 300.0f;
    flight->acceleration = 80.0f;
    flight->deceleration = 120.0f;
    flight->yaw_rate = 0.9f;
    flight->pitch_rate = 1.1f;
    flight->roll_rate = 1.3f;
    flight->set_speed = 150.0f;
    sim::World world;
    sim::GameObject& ship = world.add(std::make_unique<sim::GameObject>());
    sim::AutopilotState autopilot;
    for (int frame = 0; frame < 600; ++frame) {
        sim::ShipControlInput input;
        input.pitch = static_cast<float>((frame * 7) % 11 - 5) / 5.0f;
        input.yaw = static_cast<float>((frame * 3) % 7 - 3) / 3.0f;
        input.roll = frame % 50 < 10 ? 1.0f : 0.0f;
        ThrottleRequest throttle;
        throttle.change = frame % 120 < 60 ? 0.3f : -0.2f;
        if (frame == 200) flight->spin_rates = {0.8f, -0.4f, 0.2f};
        const float dt = 1.0f / 60.0f;
        flight_turn_and_throttle(*flight, ship, input, throttle, false, false, false, dt);
        flight_tumble(*flight, ship, dt);
        flight_move_ship(*flight, ship, autopilot, flight->set_speed, dt);
        flight_world_tick(world, dt);
    }
    const sim::Vector3 f = ship.orientation.row(2);
    return {ship.position.x, ship.position.y, ship.position.z, ship.velocity.x, ship.velocity.y, ship.velocity.z,
            f.x, f.y, f.z};
}

TEST(PlayerShipMotionRun, SixHundredScriptedFramesRepeatBitForBit) {
    const auto a = scripted_flight();
    const auto b = scripted_flight();
    EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof(a)), 0);
    EXPECT_NE(a[2], 0.0f);
}

TEST(FlightCaptureFrames, StartsAppendsClosesAndWrites) {
    test::TempDir dir;
    const std::string path = flight_capture_path(dir.path().string());
    auto flight = std::make_unique<FlightState>();
    flight->energy_pool_capacity = 200.0f;
    flight->energy_pool_percent = 50.0f;
    sim::GameObject ship;
    sim::FlightCaptureSession session;
    test::LogCapture log;
    flight_capture_frame_start(session, true, *flight, &ship, {}, {}, {}, 0.05f, path);
    EXPECT_TRUE(log.contains("flight capture started"));
    ASSERT_EQ(session.recording.steps.size(), 1u);
    EXPECT_FLOAT_EQ(session.recording.pool[0], 100.0f);
    ship.position = {1.0f, 2.0f, 3.0f};
    flight_capture_frame_end(session, &ship, 0.0f, 0.0f);
    EXPECT_FALSE(session.step_open);
    ship.position = {9.0f, 9.0f, 9.0f};  // moved between frames by something else
    flight_capture_frame_start(session, true, *flight, &ship, {}, {}, {}, 0.05f, path);
    EXPECT_TRUE(session.recording.steps.back().external_present);
    flight_capture_frame_start(session, false, *flight, &ship, {}, {}, {}, 0.05f, path);
    EXPECT_FALSE(session.active);
    EXPECT_TRUE(log.contains("flight capture written: 1 step, 0 external kinematic changes -> " + path));
}

TEST(FlightCaptureFrames, StopsGrowingAtTheLimitWithOneWarning) {
    auto flight = std::make_unique<FlightState>();
    sim::GameObject ship;
    sim::FlightCaptureSession session;
    sim::begin_flight_capture(session, {}, {}, {});
    session.recording.steps.resize(sim::kFlightCaptureStepLimit);
    test::LogCapture log;
    flight_capture_frame_start(session, true, *flight, &ship, {}, {}, {}, 0.05f, "unused");
    flight_capture_frame_start(session, true, *flight, &ship, {}, {}, {}, 0.05f, "unused");
    EXPECT_EQ(session.recording.steps.size(), sim::kFlightCaptureStepLimit);
    EXPECT_TRUE(session.full);
    std::size_t warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.find("flight capture stopped growing") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST(FlightCaptureFrames, EmptyCaptureIsJustStopped) {
    test::TempDir dir;
    const std::string path = flight_capture_path(dir.path().string());
    auto flight = std::make_unique<FlightState>();
    sim::FlightCaptureSession session;
    sim::begin_flight_capture(session, {}, {}, {});
    flight_capture_frame_start(session, false, *flight, nullptr, {}, {}, {}, 0.05f, path);
    EXPECT_FALSE(session.active);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace voidhaul::screens
