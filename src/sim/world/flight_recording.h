#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "sim/ship/control.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/ship_flight_model.h"
#include "sim/values/vector3.h"

// A developer's capture of the player ship's flight, frame by frame, written as a text file.
// Nothing reads it back.
namespace voidhaul::sim {

// Position, velocity, orientation.
using Kinematics15 = std::array<float, 15>;

struct FlightRecordStep {
    ShipControlInput input;
    ShipControlContext context;
    float dt = 0.0f;
    bool truth_present = false;
    Kinematics15 truth{};
    bool pre_present = false;
    std::array<float, 16> pre{};  // kinematics, then the energy units
    bool external_present = false;
    Kinematics15 external{};
    // 4 moved from outside, 3 first hold set, 2 contact spin grew, 1 contact spin, else 0.
    std::uint8_t mutation_kind = 0;
    float mutation_value = 0.0f;  // contact spin magnitude at the frame's end
};

struct FlightRecording {
    ShipFlightModel model;
    std::array<float, 3> pool{};  // energy units, capacity, net rate a second
    Kinematics15 start{};
    std::vector<FlightRecordStep> steps;
};

struct FlightCaptureSession {
    FlightRecording recording;
    bool active = false;
    bool step_open = false;  // the last step waits for its truth
    bool last_truth_known = false;
    std::array<float, 6> last_truth{};  // position, velocity
    bool full = false;  // the step limit was met: no further steps are kept
};

// Steps a capture keeps at most, about an hour at 60 frames a second; a longer capture keeps
// its first hour rather than growing without bound.
inline constexpr std::size_t kFlightCaptureStepLimit = 216000;

Kinematics15 kinematics_of(const Vector3& position, const Vector3& velocity, const Matrix3x3& orientation);

// The whole recording in its text form; the caller opens, flushes and closes the stream.
void write_recording(std::ostream& out, const FlightRecording& recording);

// The process's one capture session, made on first use.
FlightCaptureSession& flight_capture_session();

// Starts afresh: the recording reset and its head filled, the session active.
void begin_flight_capture(FlightCaptureSession& session, const ShipFlightModel& model,
                          const std::array<float, 3>& pool, const Kinematics15& start);
// One frame's step; its external kinematics are noted when the frame starts elsewhere than
// the last truth left it. False, and the session marked full, at the step limit.
bool append_flight_capture_step(FlightCaptureSession& session, const ShipControlInput& input,
                                const ShipControlContext& context, float dt, const Kinematics15& pre,
                                float energy_units);
// The open step's truth and what else moved the ship; spins are contact spin magnitudes at the
// frame's start and end.
void close_flight_capture_step(FlightCaptureSession& session, const Kinematics15& truth, float spin_start,
                               float spin_end);
// Ends the capture: a step still waiting for its truth is dropped. Returns the step count.
std::size_t end_flight_capture(FlightCaptureSession& session);
std::size_t external_change_count(const FlightRecording& recording);

// Writes the recording to the path through "<path>.tmp" and a rename; false when the file was
// not replaced (the old one, if any, stays whole).
bool write_recording_file(const std::string& path, const FlightRecording& recording);

}  // namespace voidhaul::sim
