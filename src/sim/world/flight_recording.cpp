#include "sim/world/flight_recording.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/os/replace_file.h"

namespace voidhaul::sim {

namespace {

constexpr int kFormatVersion = 3;

// A float as a double at nine significant digits, the shorter of fixed and scientific.
void put(std::ostream& out, float v) {
    char text[40];
    std::snprintf(text, sizeof text, " %.9g", static_cast<double>(v));
    out << text;
}

template <std::size_t N>
void line(std::ostream& out, const char* tag, const std::array<float, N>& values) {
    out << tag;
    for (const float v : values) put(out, v);
    out << '\n';
}

}  // namespace

Kinematics15 kinematics_of(const Vector3& position, const Vector3& velocity, const Matrix3x3& orientation) {
    Kinematics15 k{position.x, position.y, position.z, velocity.x, velocity.y, velocity.z};
    for (int i = 0; i < 9; ++i) k[static_cast<std::size_t>(6 + i)] = orientation.m[i];
    return k;
}

void write_recording(std::ostream& out, const FlightRecording& r) {
    out << "voidhauler-flight-recording " << kFormatVersion << '\n';
    const ShipFlightModel& m = r.model;
    line(out, "model", std::array<float, 6>{m.max_speed, m.afterburner_speed, m.accel, m.yaw_rate, m.pitch_rate,
                                             m.roll_rate});
    if (m.decel != 0.0f || m.afterburner_accel != 0.0f)
        line(out, "rates", std::array<float, 2>{m.decel, m.afterburner_accel});
    line(out, "pool", r.pool);
    line(out, "start", r.start);
    for (const FlightRecordStep& s : r.steps) {
        out << "step";
        put(out, s.dt);
        out << ' ' << s.input.word_a << ' ' << s.input.word_b;
        put(out, s.input.set_speed);
        out << ' ' << unsigned{s.input.afterburner} << ' ' << unsigned{s.input.flag_a} << ' '
            << unsigned{s.input.flag_b} << ' ' << unsigned{s.context.hold_a} << ' ' << unsigned{s.context.hold_b};
        put(out, s.input.pitch);
        put(out, s.input.roll);
        put(out, s.input.yaw);
        out << '\n';
        if (s.context.rounding != 0) out << "rounding " << unsigned{s.context.rounding} << '\n';
        if (s.mutation_kind != 0 || s.mutation_value != 0.0f) {
            out << "mutation " << unsigned{s.mutation_kind};
            put(out, s.mutation_value);
            out << '\n';
        }
        if (s.pre_present) line(out, "pre", s.pre);
        if (s.external_present) line(out, "external", s.external);
        if (s.truth_present) line(out, "truth", s.truth);
    }
}

FlightCaptureSession& flight_capture_session() {
    static FlightCaptureSession session;
    return session;
}

void begin_flight_capture(FlightCaptureSession& session, const ShipFlightModel& model,
                          const std::array<float, 3>& pool, const Kinematics15& start) {
    session = FlightCaptureSession{};
    session.recording.model = model;
    session.recording.pool = pool;
    session.recording.start = start;
    session.active = true;
}

bool append_flight_capture_step(FlightCaptureSession& session, const ShipControlInput& input,
                                const ShipControlContext& context, float dt, const Kinematics15& pre,
                                float energy_units) {
    if (session.recording.steps.size() >= kFlightCaptureStepLimit) {
        session.full = true;
        return false;
    }
    FlightRecordStep step;
    step.input = input;
    step.context = context;
    step.dt = dt;
    step.pre_present = true;
    for (std::size_t i = 0; i < 15; ++i) step.pre[i] = pre[i];
    step.pre[15] = energy_units;
    if (session.last_truth_known) {
        for (std::size_t i = 0; i < 6; ++i)
            if (pre[i] != session.last_truth[i]) step.external_present = true;
    }
    if (step.external_present) step.external = pre;
    session.recording.steps.push_back(step);
    session.step_open = true;
    return true;
}

void close_flight_capture_step(FlightCaptureSession& session, const Kinematics15& truth, float spin_start,
                               float spin_end) {
    if (!session.step_open || session.recording.steps.empty()) return;
    FlightRecordStep& step = session.recording.steps.back();
    step.truth_present = true;
    step.truth = truth;
    step.mutation_value = spin_end;
    if (step.external_present)
        step.mutation_kind = 4;
    else if (step.context.hold_a != 0)
        step.mutation_kind = 3;
    else if (spin_end - spin_start > 1e-6f)
        step.mutation_kind = 2;
    else if (spin_end != 0.0f)
        step.mutation_kind = 1;
    for (std::size_t i = 0; i < 6; ++i) session.last_truth[i] = truth[i];
    session.last_truth_known = true;
    session.step_open = false;
}

std::size_t end_flight_capture(FlightCaptureSession& session) {
    if (session.step_open && !session.recording.steps.empty()) session.recording.steps.pop_back();
    session.step_open = false;
    session.active = false;
    return session.recording.steps.size();
}

std::size_t external_change_count(const FlightRecording& recording) {
    std::size_t n = 0;
    for (const FlightRecordStep& s : recording.steps) n += s.external_present ? 1 : 0;
    return n;
}

bool write_recording_file(const std::string& path, const FlightRecording& recording) {
    std::ostringstream text;
    write_recording(text, recording);
    if (!text) return false;
    return platform::replace_file_text(path, text.str());
}

}  // namespace voidhaul::sim
