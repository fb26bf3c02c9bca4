#include "screens/cameras/flight.h"

#include <gtest/gtest.h>

#include <memory>

#include "input/flight_settings.h"
#include "input/graphics_settings.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

void expect_near(const sim::Vector3& a, const sim::Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class FlightCameras : public ::testing::Test {
protected:
    void SetUp() override {
        saved_experience_ = g_iExperienceMode;
        saved_view_ = g_bThirdPersonView;
        saved_camera_ = g_iThirdPersonCamera;
        std::copy(std::begin(g_afThirdPersonTune), std::end(g_afThirdPersonTune), saved_tune_);
        g_iExperienceMode = 2;
        g_bThirdPersonView = true;
        g_iThirdPersonCamera = 1;
        std::fill(std::begin(g_afThirdPersonTune), std::end(g_afThirdPersonTune), -1.0f);
        auto ship = std::make_unique<sim::GameObject>();
        ship->position = {100.0f, 0.0f, 0.0f};
        world_.player = &world_.add(std::move(ship));
        flight_ = std::make_unique<FlightState>();
        flight_->ship_radius = 10.0f;
    }
    void TearDown() override {
        g_iExperienceMode = saved_experience_;
        g_bThirdPersonView = saved_view_;
        g_iThirdPersonCamera = saved_camera_;
        std::copy(std::begin(saved_tune_), std::end(saved_tune_), g_afThirdPersonTune);
    }

    // A live guided missile in `slot`, flying along +z.
    sim::Projectile& missile(std::size_t slot, std::uint64_t spawn_ns) {
        sim::Projectile& p = flight_->fire_state.projectiles[slot];
        p.active = true;
        p.seeker = 1;
        p.kind = sim::kRoundMissile;
        p.spawn_time_ns = spawn_ns;
        p.velocity = {0.0f, 0.0f, 300.0f};
        p.position = {0.0f, 0.0f, 0.0f};
        p.size = 4;
        return p;
    }

    sim::World world_;
    std::unique_ptr<FlightState> flight_;
    int saved_experience_ = 0;
    bool saved_view_ = true;
    int saved_camera_ = 1;
    float saved_tune_[kThirdPersonTuneCount]{};
};

TEST_F(FlightCameras, PointerLookWrapsYawAndStopsPitch) {
    const struct {
        const char* name;
        float yaw, pitch, mx, my;
        bool invert;
        float want_yaw, want_pitch;
    } kCases[] = {
        {"yaw reaching 190 is -170", 170.0f, 0.0f, 80.0f, 0.0f, false, -170.0f, 0.0f},
        {"yaw of exactly -180 is 180", -170.0f, 0.0f, -40.0f, 0.0f, false, 180.0f, 0.0f},
        {"many turns reduce modulo 360", 0.0f, 0.0f, 4.0f * 1440.0f + 40.0f, 0.0f, false, 10.0f, 0.0f},
        {"pitch stops at +80", 0.0f, 70.0f, 0.0f, -1000.0f, false, 0.0f, 80.0f},
        {"pitch stops at -80", 0.0f, -70.0f, 0.0f, 1000.0f, false, 0.0f, -80.0f},
        {"inverted pointer pitches the other way", 0.0f, 0.0f, 0.0f, 40.0f, true, 0.0f, 10.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ExternalCameraState& cam = flight_->external_camera;
        cam.mode = 1;
        cam.look_yaw = c.yaw;
        cam.look_pitch = c.pitch;
        cam.look_motion = {c.mx, c.my};
        flight_apply_external_look(*flight_, false, 5.0f, c.invert);  // 0.25 degrees a unit
        EXPECT_NEAR(cam.look_yaw, c.want_yaw, 1e-3f);
        EXPECT_NEAR(cam.look_pitch, c.want_pitch, 1e-3f);
        EXPECT_EQ(cam.look_motion[0], 0.0f);
        EXPECT_EQ(cam.look_motion[1], 0.0f);
    }
}

TEST_F(FlightCameras, PointerLookOnlyTurnsChaseAndTheaterOutsideClassic) {
    const struct {
        const char* name;
        std::int32_t mode;
        bool classic;
        bool turns;
    } kCases[] = {{"chase", 1, false, true},         {"theater", 2, false, true},   {"missile", 3, false, false},
                  {"third person", 4, false, false}, {"off", 0, false, false},      {"classic chase", 1, true, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ExternalCameraState& cam = flight_->external_camera;
        cam = {};
        cam.mode = c.mode;
        cam.look_motion = {20.0f, 0.0f};
        flight_apply_external_look(*flight_, c.classic, 1.0f, false);
        EXPECT_EQ(cam.look_yaw != 0.0f, c.turns);
        EXPECT_EQ(cam.look_motion[0], 0.0f);  // taken whatever happens
    }
    // The sensitivity is held within 1-10.
    ExternalCameraState& cam = flight_->external_camera;
    cam = {};
    cam.mode = 1;
    cam.look_motion = {10.0f, 0.0f};
    flight_apply_external_look(*flight_, false, 50.0f, false);
    EXPECT_NEAR(cam.look_yaw, 5.0f, 1e-4f);
}

TEST_F(FlightCameras, CockpitViewsTurnAboutTheShipsUp) {
    const sim::Matrix3x3 ship;  // right x, up y, forward z
    const struct {
        const char* name;
        FlightCameraView view;
        sim::Vector3 forward, right;
    } kCases[] = {
        {"front", 0, {0, 0, 1}, {1, 0, 0}},   {"left", 1, {-1, 0, 0}, {0, 0, 1}},
        {"right", 2, {1, 0, 0}, {0, 0, -1}},  {"back", 3, {0, 0, -1}, {-1, 0, 0}},
        {"turret seat 0", 4, {0, 0, 1}, {1, 0, 0}}, {"turret seat 7", 11, {0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const sim::Matrix3x3 m = flight_view_orientation(ship, c.view);
        expect_near(m.row(2), c.forward);
        expect_near(m.row(0), c.right);
        expect_near(m.row(1), {0, 1, 0});
    }
    EXPECT_EQ(flight_view_orientation(ship, 0), ship);
    EXPECT_EQ(flight_view_orientation(ship, 6), ship);
}

TEST_F(FlightCameras, TurretSeatCameraOnlyForAnExistingSeat) {
    sim::GameObject ship;
    ship.position = {10.0f, 20.0f, 30.0f};
    ship.orientation = sim::frame_of_rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0});  // turned to face +x
    flight_->turrets[1].kind = 2;
    flight_->turrets[1].offset = {1.0f, 2.0f, 3.0f};
    flight_->turrets[1].aim = sim::frame_of_rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});

    flight_->camera_view = 5;
    EXPECT_EQ(active_turret_slot(*flight_), 1);
    const std::optional<sim::GameObject> cam = flight_turret_camera(ship, *flight_);
    ASSERT_TRUE(cam.has_value());
    expect_near(cam->position, {10.0f + 3.0f, 22.0f, 30.0f - 1.0f});
    EXPECT_EQ(cam->orientation, flight_->turrets[1].aim);

    const struct {
        const char* name;
        std::int32_t view;
    } kEmpty[] = {{"seat without a turret", 4}, {"cockpit view", 0}, {"rear view", 3}, {"beyond the seats", 12}};
    for (const auto& c : kEmpty) {
        SCOPED_TRACE(c.name);
        flight_->camera_view = c.view;
        EXPECT_EQ(active_turret_slot(*flight_), -1);
        EXPECT_FALSE(flight_turret_camera(ship, *flight_).has_value());
    }
}

TEST_F(FlightCameras, ChaseTheaterAndThirdPersonPoses) {
    const sim::GameObject& ship = *world_.player;
    flight_set_chase_camera(*flight_, ship);
    const ExternalCameraState& cam = flight_->external_camera;
    EXPECT_EQ(cam.mode, 1);
    expect_near(cam.position, {100.0f, 0.0f, -35.9765625f});
    EXPECT_EQ(cam.roll_follow, 12.0f);
    EXPECT_EQ(cam.position_lag, 4.0f);
    EXPECT_EQ(cam.aim_lag, 3.0f);
    EXPECT_FLOAT_EQ(cam.follow_distance, 31.9921875f);
    EXPECT_FLOAT_EQ(cam.leash_distance, 35.9765625f);

    flight_set_theater_camera(*flight_, ship.position);
    EXPECT_EQ(cam.mode, 2);
    expect_near(cam.position, {100.0f, 1550.0f, 0.0f});
    expect_near(cam.orientation.row(2), {0, -1, 0});
    expect_near(cam.orientation.row(1), {0, 0, 1});

    flight_->camera_view = 6;
    flight_->external_camera.look_yaw = 30.0f;
    flight_->external_camera.missile_slot = 9;
    flight_enter_third_person(*flight_, ship);
    EXPECT_EQ(cam.mode, 4);
    EXPECT_EQ(cam.return_mode, 0);
    EXPECT_EQ(cam.missile_slot, -1);
    EXPECT_EQ(cam.look_yaw, 0.0f);
    EXPECT_EQ(flight_->camera_view, 0);
    expect_near(cam.pivot, ship.position);

    flight_->camera_view = 2;
    flight_leave_external_camera(*flight_);
    EXPECT_EQ(cam.mode, 0);
    EXPECT_EQ(flight_->camera_view, 2);  // the cockpit view stays
}

TEST_F(FlightCameras, TickFallsBackWithoutAPlayerOrWhenThirdPersonIsNotAllowed) {
    flight_enter_third_person(*flight_, *world_.player);
    EXPECT_EQ(flight_tick_external_camera(*flight_, world_, 0.0f), 0.0f);
    EXPECT_EQ(flight_->external_camera.mode, 4);

    g_iExperienceMode = 0;
    flight_tick_external_camera(*flight_, world_, 0.05f);
    EXPECT_EQ(flight_->external_camera.mode, 0);

    g_iExperienceMode = 2;
    flight_set_chase_camera(*flight_, *world_.player);
    sim::World empty;
    flight_tick_external_camera(*flight_, empty, 0.05f);
    EXPECT_EQ(flight_->external_camera.mode, 0);

    flight_set_chase_camera(*flight_, *world_.player);
    EXPECT_FLOAT_EQ(flight_tick_external_camera(*flight_, world_, 1.0f), 8.0f);  // at most 8 ticks
}

TEST_F(FlightCameras, StretchOnlyWithTheMediumPresetAndAutomaticDistance) {
    const struct {
        const char* name;
        int preset;
        float distance_override;
        bool stretches;
    } kCases[] = {{"medium, automatic", 1, -1.0f, true},
                  {"medium, distance set", 1, 5.0f, false},
                  {"far, automatic", 2, -1.0f, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        g_iThirdPersonCamera = c.preset;
        g_afThirdPersonTune[1] = c.distance_override;
        flight_enter_third_person(*flight_, *world_.player);
        flight_->current_speed = 500.0f;
        flight_->max_speed = 400.0f;
        flight_->afterburner_on = true;
        for (int i = 0; i < 10; ++i) flight_tick_external_camera(*flight_, world_, 0.1f);
        EXPECT_EQ(flight_->external_camera.lag.stretch > 0.0f, c.stretches);
    }
}

TEST_F(FlightCameras, MissileCameraStartsOnlyWhenSwitchedOnAndKeepsTheFirstReturnMode) {
    missile(7, 1000);
    flight_set_chase_camera(*flight_, *world_.player);
    flight_start_missile_camera(*flight_, world_, 1000);
    EXPECT_EQ(flight_->external_camera.mode, 1);  // switched off

    ExternalCameraState& cam = flight_->external_camera;
    cam.missile_camera_on = true;
    flight_start_missile_camera(*flight_, world_, 999);  // no such launch
    EXPECT_EQ(cam.mode, 1);

    flight_start_missile_camera(*flight_, world_, 1000);
    EXPECT_EQ(cam.mode, 3);
    EXPECT_EQ(cam.return_mode, 1);
    EXPECT_EQ(cam.missile_slot, 7);
    EXPECT_EQ(cam.missile_closest, 32767.0f);
    EXPECT_FLOAT_EQ(cam.leash_distance, 4.0f * 5.40625f);
    // Waiting 500 ahead, 75 to the side and 10 below the missile, looking along its flight.
    expect_near(cam.orientation.row(2), {0, 0, 1});
    expect_near(cam.position, cam.orientation.row(0) * 75.0f + sim::Vector3{0, -10.0f, 500.0f});

    missile(9, 2000);
    flight_start_missile_camera(*flight_, world_, 2000);
    EXPECT_EQ(cam.missile_slot, 9);
    EXPECT_EQ(cam.return_mode, 1);  // not the running missile camera
}

TEST_F(FlightCameras, MissileCameraWaitsFollowsAndHandsBack) {
    sim::Projectile& round = missile(3, 500);
    ExternalCameraState& cam = flight_->external_camera;
    cam.missile_camera_on = true;
    flight_set_theater_camera(*flight_, world_.player->position);
    flight_start_missile_camera(*flight_, world_, 500);
    const sim::Vector3 waiting = cam.position;

    flight_tick_external_camera(*flight_, world_, 0.05f);
    EXPECT_EQ(cam.position, waiting);  // turns in place
    EXPECT_FALSE(cam.missile_passed);
    EXPECT_EQ(cam.missile_closest, std::floor(sim::length(round.position - waiting)));
    // It faces the missile keeping its up row: the view turns only about that row.
    const sim::Vector3 up = cam.orientation.row(1);
    const sim::Vector3 toward = sim::normalized(round.position - waiting);
    expect_near(cam.orientation.row(2), sim::normalized(toward - up * sim::dot(toward, up)));

    round.position = waiting + sim::Vector3{0.0f, 0.0f, 1.0f};
    flight_tick_external_camera(*flight_, world_, 0.05f);
    round.position = waiting + sim::Vector3{0.0f, 0.0f, 200.0f};
    flight_tick_external_camera(*flight_, world_, 0.05f);
    EXPECT_TRUE(cam.missile_passed);

    round.spawn_time_ns = 777;  // the slot now holds another round
    flight_tick_external_camera(*flight_, world_, 0.05f);
    EXPECT_EQ(cam.mode, 2);
    EXPECT_EQ(cam.missile_slot, -1);
    expect_near(cam.position, world_.player->position + sim::Vector3{0, 1550.0f, 0});
}

TEST_F(FlightCameras, ASavedThirdPersonIsNotRestoredInClassic) {
    missile(0, 10);
    ExternalCameraState& cam = flight_->external_camera;
    cam.missile_camera_on = true;
    flight_enter_third_person(*flight_, *world_.player);
    flight_start_missile_camera(*flight_, world_, 10);
    EXPECT_EQ(cam.return_mode, 4);
    flight_->fire_state.projectiles[0].active = false;
    g_bThirdPersonView = false;
    flight_tick_external_camera(*flight_, world_, 0.05f);
    EXPECT_EQ(cam.mode, 0);
}

TEST_F(FlightCameras, LookSwingsTheChaseCameraAboutThePivot) {
    ExternalCameraState& cam = flight_->external_camera;
    cam.mode = 1;
    cam.position = {0.0f, 0.0f, -10.0f};
    cam.pivot = {};
    cam.look_yaw = 90.0f;
    const sim::GameObject swung = flight_external_camera_object(*flight_, world_.player);
    expect_near(swung.position, {-10.0f, 0.0f, 0.0f});
    expect_near(swung.orientation.row(2), {1.0f, 0.0f, 0.0f});

    cam.look_yaw = 0.0f;
    cam.look_pitch = 90.0f;  // swung below the pivot, looking up
    const sim::GameObject lowered = flight_external_camera_object(*flight_, world_.player);
    expect_near(lowered.position, {0.0f, -10.0f, 0.0f});
    expect_near(lowered.orientation.row(2), {0.0f, 1.0f, 0.0f});

    g_iExperienceMode = 0;
    EXPECT_EQ(flight_external_camera_object(*flight_, world_.player).position, cam.position);
}

TEST_F(FlightCameras, RotationAboutAnAxis) {
    expect_near(external_view_rotate_about({1, 0, 0}, {0, 0, 1}, 1.5707964f), {0, 1, 0});
    expect_near(external_view_rotate_about({0, 0, 5}, {0, 0, 1}, 2.0f), {0, 0, 5});
}

TEST_F(FlightCameras, ViewDescriptorAndViewAtLaunch) {
    flight_enter_third_person(*flight_, *world_.player);
    flight_->cockpit_hidden = true;
    flight_->cockpit_choice.generic_hud_on = true;
    EXPECT_EQ(flight_view_now(*flight_, world_.player), 0x000101000101u);
    EXPECT_EQ(flight_view_now(*flight_, nullptr) & 0xFF, 0u);
    flight_->player_killed = true;
    EXPECT_EQ(flight_view_now(*flight_, world_.player) & 0xFF, 0u);

    const game::FlightViewAtLaunch kept{0, 0, 0, 1};
    const game::FlightViewAtLaunch without_choice = flight_view_at_launch_from(0x000001010101u, kept);
    EXPECT_EQ(without_choice, (game::FlightViewAtLaunch{1, 1, 1, 1}));  // generic byte not chosen: kept
    EXPECT_EQ(flight_view_at_launch_from(0x010001000001u, kept), (game::FlightViewAtLaunch{0, 0, 1, 0}));

    auto fresh = std::make_unique<FlightState>();
    fresh->camera_view = 3;
    flight_apply_view_at_launch(*fresh, game::FlightViewAtLaunch{1, 1, 0, 1}, world_.player, false);
    EXPECT_EQ(fresh->external_camera.mode, 4);
    EXPECT_TRUE(fresh->chase_hud_shown);
    EXPECT_FALSE(fresh->cockpit_choice.generic_hud_on);  // the hull has no generic HUD
    EXPECT_EQ(fresh->camera_view, 0);
}

TEST_F(FlightCameras, ProjectionOrigins) {
    EXPECT_EQ(cutscene_projection_origin(), (cockpit::HudRegion{160, 89, 160, 89}));
    EXPECT_EQ(external_camera_projection_origin(), (cockpit::HudRegion{160, 100, 160, 100}));
    sim::GameObject viewer;
    const auto ahead = project_nav_marker(viewer, {97.0f, 0.0f, 194.0f}, external_camera_projection_origin());
    EXPECT_TRUE(ahead.first);
    EXPECT_NEAR(ahead.second.first, 160.0f + 97.0f, 1e-3f);
    EXPECT_FALSE(project_nav_marker(viewer, {0.0f, 0.0f, -50.0f}, external_camera_projection_origin()).first);
}

}  // namespace
}  // namespace voidhaul::screens
