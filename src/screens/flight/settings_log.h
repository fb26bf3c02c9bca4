#pragma once

#include <string>

#include "screens/flight/state.h"

// TRACE lines for diagnosing flight from a session log: the input and display settings when
// they change, the launched ship once per launch, and a frame-rate summary every five
// seconds of flight. The kept state is process-wide and survives landings. Main thread.
namespace voidhaul::screens {

struct FlightWindowPixels {
    int width = 0;  // both 0 without a window
    int height = 0;
};

// Once per flight frame; the lever flags are the throttle axis as the control input saw it.
void log_flight_settings_and_frames(FlightState& state, bool lever_absolute, bool lever_calibrated, float frame_time,
                                    FlightWindowPixels window = {});

// The settings line as it would be written now.
std::string flight_settings_line(bool lever_absolute, bool lever_calibrated, FlightWindowPixels window);

// Forgets the last settings line and the frame window (a fresh process).
void reset_flight_settings_log();

}  // namespace voidhaul::screens
