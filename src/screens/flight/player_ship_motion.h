#pragma once

#include <cstddef>
#include <optional>

#include "screens/flight/state.h"
#include "sim/ship/autopilot_state.h"
#include "sim/world/game_object.h"
#include "sim/ship/control.h"
#include "sim/values/ship_flight_model.h"
#include "sim/world/flight_world.h"

// The flight frame's steps that move the player's ship: turning and throttle, the tumble left
// by impacts, the speed change or the autopilot's flight, self-repair and the world tick.
namespace voidhaul::screens {

// Indexes of the mobility condition's damage percents.
inline constexpr std::size_t kMobilityPitchUp = 0;
inline constexpr std::size_t kMobilityPitchDown = 1;
inline constexpr std::size_t kMobilityYawLeft = 2;
inline constexpr std::size_t kMobilityYawRight = 3;
inline constexpr std::size_t kMobilityRollClockwise = 4;
inline constexpr std::size_t kMobilityRollCounterclockwise = 5;

// Repair points a second of flight, against the repair interval.
inline constexpr float kRepairProgressPerSecond = 162.628f;
// The autopilot stops dead closer than this to its destination.
inline constexpr float kAutopilotArrivalDistance = 1000.0f;

// rate x (100 - damage) / 100; over 100 damage gives 0, under 0 the full rate.
float damaged_turn_rate(float rate, float damage_percent);

// The flight model handed to the turn: the afterburner speed only while it burns on a hull
// that has one, each turn rate cut by the damage of the direction the input asks for.
sim::ShipFlightModel flight_rotation_model(const FlightState& flight, const sim::ShipControlInput& input,
                                           bool afterburner_burning);

// What the frame's controls ask of the throttle.
struct ThrottleRequest {
    float change = 0.0f;        // stick, keys and mouse together, a fraction of top speed a second
    bool mouse_changed = false;  // the mouse moved the throttle this frame
    std::optional<float> lever;  // a followed lever, 0-1 of top speed
};

// Turns the ship and moves the set speed. The autopilot or a manned turret keeps the throttle;
// a mouse throttle change then only marks the lever overridden.
void flight_turn_and_throttle(FlightState& flight, sim::GameObject& ship, const sim::ShipControlInput& input,
                              const ThrottleRequest& throttle, bool autopilot_active, bool turret_manned,
                              bool afterburner_burning, float dt);

// The tumble left by impacts: decays at 1.5 a second, gone below a length of 0.01.
void flight_tumble(FlightState& flight, sim::GameObject& ship, float dt);

// Velocity toward the aimed speed, or the autopilot's flight to its destination.
void flight_move_ship(FlightState& flight, sim::GameObject& ship, sim::AutopilotState& autopilot, float aimed_speed,
                      float dt);

// Self-repair: one point on the first damaged part in order when the interval fills.
void flight_repair_step(FlightState& flight, float dt);

// Every plain live object moves by its velocity; ships and rounds move in their own steps.
void flight_world_tick(sim::World& world, float dt);

}  // namespace voidhaul::screens
