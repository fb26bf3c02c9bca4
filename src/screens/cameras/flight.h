#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "formats/assets/cockpit_views.h"
#include "game/session/player_session.h"
#include "screens/cameras/view_rules.h"
#include "screens/flight/state.h"
#include "sim/world/game_object.h"
#include "sim/world/flight_world.h"

// The flight screen's cameras: the cockpit views and turret seats, and the external chase,
// theater, missile and third-person cameras with the pointer look that swings the chase and
// theater cameras about the ship. Also the projection centres the cockpit and scene share.
// Main thread.
namespace voidhaul::screens {

inline constexpr float kCameraTicksPerSecond = 20.3285f;
inline constexpr float kCameraMaxTicks = 8.0f;
inline constexpr float kTheaterHeight = 1550.0f;
inline constexpr float kLookPitchLimit = 80.0f;

sim::Matrix3x3 flight_view_orientation(const sim::Matrix3x3& orientation, FlightCameraView view);
std::optional<sim::GameObject> flight_turret_camera(const sim::GameObject& ship, const FlightState& flight);
std::int32_t active_turret_slot(const FlightState& flight);

// Not Classic and "ThirdPersonView" on.
bool flight_third_person_allowed();

// The poses the view keys set.
void flight_set_chase_camera(FlightState& flight, const sim::GameObject& ship);
void flight_set_theater_camera(FlightState& flight, const sim::Vector3& ship_position);
void flight_enter_third_person(FlightState& flight, const sim::GameObject& ship);
void flight_leave_external_camera(FlightState& flight);
void flight_reset_external_look(FlightState& flight);

// Starts the missile camera on the guided missile launched at `spawn_ns`, when the player
// has it switched on.
void flight_start_missile_camera(FlightState& flight, const sim::World& world, std::uint64_t spawn_ns);
// Advances the external camera; returns the camera ticks run.
float flight_tick_external_camera(FlightState& flight, const sim::World& world, float dt);
// Turns the gathered pointer motion into look yaw and pitch of the chase and theater cameras.
void flight_apply_external_look(FlightState& flight, bool classic, float sensitivity, bool invert);
sim::GameObject flight_external_camera_object(const FlightState& flight, const sim::GameObject* ship);

// v turned about the unit axis k by theta radians.
sim::Vector3 external_view_rotate_about(const sim::Vector3& v, const sim::Vector3& k, float theta);

// Bytes from the lowest: valid, third person, chase HUD shown, cockpit hidden, generic HUD on,
// generic HUD chosen.
std::uint64_t flight_view_now(const FlightState& flight, const sim::GameObject* ship);
// The view the pilot keeps for the next launch, from a descriptor.
game::FlightViewAtLaunch flight_view_at_launch_from(std::uint64_t descriptor, const game::FlightViewAtLaunch& kept);
void flight_apply_view_at_launch(FlightState& flight, const game::FlightViewAtLaunch& view,
                                 const sim::GameObject* ship, bool classic);

cockpit::HudRegion cutscene_projection_origin();
cockpit::HudRegion external_camera_projection_origin();
// The screen point of a nav marker and whether it lies in front of the viewer.
std::pair<bool, std::pair<float, float>> project_nav_marker(const sim::GameObject& viewer, const sim::Vector3& point,
                                                            const cockpit::HudRegion& region);
std::pair<float, float> project_radar_contact(const sim::GameObject& viewer, const sim::Vector3& point, float a,
                                              float b, float c, float d);

}  // namespace voidhaul::screens
