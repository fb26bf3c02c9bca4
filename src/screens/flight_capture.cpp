#include "screens/flight_capture.h"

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

}  // namespace voidhaul::screens
