#include "screens/flight/launch_reset.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/fitting/hull_profile.h"
#include "input/graphics_settings.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

class FlightLaunchReset : public ::testing::Test {
protected:
    void SetUp() override {
        saved_mode_ = g_iExperienceMode;
        g_iExperienceMode = 1;
        flight_ = std::make_unique<FlightState>();
        hull_.resolved = true;
        hull_.max_speed = 400.0f;
        hull_.afterburner_speed = 1000.0f;
        hull_.accel = 200.0f;
        hull_.decel = 100.0f;
        hull_.afterburner_accel = 500.0f;
        hull_.yaw_rate = 1.0f;
        hull_.pitch_rate = 1.5f;
        hull_.roll_rate = 2.0f;
        equipment_.pool_capacity = 300.0f;
        equipment_.recharge_rate = 30.0f;
        equipment_.jump_fuel_capacity = 6;
        equipment_.jump_fuel = 3;
        sectors_ = {{7, 2}};
        site_.base_code = 7;
        site_.base_sectors = &sectors_;
        site_.base_position = sim::Vector3{100.0f, 0.0f, 50.0f};
    }
    void TearDown() override { g_iExperienceMode = saved_mode_; }

    void launch() {
        flight_reset_for_launch(*flight_, world_, autopilot_, 5000, 2, savegame::HullClass::none, hull_, site_,
                                std::nullopt, equipment_, hold_, remembered_, mounts_);
    }

    int saved_mode_ = 0;
    std::unique_ptr<FlightState> flight_;
    sim::World world_;
    sim::AutopilotState autopilot_;
    game::PlayerHullFlight hull_;
    FlightShipEquipment equipment_;
    std::map<std::uint8_t, std::uint8_t> sectors_;
    FlightLaunchSite site_;
    guns::OrdnanceHold hold_;
    game::RememberedWeaponState remembered_;
    std::vector<cockpit::TurretMount> mounts_;
};

TEST_F(FlightLaunchReset, EmptiesTheWorldAndPlacesANewShipAboveTheBase) {
    world_.add(std::make_unique<sim::GameObject>());
    flight_->target_id = 9;
    flight_->paused = 1;
    autopilot_.active = true;
    launch();
    ASSERT_EQ(world_.objects.size(), 1u);
    ASSERT_EQ(world_.player, world_.objects[0].get());
    const std::uint32_t first = world_.player->id;
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(world_.player->position, (sim::Vector3{100.0f, 7000.0f, 50.0f}));
    EXPECT_FLOAT_EQ(world_.player->velocity.z, 200.0f);  // half the top speed
    EXPECT_EQ(flight_->current_system, std::optional<std::uint8_t>(2));
    EXPECT_EQ(flight_->target_id, 0);
    EXPECT_EQ(flight_->paused, 0);
    EXPECT_FALSE(autopilot_.active);
    EXPECT_EQ(flight_->settings_log_due, 1);
    EXPECT_EQ(flight_->screen_index, 2);
    EXPECT_EQ(flight_->player_hull_index, 4);

    site_.base_position.reset();
    site_.base_code = 9;
    launch();
    EXPECT_GT(world_.player->id, first);
    EXPECT_EQ(world_.player->position, sim::Vector3{});
    EXPECT_FALSE(flight_->current_system.has_value());
}

TEST_F(FlightLaunchReset, EquipmentScalesTheFlightModel) {
    equipment_.speed_enhancer = 1;
    equipment_.thrust_enhancer = 1;
    launch();
    EXPECT_FLOAT_EQ(flight_->max_speed, 400.0f * 1.171875f);
    EXPECT_FLOAT_EQ(flight_->afterburner_speed, 1000.0f * 1.171875f);
    EXPECT_FLOAT_EQ(flight_->acceleration, 200.0f * 1.171875f);
    EXPECT_FLOAT_EQ(flight_->afterburner_drain, kDefaultAfterburnerDrain);

    FlightModTuning tuning;
    tuning.speed_factor = 2.0f;
    tuning.afterburner_speed_factor = 0.5f;
    tuning.afterburner_accel_factor = 3.0f;
    tuning.afterburner_drain = 40.0f;
    equipment_.mod_tuning = &tuning;
    equipment_.afterburner = 1;
    hull_.afterburner_accel = 0.0f;
    launch();
    EXPECT_FLOAT_EQ(flight_->max_speed, 800.0f);
    EXPECT_FLOAT_EQ(flight_->afterburner_speed, 1000.0f);
    EXPECT_FLOAT_EQ(flight_->afterburner_acceleration, 3.0f * 200.0f * 1.171875f);  // from acceleration
    EXPECT_FLOAT_EQ(flight_->afterburner_drain, 40.0f);
    EXPECT_EQ(flight_->afterburner_fitted, 1);
}

