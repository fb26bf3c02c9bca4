#include "platform/logging/client_log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/logging/log_gates.h"
#include "support/log_capture.h"

namespace voidhaul::screens {
namespace {

struct GateReset {
    ~GateReset() {
        g_iLogLevel = 0;
        g_bPaused = false;
    }
};

// "YYYY-mm-dd HH:MM:SS.mmm " with digits where the pattern has 'd'.
bool is_stamp(const std::string& text) {
    const std::string pattern = "dddd-dd-dd dd:dd:dd.ddd ";
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
    }
    return true;
}

// Everything after the stamp and its space.
std::string body(const std::string& line) {
    return line.size() > 24 ? line.substr(24) : line;
}

TEST(LogCall, LineLayoutPadsSeverityAndCategory) {
    test::LogCapture capture;
    log_message(Info, "engine", "hello %s", "world");
    log_message(Warning, "render", "%d", 7);
    log_message(Error, "a_long_category", "%s", "x");
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(is_stamp(lines[0].substr(0, 24))) << lines[0];
    EXPECT_EQ(body(lines[0]), "INFO    [engine      ] hello world");
    EXPECT_EQ(body(lines[1]), "WARNING [render      ] 7");
    EXPECT_EQ(body(lines[2]), "ERROR   [a_long_category] x");
}

TEST(LogCall, LevelGates) {
    GateReset reset;
    test::LogCapture capture;
    const struct { int level; LogSeverity severity; bool written; } kCases[] = {
        {0, Debug, false}, {1, Debug, true},  {2, Debug, true},  {-1, Debug, false},
        {0, Trace, false}, {1, Trace, false}, {2, Trace, true},  {-5, Trace, false},
        {0, Info, true},   {0, Warning, true}, {0, Error, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " severity " << c.severity);
        capture.clear();
        g_iLogLevel = c.level;
        log_message(c.severity, "engine", "x");
        ASSERT_EQ(capture.lines().size(), c.written ? 1u : 0u);
        if (c.written) {
            EXPECT_NE(capture.lines()[0].find(log_severity_name(c.severity)), std::string::npos);
        }
    }
}

TEST(LogCall, PauseLetsOnlyModsAndHudThrough) {
    GateReset reset;
    test::LogCapture capture;
    g_bPaused = true;
    log_message(Error, "engine", "dropped");
    log_message(Info, nullptr, "dropped");
    log_message(Info, "Mods", "dropped: case matters");
    log_message(Info, "mods", "kept");
    log_message(Warning, "hud", "kept");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(body(capture.lines()[0]), "INFO    [mods        ] kept");
    EXPECT_EQ(body(capture.lines()[1]), "WARNING [hud         ] kept");

    // The settings module's entry point has no pause gate.
    capture.clear();
    voidhaul_log_message(Info, "input", "%s", "written");
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(LogCall, LongMessageKeepsFirst1023Bytes) {
    test::LogCapture capture;
    const std::string text(5000, 'q');
    log_message(Info, "engine", "%s", text.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(body(capture.lines()[0]), "INFO    [engine      ] " + std::string(1023, 'q'));
}

TEST(LogCall, FormatCharactersInArgumentsAreNotInterpreted) {
    test::LogCapture capture;
    log_message(Info, "net", "%s", "peer says %n%s%x");
    EXPECT_EQ(body(capture.lines().at(0)), "INFO    [net         ] peer says %n%s%x");
}

}  // namespace
}  // namespace voidhaul::screens
