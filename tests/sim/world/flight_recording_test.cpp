#include "sim/world/flight_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace voidhaul::sim {
namespace {

std::string text_of(const FlightRecording& r) {
    std::ostringstream out;
    write_recording(out, r);
    return out.str();
}

FlightRecording small_recording() {
    FlightRecording r;
    r.model.max_speed = 400.0f;
    r.model.afterburner_speed = 900.0f;
    r.model.accel = 100.0f;
    r.model.yaw_rate = 1.0f;
    r.model.pitch_rate = 0.5f;
    r.model.roll_rate = 1e-10f;
    r.pool = {50.0f, 100.0f, 2.5f};
    r.start[8 + 6] = 1.0f;
    FlightRecordStep s;
    s.dt = 0.0515f;
    s.input.pitch = 1.0f;
    s.input.set_speed = 250.0f;
    s.input.afterburner = 1;
    s.pre_present = true;
    s.pre[15] = 50.0f;
    s.truth_present = true;
    s.truth[2] = 12.875f;
    r.steps.push_back(s);
    FlightRecordStep quiet;
    quiet.context.rounding = 0;
    quiet.dt = 0.02f;
    quiet.pre_present = true;
    quiet.mutation_kind = 2;
    quiet.mutation_value = 0.25f;
    quiet.external_present = true;
    r.steps.push_back(quiet);
    return r;
}

TEST(FlightRecording, GoldenText) {
    const std::string want =
        "voidhauler-flight-recording 3\n"
        "model 400 900 100 1 0.5 1.00000001e-10\n"
        "pool 50 100 2.5\n"
        "start 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n"
        "step 0.0515000001 0 0 250 1 0 0 0 0 1 0 0\n"
        "rounding 1\n"
        "pre 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 50\n"
        "truth 0 0 12.875 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "step 0.0199999996 0 0 0 0 0 0 0 0 0 0 0\n"
        "mutation 2 0.25\n"
        "pre 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "external 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    EXPECT_EQ(text_of(small_recording()), want);
}

TEST(FlightRecording, EmptyWritesTheHeaderOnly) {
    FlightRecording r;
    EXPECT_EQ(text_of(r),
              "voidhauler-flight-recording 3\nmodel 0 0 0 0 0 0\npool 0 0 0\n"
              "start 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    r.model.decel = 3.0f;
    EXPECT_NE(text_of(r).find("\nrates 3 0\n"), std::string::npos);
}

TEST(FlightCapture, StepsTruthExternalAndDrop) {
    FlightCaptureSession session;
    begin_flight_capture(session, ShipFlightModel{}, {1, 2, 3}, Kinematics15{});
    Kinematics15 k{};
    append_flight_capture_step(session, ShipControlInput{}, ShipControlContext{}, 0.0515f, k, 5.0f);
    k[0] = 4.0f;
    close_flight_capture_step(session, k, 0.0f, 0.5f);
    EXPECT_EQ(session.recording.steps[0].mutation_kind, 2);
    append_flight_capture_step(session, ShipControlInput{}, ShipControlContext{}, 0.0515f, k, 5.0f);
    EXPECT_FALSE(session.recording.steps[1].external_present);
    close_flight_capture_step(session, k, 0.5f, 0.4f);
    EXPECT_EQ(session.recording.steps[1].mutation_kind, 1);
    k[1] = 9.0f;  // moved from outside
    append_flight_capture_step(session, ShipControlInput{}, ShipControlContext{}, 0.0515f, k, 5.0f);
    EXPECT_TRUE(session.recording.steps[2].external_present);
    EXPECT_EQ(external_change_count(session.recording), 1u);
    EXPECT_EQ(end_flight_capture(session), 2u);  // the open step is dropped
    EXPECT_FALSE(session.active);
}

TEST(FlightCapture, FileIsReplacedWholeOrKept) {
    voidhaul::test::TempDir dir;
    const std::string path = (dir.path() / "flight_capture.txt").string();
    ASSERT_TRUE(write_recording_file(path, small_recording()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), text_of(small_recording()));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(write_recording_file((dir.path() / "missing" / "flight_capture.txt").string(), FlightRecording{}));
}

}  // namespace
}  // namespace voidhaul::sim