TEST_F(FlightLaunchReset, DriveDamageSlowsTheShip) {
    struct Case {
        std::int32_t speed_damage;
        float max_speed;
    };
    for (const Case c : {Case{0, 400.0f}, Case{25, 300.0f}, Case{100, 0.001f}, Case{120, 0.001f}, Case{-10, 400.0f}}) {
        SCOPED_TRACE(c.speed_damage);
        equipment_.condition.mobility.damage[6] = c.speed_damage;
        launch();
        EXPECT_FLOAT_EQ(flight_->max_speed, c.max_speed);
    }
    equipment_.condition.mobility.damage[8] = 100;
    launch();
    EXPECT_FLOAT_EQ(flight_->afterburner_speed, 0.0f);  // no floor
}

TEST_F(FlightLaunchReset, ImproversEcmAndRepair) {
    struct EcmCase {
        std::int32_t tier;
        std::int32_t percent;
    };
    for (const EcmCase c : {EcmCase{-1, 0}, EcmCase{0, 0}, EcmCase{1, 25}, EcmCase{3, 75}, EcmCase{5, 75}}) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(ecm_percent_for_tier(c.tier, nullptr), c.percent);
    }
    struct RepairCase {
        std::int32_t tier;
        float interval;
    };
    for (const RepairCase c : {RepairCase{0, 400.0f}, RepairCase{1, 200.0f}, RepairCase{2, 0.0f}, RepairCase{-1, 0.0f}}) {
        SCOPED_TRACE(c.tier);
        EXPECT_FLOAT_EQ(repair_interval_for_tier(c.tier, nullptr), c.interval);
    }
    FlightModTuning tuning;
    tuning.ecm_percent[2] = 90;
    tuning.repair_period[0] = 123.0f;
    EXPECT_EQ(ecm_percent_for_tier(7, &tuning), 90);
    EXPECT_FLOAT_EQ(repair_interval_for_tier(0, &tuning), 123.0f);

    equipment_.gun_cooler = 1;
    equipment_.ecm_tier = 5;
    equipment_.repair_droid_tier = 2;
    flight_->repair_progress = 50.0f;
    launch();
    EXPECT_FLOAT_EQ(flight_->gun_cooling_factor, 1.25f);
    EXPECT_FLOAT_EQ(flight_->shield_recharge_rate, 1.0f);
    EXPECT_EQ(flight_->ecm_percent, 75);
    EXPECT_FLOAT_EQ(flight_->repair_interval, 0.0f);
    EXPECT_FLOAT_EQ(flight_->repair_progress, 0.0f);
}

TEST_F(FlightLaunchReset, JumpFuelWithinTheTank) {
    struct Case {
        std::int32_t fuel;
        std::int32_t tank;
        std::int32_t capacity;
        std::int32_t aboard;
    };
    for (const Case c : {Case{7, 0, 1, 1}, Case{-3, 6, 6, 0}, Case{4, 6, 6, 4}, Case{9, 6, 6, 6}}) {
        SCOPED_TRACE(c.fuel);
        equipment_.jump_fuel = c.fuel;
        equipment_.jump_fuel_capacity = c.tank;
        launch();
        EXPECT_EQ(flight_->jump_fuel_capacity, c.capacity);
        EXPECT_EQ(flight_->jump_fuel, c.aboard);
    }
}

TEST_F(FlightLaunchReset, RememberedSwitchesReturnOnlyOutsideClassic) {
    hold_.counts = {2, 0, 0, 0, 0};  // stock id 1 aboard
    remembered_.captured = true;
    remembered_.gun_switches = {true, false, true, false, true, false, true, false};
    remembered_.selected_ordnance = 1;
    remembered_.extra_switch = true;
    equipment_.itts_available = 1;
    struct Case {
        int mode;
        std::int32_t kept;
        std::int32_t selected;
    };
    for (const Case c : {Case{0, 1, -1}, Case{1, 1, 1}, Case{2, 4, -1}, Case{1, 0, -1}, Case{1, 256, -1}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.kept);
        g_iExperienceMode = c.mode;
        remembered_.selected_ordnance = c.kept;
        launch();
        EXPECT_EQ(flight_->selected_ordnance, c.selected);
        EXPECT_EQ(flight_->gun_toggles[1], 0);
        EXPECT_EQ(flight_->gun_toggles[0], c.mode == 0 ? 0 : 1);
        EXPECT_EQ(flight_->itts_on, c.mode == 0 ? 0 : 1);
    }
    EXPECT_TRUE(flight_->available_ordnance.test(1));
    EXPECT_FALSE(flight_->available_ordnance.test(4));
}

