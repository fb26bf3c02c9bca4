#include "screens/flight/capture.h"

#include "platform/logging/client_log.h"
#include "platform/logging/session_log.h"

namespace voidhaul::screens {

std::string flight_capture_path(const std::string& logs_folder) { return logs_folder + "/flight_capture.txt"; }

std::string flight_capture_path() { return flight_capture_path(client_log::kLogsDir); }

bool stop_flight_capture(sim::FlightCaptureSession& session, const std::string& path) {
    const std::size_t steps = sim::end_flight_capture(session);
    if (!sim::write_recording_file(path, session.recording)) {
        log_message(Warning, "capture", "flight capture could not be written (%zu steps)", steps);
        return false;
    }
    const std::size_t external = sim::external_change_count(session.recording);
    log_message(Info, "capture", "flight capture written: %zu %s, %zu external kinematic %s -> %s", steps,
                steps == 1 ? "step" : "steps", external, external == 1 ? "change" : "changes", path.c_str());
    return true;
}

bool flight_capture_on_shutdown(sim::FlightCaptureSession& session, const std::string& path) {
    if (!session.active) return false;
    const std::size_t steps = sim::end_flight_capture(session);
    if (!sim::write_recording_file(path, session.recording)) {
        log_message(Warning, "capture", "flight capture could not be written on shutdown (%zu steps)", steps);
        return false;
    }
    log_message(Info, "capture", "flight capture written on shutdown: %zu steps -> %s", steps, path.c_str());
    return true;
}

void flight_capture_frame_start(sim::FlightCaptureSession& session, bool capture_on, const FlightState& flight,
                                const sim::GameObject* ship, const sim::ShipFlightModel& model,
                                const sim::ShipControlInput& input, const sim::ShipControlContext& context,
                                float dt, const std::string& path) {
    if (!capture_on) {
        if (!session.active) return;
        if (session.recording.steps.empty() || (session.recording.steps.size() == 1 && session.step_open)) {
            sim::end_flight_capture(session);
            return;
        }
        stop_flight_capture(session, path);
        return;
    }
    if (ship == nullptr) return;
    const float pool_units = flight.energy_pool_percent * 0.01f * flight.energy_pool_capacity;
    const sim::Kinematics15 pose = sim::kinematics_of(ship->position, ship->velocity, ship->orientation);
    if (!session.active) {
        sim::begin_flight_capture(session, model, {pool_units, flight.energy_pool_capacity, flight.energy_recharge_rate},
                                  pose);
        log_message(Info, "capture", "flight capture started");
    }
    if (session.step_open || session.full) return;
    if (!sim::append_flight_capture_step(session, input, context, dt, pose, pool_units))
        log_message(Warning, "capture", "flight capture stopped growing at %zu steps; later frames are not kept",
                    session.recording.steps.size());
}

void flight_capture_frame_end(sim::FlightCaptureSession& session, const sim::GameObject* ship, float spin_start,
                              float spin_end) {
    if (!session.active || !session.step_open || ship == nullptr) return;
    sim::close_flight_capture_step(session, sim::kinematics_of(ship->position, ship->velocity, ship->orientation),
                                   spin_start, spin_end);
}

}  // namespace voidhaul::screens
