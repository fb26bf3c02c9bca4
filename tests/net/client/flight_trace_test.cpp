// The flight trace file: its name, the tag a callsign may not steer, and its header line.
#include "net/client/flight_trace.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace voidhaul::client
