#include "screens/cameras/flight.h"

#include <algorithm>
#include <cmath>

#include "input/flight_settings.h"
#include "input/graphics_settings.h"
#include "screens/cockpit/radar_projection.h"
#include "screens/cameras/third_person_readout.h"
#include "sim/values/angle_units.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

using sim::cross;
using sim::dot;
using sim::length;
using sim::Matrix3x3;
using sim::normalized;
using sim::Vector3;

constexpr float kChaseRollFollow = 12.0f;
constexpr float kChasePositionLag = 4.0f;
constexpr float kChaseAimLag = 3.0f;
constexpr float kChaseFollowFactor = 3.19921875f;
constexpr float kChaseLeashFactor = 3.59765625f;
constexpr float kMissileRollFollow = 8.0f;
constexpr float kMissilePositionLag = 1.0f;
constexpr float kMissileAimLag = 6.0f;
constexpr float kMissileFollowFactor = 5.3984375f;
constexpr float kMissileLeashFactor = 5.40625f;
constexpr float kMissileClosestStart = 32767.0f;
constexpr float kMissileLeashShrinkPerSecond = 200.0f;
constexpr std::int32_t kFirstTurretView = 4;
constexpr std::int32_t kTurretSeats = 8;

enum Mode : std::int32_t { kOff = 0, kChase = 1, kTheater = 2, kMissile = 3, kThirdPerson = 4 };

bool classic_mode() { return g_iExperienceMode == 0; }

void clear_look(ExternalCameraState& c) {
    c.look_yaw = 0.0f;
    c.look_pitch = 0.0f;
    c.look_motion = {};
}

// The chase step's figures; the distances scale with the followed object's size.
void set_follow_figures(ExternalCameraState& c, float roll_follow, float position_lag, float aim_lag,
                        float follow_factor, float leash_factor, float size) {
    c.roll_follow = roll_follow;
    c.position_lag = position_lag;
    c.aim_lag = aim_lag;
    c.follow_factor = follow_factor;
    c.leash_factor = leash_factor;
    c.follow_distance = size * follow_factor;
    c.leash_distance = size * leash_factor;
}

void chase_preset(ExternalCameraState& c, const Vector3& position, const Matrix3x3& orientation, float radius) {
    c.orientation = orientation;
    c.position = position - orientation.row(2) * (radius * kChaseLeashFactor);
    set_follow_figures(c, kChaseRollFollow, kChasePositionLag, kChaseAimLag, kChaseFollowFactor, kChaseLeashFactor,
                       radius);
}

