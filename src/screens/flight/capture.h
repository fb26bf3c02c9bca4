#pragma once

#include <string>

#include "screens/flight/state.h"
#include "sim/world/flight_recording.h"
#include "sim/world/game_object.h"

// Writing the flight capture: to "flight_capture.txt" in the per-user logs folder, replaced
// whole, with the log lines of the switch and of shutdown.
namespace voidhaul::screens {

// "<logs folder>/flight_capture.txt"; the logs folder is the session log's.
std::string flight_capture_path(const std::string& logs_folder);
std::string flight_capture_path();

// The switch went off: the capture ends and its file is written. True when written.
bool stop_flight_capture(sim::FlightCaptureSession& session, const std::string& path);
// Shutdown: only with a capture active. True when written.
bool flight_capture_on_shutdown(sim::FlightCaptureSession& session, const std::string& path);

// The frame's capture before the motion: starts a capture when the switch is on, ends and
// writes it when it went off, else appends the frame's step (unless one still waits). Stops
// appending with a WARNING at the step limit.
void flight_capture_frame_start(sim::FlightCaptureSession& session, bool capture_on, const FlightState& flight,
                                const sim::GameObject* ship, const sim::ShipFlightModel& model,
                                const sim::ShipControlInput& input, const sim::ShipControlContext& context,
                                float dt, const std::string& path);
// After the world tick: the waiting step gets the pose the frame left; spins are the tumble
// lengths at the frame's start and now.
void flight_capture_frame_end(sim::FlightCaptureSession& session, const sim::GameObject* ship, float spin_start,
                              float spin_end);

}  // namespace voidhaul::screens