TEST_F(FlightLaunchReset, TurretTraverseOverrides) {
    struct Case {
        bool absolute;
        float value;
        float multiplier;
        float addend;
        float traverse;
    };
    for (const Case c : {Case{false, 0.0f, 20.0f, 0.0f, 720.0f}, Case{false, 0.0f, 1.0f, -100.0f, 0.0f},
                         Case{true, -90.0f, 1.0f, 0.0f, 90.0f}, Case{false, 0.0f, 2.0f, 10.0f, 130.0f}}) {
        SCOPED_TRACE(c.traverse);
        TurretOverride change;
        change.traverse_given = true;
        change.traverse_absolute = c.absolute;
        change.traverse = c.value;
        change.traverse_multiplier = c.multiplier;
        change.traverse_addend = c.addend;
        EXPECT_FLOAT_EQ(overridden_traverse(60.0f, change), c.traverse);
    }
}

TEST_F(FlightLaunchReset, TurretSeatsFromTheMountsWithTheirOverrides) {
    game::HullProfile profile;
    profile.hardpoints.seat_kinds.fill(-1);
    profile.hardpoints.seat_kinds[0] = 0;
    profile.hardpoints.seat_kinds[1] = 1;
    cockpit::TurretMount mount;
    mount.offset_lateral = 1;
    mount.offset_fore_aft = 2;
    mount.offset_vertical = 3;
    mount.traverse_rate_deg_per_sec = 60;
    mount.has_yaw = true;
    mount.yaw_min_deg = -90;
    mount.yaw_max_deg = 90;
    mounts_ = {mount, mount};
    equipment_.hull_profile = &profile;
    equipment_.seats_fitted = {true, false};
    equipment_.turret_overrides[0].traverse_given = true;
    equipment_.turret_overrides[0].traverse_multiplier = 20.0f;
    equipment_.turret_overrides[0].pitch_given = true;
    equipment_.turret_overrides[0].pitch_min = -10.0f;
    equipment_.turret_overrides[0].pitch_max = 30.0f;
    launch();
    EXPECT_EQ(flight_->turret_seat_count, 2);
    const sim::Turret& seat = flight_->turrets[0];
    EXPECT_EQ(seat.kind, 1);
    EXPECT_EQ(seat.offset, (sim::Vector3{1.0f, 3.0f, 2.0f}));  // second and third swapped
    EXPECT_FLOAT_EQ(seat.traverse_dps, 720.0f);
    EXPECT_FALSE(seat.yaw_free);
    EXPECT_FLOAT_EQ(seat.pitch, 10.0f);  // the middle of the new range
    EXPECT_EQ(flight_->turrets[1].kind, 0);  // not fitted
}

TEST_F(FlightLaunchReset, PresentationReturnsToItsStart) {
    flight_->camera_view = 5;
    flight_->external_camera.mode = 4;
    flight_->cockpit_plaque_text = "Turret 2";
    flight_->cockpit_plaque_timer = 2.0f;
    flight_->message_line_text = "hello";
    flight_->nav_notice = "far";
    flight_->mfd_state.configured_cockpit = 3;
    flight_->spin_rates = {1.0f, 1.0f, 1.0f};
    flight_->selected_launcher = 2;
    launch();
    EXPECT_EQ(flight_->camera_view, 0);
    EXPECT_EQ(flight_->external_camera.mode, 0);
    EXPECT_FLOAT_EQ(flight_->external_camera.roll_follow, 12.0f);
    EXPECT_FLOAT_EQ(flight_->external_camera.leash_factor, 3.59765625f);
    EXPECT_EQ(flight_->external_camera.missile_up, (sim::Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(flight_->cockpit_plaque_text.empty());
    EXPECT_TRUE(flight_->message_line_text.empty());
    EXPECT_TRUE(flight_->nav_notice.empty());
    EXPECT_EQ(flight_->mfd_state.configured_cockpit, -1);
    EXPECT_EQ(flight_->spin_rates, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(flight_->selected_launcher, -1);
    EXPECT_FLOAT_EQ(flight_->energy_pool_percent, 100.0f);
    EXPECT_FLOAT_EQ(flight_->turret_charge_capacity, 150.0f);
}

TEST_F(FlightLaunchReset, KeptViewComesBackLast) {
    game::FlightViewAtLaunch view;
    view.chase_camera = 1;
    view.cockpit_view = 1;
    flight_reset_for_launch(*flight_, world_, autopilot_, 0, 0, savegame::HullClass::none, hull_, site_, std::nullopt,
                            equipment_, hold_, remembered_, mounts_, &view);
    EXPECT_EQ(flight_->external_camera.mode, 4);
    EXPECT_EQ(flight_->cockpit_hidden, 1);
}

TEST_F(FlightLaunchReset, HullWithoutFlightNumbersIsFlownAndWarned) {
    hull_ = game::PlayerHullFlight{};
    test::LogCapture log;
    launch();
    EXPECT_TRUE(log.contains("hull 4 has no flight model"));
    EXPECT_FLOAT_EQ(flight_->max_speed, 0.0f);
    EXPECT_EQ(world_.objects.size(), 1u);
}

}  // namespace
}  // namespace voidhaul::screens