void theater_preset(ExternalCameraState& c, const Vector3& position) {
    c.orientation = sim::frame_of_rows({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    c.position = position + Vector3{0.0f, kTheaterHeight, 0.0f};
}

void third_person_preset(ExternalCameraState& c, const Matrix3x3& orientation) {
    third_person_reset(c.lag, orientation);
    c.mode = kThirdPerson;
    c.noted_bands = {};
}

// The round the missile camera follows, looking along its flight.
Vector3 round_heading(const sim::Projectile& p) {
    if (length(p.velocity) > 0.001f) return normalized(p.velocity);
    return normalized(p.heading);
}

Matrix3x3 look_axes(const Vector3& heading, const Vector3& up) {
    const Vector3 reference = std::fabs(dot(up, heading)) > 0.999f ? Vector3{1, 0, 0} : up;
    const Vector3 right = normalized(cross(reference, heading));
    const Vector3 new_up = normalized(cross(heading, right));
    return sim::frame_of_rows(right, new_up, heading);
}

void end_missile_camera(FlightState& flight, const sim::GameObject& player) {
    ExternalCameraState& c = flight.external_camera;
    const std::int32_t back = c.return_mode;
    c.missile_slot = -1;
    c.mode = kOff;
    c.return_mode = kOff;
    if (back == kChase) {
        chase_preset(c, player.position, player.orientation, flight.ship_radius);
        c.mode = kChase;
    } else if (back == kTheater) {
        theater_preset(c, player.position);
        c.mode = kTheater;
    } else if (back == kThirdPerson && flight_third_person_allowed()) {
        third_person_preset(c, player.orientation);
    }
}

void tick_missile_camera(FlightState& flight, const sim::GameObject& player, float dt) {
    ExternalCameraState& c = flight.external_camera;
    const sim::ProjectilePool& pool = flight.fire_state.projectiles;
    if (c.missile_slot < 0 || c.missile_slot >= static_cast<std::int32_t>(pool.size())) {
        end_missile_camera(flight, player);
        return;
    }
    const sim::Projectile& round = pool[static_cast<std::size_t>(c.missile_slot)];
    if (!round.active || round.spawn_time_ns != c.missile_spawn_ns) {
        end_missile_camera(flight, player);
        return;
    }
    float ticks = dt * kCameraTicksPerSecond;
    float step_time = ticks / kCameraTicksPerSecond;
    if (ticks > kCameraMaxTicks) {
        ticks = kCameraMaxTicks;
        step_time = kCameraMaxTicks / kCameraTicksPerSecond;
    }
    const Matrix3x3 axes = look_axes(round_heading(round), c.missile_up);
    if (c.missile_passed) {
        if (c.leash_distance > c.missile_min_leash) c.leash_distance -= step_time * kMissileLeashShrinkPerSecond;
        external_camera_chase_step(c, round.position, axes, ticks);
        return;
    }
    const float d = length(round.position - c.position);
    if (c.missile_closest < d) {
        c.missile_passed = true;
    } else {
        c.missile_closest = std::floor(d);
        c.leash_distance = std::floor(d);
    }
    if (d <= 0.001f) return;
    const Vector3 f = (round.position - c.position) * (1.0f / d);
    const Vector3 up = c.orientation.row(1);
    const Vector3 right = normalized(cross(up, f));
    const Vector3 forward = normalized(cross(right, up));
    c.orientation = sim::frame_of_rows(right, normalized(up), forward);
}

float wrap_yaw(float yaw) {
    yaw = std::fmod(yaw, 360.0f);
    if (yaw > 180.0f) yaw -= 360.0f;
    if (yaw <= -180.0f) yaw += 360.0f;
    return yaw;
}

}  // namespace

Matrix3x3 flight_view_orientation(const Matrix3x3& orientation, FlightCameraView view) {
    if (view < 1 || view > 3) return orientation;
    const float half_pi = 1.5707964f;
    const float pi = 3.1415927f;
    const float theta = view == 1 ? -half_pi : view == 2 ? half_pi : pi;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const Vector3 r = orientation.row(0);
    const Vector3 f = orientation.row(2);
    const Vector3 forward = normalized(f * c + r * s);
    const Vector3 right0 = r * c - f * s;
    const Vector3 up = normalized(cross(forward, right0));
    const Vector3 right = normalized(cross(up, forward));
    return sim::frame_of_rows(right, up, forward);
}

std::int32_t active_turret_slot(const FlightState& flight) {
    const std::int32_t seat = flight.camera_view - kFirstTurretView;
    if (seat < 0 || seat >= kTurretSeats) return -1;
    return flight.turrets[static_cast<std::size_t>(seat)].kind != 0 ? seat : -1;
}

std::optional<sim::GameObject> flight_turret_camera(const sim::GameObject& ship, const FlightState& flight) {
    const std::int32_t seat = active_turret_slot(flight);
    if (seat < 0) return std::nullopt;
    const sim::Turret& t = flight.turrets[static_cast<std::size_t>(seat)];
    sim::GameObject camera = ship;
    camera.position = ship.position + sim::to_world(ship.orientation, t.offset);
    camera.orientation = t.aim;
    return camera;
}

bool flight_third_person_allowed() { return !classic_mode() && g_bThirdPersonView; }

void flight_set_chase_camera(FlightState& flight, const sim::GameObject& ship) {
    chase_preset(flight.external_camera, ship.position, ship.orientation, flight.ship_radius);
    flight.external_camera.mode = kChase;
}

void flight_set_theater_camera(FlightState& flight, const Vector3& ship_position) {
    theater_preset(flight.external_camera, ship_position);
    flight.external_camera.mode = kTheater;
}

void flight_enter_third_person(FlightState& flight, const sim::GameObject& ship) {
    ExternalCameraState& c = flight.external_camera;
    c.missile_slot = -1;
    c.return_mode = kOff;
    third_person_preset(c, ship.orientation);
    c.pivot = ship.position;
    flight.camera_view = 0;
    clear_look(c);
}

void flight_leave_external_camera(FlightState& flight) {
    ExternalCameraState& c = flight.external_camera;
    c.missile_slot = -1;
    c.mode = kOff;
    c.return_mode = kOff;
    clear_look(c);
}

void flight_reset_external_look(FlightState& flight) { clear_look(flight.external_camera); }

void flight_start_missile_camera(FlightState& flight, const sim::World& world, std::uint64_t spawn_ns) {
    ExternalCameraState& c = flight.external_camera;
    if (!c.missile_camera_on) return;
    const sim::ProjectilePool& pool = flight.fire_state.projectiles;
    std::int32_t slot = -1;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const sim::Projectile& p = pool[i];
        if (p.active && p.seeker != 0 && p.kind == sim::kRoundMissile && p.spawn_time_ns == spawn_ns)
            slot = static_cast<std::int32_t>(i);
    }
    if (slot < 0) return;
    const sim::Projectile& round = pool[static_cast<std::size_t>(slot)];
    if (c.mode != kMissile) c.return_mode = c.mode;
    c.missile_up = world.player ? world.player->orientation.row(1) : Vector3{0, 1, 0};
    const Matrix3x3 axes = look_axes(round_heading(round), c.missile_up);
    const float s = static_cast<float>(round.size);
    set_follow_figures(c, kMissileRollFollow, kMissilePositionLag, kMissileAimLag, kMissileFollowFactor,
                       kMissileLeashFactor, s);
    c.missile_min_leash = c.leash_distance;
    c.missile_closest = kMissileClosestStart;
    c.missile_passed = false;
    c.orientation = axes;
    c.position = round.position + axes.row(0) * 75.0f + axes.row(2) * 500.0f - axes.row(1) * 10.0f;
    c.missile_slot = slot;
    c.missile_spawn_ns = spawn_ns;
    c.mode = kMissile;
}

