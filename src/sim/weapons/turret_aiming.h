#pragma once

#include "sim/world/game_object.h"
#include "sim/weapons/turret.h"

// A turret's rest frame on its hull, the gunner's turns, automatic tracking and the arc test.
// Single precision throughout, so client and server aim alike. No allocation.
namespace voidhaul::sim {

// The turret's resting frame on a ship of orientation `ship`.
Matrix3x3 turret_rest_orientation(const Turret& turret, const Matrix3x3& ship);
Matrix3x3 turret_rest_frame_in_ship(const Turret& turret);
Vector3 turret_world_position(const Turret& turret, const GameObject& ship);
void turret_apply_axis_input(Turret& turret, float yaw_input, float pitch_input, float dt,
                             const Matrix3x3& ship_orientation);
// Turns toward the point by at most one frame's traverse; true when the aim is then within
// the tolerance (degrees) of it.
bool turret_track_point(Turret& turret, const GameObject& ship, const Vector3& point, float dt, float tolerance_deg);
// The point lies inside the turret's arc widened by the tolerance.
bool turret_can_bear(const Turret& turret, const GameObject& ship, const Vector3& point, float tolerance_deg);

}  // namespace voidhaul::sim
