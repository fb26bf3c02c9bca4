#pragma once

#include <string>

#include "sim/flight_recording.h"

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

}  // namespace voidhaul::screens