float flight_tick_external_camera(FlightState& flight, const sim::World& world, float dt) {
    ExternalCameraState& c = flight.external_camera;
    if (c.mode == kOff || !(dt > 0.0f)) return 0.0f;
    const sim::GameObject* player = world.player;
    if (!player) {
        c.mode = kOff;
        return 0.0f;
    }
    c.pivot = player->position;
    const float ticks = std::min(dt * kCameraTicksPerSecond, kCameraMaxTicks);
    switch (c.mode) {
        case kTheater: theater_preset(c, player->position); break;
        case kThirdPerson: {
            if (!flight_third_person_allowed()) {
                flight_leave_external_camera(flight);
                break;
            }
            const ThirdPersonTuning tuning = flight_third_person_tuning();
            third_person_step(c.lag, tuning, player->orientation, dt);
            const bool stretch = third_person_preset_from_setting(g_iThirdPersonCamera) == ThirdPersonPreset::kMedium &&
                                 g_afThirdPersonTune[1] < 0.0f;
            const float target =
                stretch ? third_person_stretch_target(flight.current_speed, flight.max_speed, flight.afterburner_on) : 0.0f;
            third_person_stretch_step(c.lag, target, dt);
            const ThirdPersonPose pose =
                third_person_pose(tuning, c.lag, player->position, player->orientation, flight.ship_radius);
            c.position = pose.position;
            c.orientation = pose.orientation;
            break;
        }
        case kChase: external_camera_chase_step(c, player->position, player->orientation, ticks); break;
        case kMissile: tick_missile_camera(flight, *player, dt); break;
        default: break;
    }
    return ticks;
}

void flight_apply_external_look(FlightState& flight, bool classic, float sensitivity, bool invert) {
    ExternalCameraState& c = flight.external_camera;
    const float mx = c.look_motion[0];
    const float my = c.look_motion[1];
    c.look_motion = {};
    if (classic || (c.mode != kChase && c.mode != kTheater) || (mx == 0.0f && my == 0.0f)) return;
    const float k = std::clamp(sensitivity, 1.0f, 10.0f) * 0.25f / 5.0f;
    c.look_yaw = wrap_yaw(c.look_yaw + mx * k);
    c.look_pitch = std::clamp(c.look_pitch + k * (invert ? my : -my), -kLookPitchLimit, kLookPitchLimit);
}

Vector3 external_view_rotate_about(const Vector3& v, const Vector3& k, float theta) {
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    return v * c + cross(k, v) * s + k * (dot(k, v) * (1.0f - c));
}

