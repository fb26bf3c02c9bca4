#pragma once

#include <cstdint>
#include <functional>

#include "game/bases/comm_binding.h"
#include "screens/flight/state.h"
#include "sim/world/flight_world.h"

// Landing requests: outside the Classic mode with HailToLand on, the pilot lands only after a
// base cleared the landing. A request sets the base's reply state; the base comm step speaks
// the reply and lands the ship. Main thread.
namespace voidhaul::screens {

// What the Esc key did.
enum : int { kEscNotHandled = 0, kEscLandNow = 1, kEscRequested = 2 };

// `requester` only names the asker in the log lines.
void flight_request_landing(FlightState& state, const sim::World& world, game::BaseCommBinding& binding,
                            const char* requester);
void flight_request_stock_landing(FlightState& state, std::int32_t base_record, const char* requester);
int flight_esc_landing(FlightState& state, const sim::World& world);
// Whether a base has cleared the pilot; `accepts` (may be empty) narrows the base records.
bool flight_landing_cleared(const FlightState& state, const std::function<bool(std::int32_t)>& accepts = {});

// "Docking refused", looked up once.
const std::string& docking_refused_notice();

// Shows the text on the message line for 2 s unless the comm channel is busy or the line
// shows another text with time left.
void show_message_line_notice(FlightState& state, const std::string& text);

}  // namespace voidhaul::screens
