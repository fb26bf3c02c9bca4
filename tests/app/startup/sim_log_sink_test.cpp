#include "app/startup/sim_log_sink.h"

#include <gtest/gtest.h>

#include "platform/logging/log_gates.h"
#include "sim/log.h"
#include "support/log_capture.h"

namespace voidhaul::client_log {
namespace {

std::string body(const std::string& line) { return line.size() > 24 ? line.substr(24) : line; }

TEST(SimLogSink, NothingWithoutSink) {
    test::LogCapture capture;
    sim::log_message(sim::LogSeverity::kWarning, "sim", "dropped");
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(sim::log_level(), 0);
}

TEST(SimLogSink, RoutesIntoTheLogCallWithMappedSeverity) {
    struct LevelReset {
        ~LevelReset() { g_iLogLevel = 0; }
    } reset;
    test::LogCapture capture;
    install_sim_log_sink();
    sim::log_message(sim::LogSeverity::kWarning, "ai", "fuel at %s", "5%");
    sim::log_message(sim::LogSeverity::kInfo, "ai", "info");
    sim::log_message(sim::LogSeverity::kTrace, "ai", "trace at level 0");
    g_iLogLevel = 2;
    EXPECT_EQ(sim::log_level(), 2);
    sim::log_message(sim::LogSeverity::kTrace, "ai", "trace at level 2");
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(body(lines[0]), "WARNING [ai          ] fuel at 5%");
    EXPECT_EQ(body(lines[1]), "INFO    [ai          ] info");
    EXPECT_EQ(body(lines[2]), "TRACE   [ai          ] trace at level 2");
}

TEST(SimLogSink, SeverityTable) {
    const struct { int sim; screens::LogSeverity logged; } kCases[] = {
        {0, screens::Warning}, {1, screens::Warning}, {2, screens::Info},
        {3, screens::Debug},   {4, screens::Trace},   {5, screens::Info}, {-1, screens::Info},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.sim);
        EXPECT_EQ(sim_severity_to_log_severity(c.sim), c.logged);
    }
}

}  // namespace
}  // namespace voidhaul::client_log