sim::GameObject flight_external_camera_object(const FlightState& flight, const sim::GameObject* ship) {
    const ExternalCameraState& c = flight.external_camera;
    sim::GameObject camera;
    camera.position = c.position;
    camera.orientation = c.orientation;
    if (c.mode == kThirdPerson && ship) {
        const ThirdPersonPose pose = third_person_pose(flight_third_person_tuning(), c.lag, ship->position,
                                                       ship->orientation, flight.ship_radius);
        camera.position = pose.position;
        camera.orientation = pose.orientation;
        return camera;
    }
    if ((c.mode != kChase && c.mode != kTheater) || classic_mode() || (c.look_yaw == 0.0f && c.look_pitch == 0.0f))
        return camera;
    Vector3 axis{0, 1, 0};
    if (c.mode == kChase) {
        if (length(c.orientation.row(1)) < 1e-6f) return camera;
        axis = normalized(c.orientation.row(1));
    }
    const float yaw = c.look_yaw * kDegToRad;
    Vector3 offset = external_view_rotate_about(c.position - c.pivot, axis, yaw);
    Vector3 right = external_view_rotate_about(c.orientation.row(0), axis, yaw);
    Vector3 up = external_view_rotate_about(c.orientation.row(1), axis, yaw);
    Vector3 forward = external_view_rotate_about(c.orientation.row(2), axis, yaw);
    const Vector3 pitch_axis = normalized(right);
    const float pitch = -c.look_pitch * kDegToRad;
    offset = external_view_rotate_about(offset, pitch_axis, pitch);
    right = external_view_rotate_about(right, pitch_axis, pitch);
    up = external_view_rotate_about(up, pitch_axis, pitch);
    forward = external_view_rotate_about(forward, pitch_axis, pitch);
    camera.position = c.pivot + offset;
    camera.orientation = sim::frame_of_rows(right, up, forward);
    return camera;
}

std::uint64_t flight_view_now(const FlightState& flight, const sim::GameObject* ship) {
    const ExternalCameraState& c = flight.external_camera;
    const bool valid = ship && !flight.player_killed && !flight.ship_lost;
    const bool third = c.mode == kThirdPerson || (c.mode == kMissile && c.return_mode == kThirdPerson);
    const bool bytes[] = {valid,
                          third,
                          flight.chase_hud_shown != 0,
                          flight.cockpit_hidden != 0,
                          flight.cockpit_choice.generic_hud_on,
                          flight.generic_hud_chosen != 0};
    std::uint64_t d = 0;
    for (std::size_t i = 0; i < std::size(bytes); ++i)
        if (bytes[i]) d |= std::uint64_t{1} << (8 * i);
    return d;
}

// The kept view's four bytes in order: third person on, chase HUD shown, cockpit hidden,
// generic HUD on.
game::FlightViewAtLaunch flight_view_at_launch_from(std::uint64_t d, const game::FlightViewAtLaunch& kept) {
    const auto byte = [d](int i) { return static_cast<std::uint8_t>((d >> (8 * i)) & 0xFF); };
    game::FlightViewAtLaunch v = kept;
    v.chase_camera = byte(1);
    v.camera_view = byte(2);
    v.cockpit_view = byte(3);
    if (byte(5)) v.generic_hud = byte(4);
    return v;
}

void flight_apply_view_at_launch(FlightState& flight, const game::FlightViewAtLaunch& view,
                                 const sim::GameObject* ship, bool classic) {
    (void)classic;  // for the cockpit slot sync, which the caller runs until the choice can sync itself
    flight.cockpit_hidden = view.cockpit_view != 0;
    flight.chase_hud_shown = view.camera_view != 0;
    if (flight.cockpit_choice.generic_twin_slot != -1) flight.cockpit_choice.generic_hud_on = view.generic_hud != 0;
    if (view.chase_camera && ship) flight_enter_third_person(flight, *ship);
}

cockpit::HudRegion cutscene_projection_origin() { return {160, 89, 160, 89}; }

cockpit::HudRegion external_camera_projection_origin() { return {160, 100, 160, 100}; }

std::pair<bool, std::pair<float, float>> project_nav_marker(const sim::GameObject& viewer, const Vector3& point,
                                                            const cockpit::HudRegion& region) {
    const ProjectedSprite p = project_world_sprite(viewer, point, 0.0f, 0.0f, region, 194.0f);
    return {p.visible, {p.x, p.y}};
}

std::pair<float, float> project_radar_contact(const sim::GameObject& viewer, const Vector3& point, float a, float b,
                                              float c, float d) {
    return project_radar_contact(viewer.position, viewer.orientation, point, a, b, c, d);
}

}  // namespace voidhaul::screens
