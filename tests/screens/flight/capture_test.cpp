#include "screens/flight/capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul::screens {
namespace {

TEST(FlightCaptureFile, WrittenIntoTheLogsFolderWithItsLine) {
    test::TempDir dir;
    const std::string path = flight_capture_path(dir.path().string());
    EXPECT_EQ(path, dir.path().string() + "/flight_capture.txt");
    sim::FlightCaptureSession session;
    sim::begin_flight_capture(session, sim::ShipFlightModel{}, {}, {});
    sim::append_flight_capture_step(session, {}, {}, 0.0515f, {}, 0.0f);
    sim::close_flight_capture_step(session, {}, 0.0f, 0.0f);
    sim::append_flight_capture_step(session, {}, {}, 0.0515f, {}, 0.0f);  // still open: dropped
    test::LogCapture log;
    ASSERT_TRUE(stop_flight_capture(session, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.contains("flight capture written: 1 step, 0 external kinematic changes -> " + path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(FlightCaptureFile, FailedWriteLeavesNoPartFileAndWarns) {
    test::TempDir dir;
    // A folder in the file's place: the rename cannot replace it.
    const std::string path = flight_capture_path(dir.path().string());
    std::filesystem::create_directory(path);
    sim::FlightCaptureSession session;
    sim::begin_flight_capture(session, sim::ShipFlightModel{}, {}, {});
    test::LogCapture log;
    EXPECT_FALSE(flight_capture_on_shutdown(session, path));
    EXPECT_TRUE(log.contains("flight capture could not be written on shutdown (0 steps)"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
    sim::FlightCaptureSession idle;
    EXPECT_FALSE(flight_capture_on_shutdown(idle, path));  // no capture active: nothing written
}

}  // namespace
}  // namespace voidhaul::screens
