// The flight trace file: its name, the tag a callsign may not steer, and its header line.
#include "net/client/flight_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace voidhaul::client {
namespace {

TEST(FlightTrace, TagKeepsOnlyLettersDigitsAndUnderscores) {
    struct Case {
        const char* name;
        bool multiplayer;
        std::string callsign;
        std::string tag;
    };
    const Case cases[] = {
        {"single player ignores the callsign", false, "Ace", "singleplayer"},
        {"plain callsign", true, "Ace_7", "Ace_7"},
        {"a path in the callsign is flattened", true, "../../etc/x", "etcx"},
        {"slashes, spaces and dots go", true, "a/b c.d", "abcd"},
        {"bytes above ASCII go", true, "\xc3\xa9t\xc3\xa9", "t"},
        {"nothing left is single player", true, "../", "singleplayer"},
        {"empty callsign", true, "", "singleplayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flight_trace_tag(c.multiplayer, c.callsign), c.tag);
    }
}

TEST(FlightTrace, PathIsTagAndUnixSecondsInTheLogsFolder) {
    EXPECT_EQ(flight_trace_path("/home/p/logs", "singleplayer", 1765970000),
              "/home/p/logs/flight_trace_singleplayer_1765970000.csv");
    EXPECT_EQ(flight_trace_path("logs", "Ace", 0), "logs/flight_trace_Ace_0.csv");
}

TEST(FlightTrace, HeaderHas47ColumnsIn416Bytes) {
    const std::string header = kFlightTraceHeader;
    EXPECT_EQ(header.size(), 416u);
    EXPECT_EQ(header.back(), '\n');
    std::vector<std::string> columns(1);
    for (const char c : header.substr(0, header.size() - 1)) {
        if (c == ',') columns.emplace_back();
        else columns.back().push_back(c);
    }
    ASSERT_EQ(columns.size(), 47u);
    EXPECT_EQ(columns.front(), "sample_s");
    EXPECT_EQ(columns[24], "steps");
    EXPECT_EQ(columns.back(), "event");
}

TEST(FlightTrace, OpenWritesTheHeaderAndTurnsTheTraceOn) {
    test::TempDir dir;
    const std::string path = dir.dir() + "flight_trace_singleplayer_1.csv";
    FlightTrace trace;
    std::vector<std::string> lines;
    ASSERT_TRUE(open_flight_trace(trace, path, [&lines](const char* line) { lines.emplace_back(line); }));
    EXPECT_TRUE(trace.enabled);
    ASSERT_TRUE(trace.log_callback);
    trace.log_callback("hello");
    EXPECT_EQ(lines, std::vector<std::string>{"hello"});
    trace.file.reset();
    EXPECT_EQ(test::read_file(path), kFlightTraceHeader);
}

TEST(FlightTrace, AFileThatCannotBeOpenedLeavesTheTraceOnForItsLogLines) {
    test::TempDir dir;
    dir.write("blocker", "a file, not a folder");
    FlightTrace trace;
    EXPECT_FALSE(open_flight_trace(trace, dir.dir() + "blocker/flight_trace_singleplayer_1.csv", [](const char*) {}));
    EXPECT_TRUE(trace.enabled);
    EXPECT_TRUE(trace.log_callback);
    EXPECT_EQ(trace.file, nullptr);
}

TEST(FlightTrace, AnExistingFileIsNeverWrittenOver) {
    test::TempDir dir;
    const std::string path = dir.write("flight_trace_singleplayer_1.csv", "kept").string();
    FlightTrace trace;
    EXPECT_FALSE(open_flight_trace(trace, path, [](const char*) {}));
    EXPECT_EQ(test::read_file(path), "kept");
}

// A trace on, logging into `lines`, without a file unless one is opened.
struct TraceRig {
    FlightTrace trace;
    std::vector<std::string> lines;
    TraceRig() {
        trace.enabled = true;
        trace.log_callback = [this](const char* line) { lines.emplace_back(line); };
    }
    void sample(double t, std::uint8_t cutscene = 0) {
        FlightTraceSample s;
        s.sample_s = t;
        s.cutscene = cutscene;
        flight_trace_add_sample(trace, s);
    }
    std::size_t count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

std::size_t file_rows(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += c == '\n' ? 1 : 0;
    return n - 1;  // the header
}

TEST(FlightTrace, TheFirstSecondStartsAtTheFirstSampleAndWritesFromRowZero) {
    test::TempDir dir;
    const std::string path = dir.dir() + "trace.csv";
    TraceRig rig;
    ASSERT_TRUE(open_flight_trace(rig.trace, path, rig.trace.log_callback));
    EXPECT_EQ(rig.trace.second_start, -1.0);
    rig.sample(5.25);
    EXPECT_EQ(rig.trace.second_start, 5.25);
    EXPECT_EQ(rig.trace.rows_from, 0);
    rig.sample(5.75);
    EXPECT_TRUE(rig.lines.empty());
    rig.sample(6.25);  // one second after the first: flushed
    EXPECT_EQ(rig.count("t=5.2 cockpit=2/3"), 1u);
    EXPECT_EQ(rig.count("t=5.2 frame cost:"), 1u);
    EXPECT_EQ(file_rows(test::read_file(path)), 3u);
    ASSERT_EQ(rig.trace.samples.size(), 1u);
    EXPECT_EQ(rig.trace.second_start, 6.25);
    EXPECT_EQ(rig.trace.rows_from, 1);

    rig.sample(6.75);
    rig.sample(7.25);  // the kept sample is not written again
    EXPECT_EQ(file_rows(test::read_file(path)), 5u);
    EXPECT_EQ(rig.count("t=6.2 cockpit=2/3"), 1u);
}

TEST(FlightTrace, ASecondOfOneSampleWritesItsRowButNoSummary) {
    test::TempDir dir;
    const std::string path = dir.dir() + "trace.csv";
    TraceRig rig;
    ASSERT_TRUE(open_flight_trace(rig.trace, path, rig.trace.log_callback));
    rig.sample(1.0);
    rig.trace.flush_second();
    EXPECT_TRUE(rig.lines.empty());
    EXPECT_EQ(file_rows(test::read_file(path)), 1u);
    ASSERT_EQ(rig.trace.samples.size(), 1u);
    rig.trace.flush_second();  // the kept row is written once only
    EXPECT_EQ(file_rows(test::read_file(path)), 1u);
}

TEST(FlightTrace, AStoppedClockEntersNoTimingValuesAndShowsNoTurn) {
    TraceRig rig;
    FlightTraceSample a;
    a.sample_s = 2.0;
    FlightTraceSample b = a;  // dt 0, turned a quarter
    b.camera_orientation = {1, 0, 0, 0, 0, -1, 0, 1, 0};
    EXPECT_EQ(flight_trace_turn_rate(a, b), 0.0);
    flight_trace_mark_event(rig.trace, "hyperjump requested");
    flight_trace_add_sample(rig.trace, a);
    flight_trace_add_sample(rig.trace, b);
    ASSERT_EQ(rig.count("  frame t=2.0000 dt=0.000 ms camera=0.00 deg/s"), 1u);
    rig.trace.flush_second();
    EXPECT_EQ(rig.count("t=2.0 cockpit=1/2 | camera 0.00+-0.00 (0.00..0.00) deg/s | sample dt 0.00+-0.00 (0.00..0.00)"),
              1u);
}

TEST(FlightTrace, AHalfTurnIsPiAndCountsInTheCameraList) {
    FlightTraceSample a;
    a.sample_s = 0.0;
    FlightTraceSample b;
    b.sample_s = 0.5;
    b.camera_orientation = {-1, 0, 0, 0, 1, 0, 0, 0, -1};  // forward reversed: d = 2
    EXPECT_NEAR(flight_trace_turn_rate(a, b), 360.0, 1e-9);  // pi in half a second
    b.camera_orientation[8] = -1.0000001f;                      // d a hair above 2 still gives pi
    EXPECT_NEAR(flight_trace_turn_rate(a, b), 360.0, 1e-9);

    TraceRig rig;
    flight_trace_add_sample(rig.trace, a);
    b.camera_orientation[8] = -1.0f;
    flight_trace_add_sample(rig.trace, b);
    rig.trace.flush_second();
    EXPECT_EQ(rig.count("t=0.0 cockpit=1/2 | camera 360.00+-0.00 (360.00..360.00) deg/s | sample dt 500.00"), 1u);
}

TEST(FlightTrace, CutScenesCountInTheFrameCostButNotInTheTimings) {
    TraceRig rig;
    rig.sample(0.0);
    rig.sample(0.1, 1);
    rig.sample(0.2);
    rig.sample(0.3);
    flight_trace_frame_cost(rig.trace, {0.0, 4.0, 1.0, 2.0, 9, 30, 2, 5, 1, 7});
    rig.trace.flush_second();
    EXPECT_EQ(rig.count("t=0.0 cockpit=2/4 | camera 0.00+-0.00 (0.00..0.00) deg/s | sample dt 100.00+-0.00"), 1u);
    EXPECT_EQ(rig.count("t=0.0 frame cost: update 1.33+-1.89 (max 4.00)"), 1u);
    EXPECT_NE(rig.lines.back().find("world objects 9 | gpu uploads 0.67/frame (max 2) | glyph textures 5 | mfd rebuilds "
                                    "1 draws 7"),
              std::string::npos);
}

TEST(FlightTrace, AnEventGivesFortyEightFrameLinesTheFirstCarryingIt) {
    TraceRig rig;
    rig.sample(0.00);
    flight_trace_mark_event(rig.trace, "autopilot granted, flyby starting");
    EXPECT_EQ(rig.lines.back(), "event: autopilot granted, flyby starting");
    for (int i = 1; i <= 60; ++i) rig.sample(i * 0.001);
    EXPECT_EQ(rig.count("  frame t="), 48u);
    EXPECT_STREQ(rig.trace.samples[1].event, "autopilot granted, flyby starting");
    EXPECT_EQ(rig.trace.samples[2].event, nullptr);

    flight_trace_mark_event(rig.trace, "hyperjump requested");
    rig.sample(0.1);
    flight_trace_mark_event(rig.trace, "hyperjump granted, charge-up starting");  // restarts the count
    for (int i = 0; i < 60; ++i) rig.sample(0.2 + i * 0.001);
    EXPECT_EQ(rig.count("  frame t="), 48u + 1u + 48u);
}

TEST(FlightTrace, AnEventBeforeTheFirstSampleWaitsForTheSecondToLogLines) {
    TraceRig rig;
    flight_trace_mark_event(rig.trace, "takeoff cutscene ended, cockpit visible");
    rig.sample(0.0);  // carries the event, but there is nothing to compare with
    EXPECT_STREQ(rig.trace.samples[0].event, "takeoff cutscene ended, cockpit visible");
    EXPECT_EQ(rig.count("  frame"), 0u);
    rig.sample(0.016);
    EXPECT_EQ(rig.count("  frame t=0.0160 dt=16.000 ms"), 1u);
    EXPECT_EQ(rig.trace.detail_frames_left, 47);
}

TEST(FlightTrace, LinesAreCutAt767Characters) {
    TraceRig rig;
    const std::string long_text(2000, 'x');
    rig.trace.log("%s", long_text.c_str());
    ASSERT_EQ(rig.lines.size(), 1u);
    EXPECT_EQ(rig.lines[0], std::string(767, 'x'));
}

TEST(FlightTrace, OffTakesNothing) {
    FlightTrace trace;
    FlightTraceSample s;
    flight_trace_mark_event(trace, "hyperjump requested");
    flight_trace_add_sample(trace, s);
    flight_trace_frame_cost(trace, {});
    EXPECT_TRUE(trace.samples.empty());
    EXPECT_EQ(trace.pending_event, nullptr);
    trace.log("nothing %d", 1);  // no callback: nothing happens
}

TEST(FlightTrace, ARowHas47ColumnsInTheFileFormat) {
    FlightTraceSample s;
    s.sample_s = 1.5;
    s.camera_position = {1, 2, 3};
    s.sub_step = 0.004f;
    s.steps = 2;
    s.invalidations = 1ull << 40;
    s.throttle = 32;
    s.throttle_scale = 32;
    s.view = 3;
    s.event = "hyperjump arrival, destination system adopted";
    const std::string row = flight_trace_row(s);
    EXPECT_EQ(row,
              "1.500000,0.000000,0.000000,1.000,2.000,3.000,0.000000,0.000000,1.000000,0.000,0.000,0.000,0.000000,"
              "0.000000,0.000000,0.000,0.000,0.000,0.000000,0.000000,0.000000,4.0000,0.0000,0.0000,2,0,0,0,0,0,"
              "1099511627776,0.0000,0,32,32,0,3,0.000,0.000,0.000,0,0,0,0,0,0,"
              "\"hyperjump arrival, destination system adopted\"\n");
}

TEST(FlightTrace, AFileThatFailsToWriteDoesNotStopTheTrace) {
    TraceRig rig;
    rig.trace.file.reset(std::fopen("/dev/full", "w"));
    if (!rig.trace.file) GTEST_SKIP() << "no /dev/full";
    for (int i = 0; i < 5; ++i) rig.sample(i * 0.5);
    EXPECT_EQ(rig.count("t=0.0 cockpit="), 1u);
    EXPECT_EQ(rig.count("t=1.0 cockpit="), 1u);
    EXPECT_EQ(rig.trace.samples.size(), 1u);
}

}  // namespace
}  // namespace voidhaul::client
