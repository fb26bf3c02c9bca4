#include "sim/log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/alloc/allocation_counter.h"

namespace voidhaul::sim {
namespace {

// The sink keeps the last line in fixed storage, so a test can count the entry's own
// allocations.
struct Seen {
    int calls = 0;
    int severity = -1;
    const char* category = nullptr;
    char text[2048] = {};
    std::size_t length = 0;
};
Seen g_seen;

void recording_sink(int severity, const char* category, const char* message) {
    ++g_seen.calls;
    g_seen.severity = severity;
    g_seen.category = category;
    g_seen.length = std::strlen(message);
    std::memcpy(g_seen.text, message, g_seen.length + 1);
}

struct SinkInstalled {
    SinkInstalled() {
        g_seen = Seen{};
        log_sink_slot() = &recording_sink;
    }
    ~SinkInstalled() { log_sink_slot() = nullptr; }
};

TEST(LogMessage, SlotsStartEmpty) {
    EXPECT_EQ(log_sink_slot().load(), nullptr);
    EXPECT_EQ(log_level_source_slot().load(), nullptr);
    EXPECT_EQ(log_level_slot().load(), 0);
    EXPECT_EQ(log_level(), 0);
}

TEST(LogMessage, WithoutSinkTheFormatIsNotEvaluated) {
    // Formatting this would read through a wild pointer.
    const char* wild = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(16));
    log_message(LogSeverity::kWarning, "sim", "%s", wild);
    EXPECT_EQ(g_seen.calls, 0);
}

TEST(LogMessage, FormatsAndPassesTheCategoryUnchanged) {
    SinkInstalled sink;
    static const char kCategory[] = "ai";
    log_message(LogSeverity::kTrace, kCategory, "ship %d: %s", 7, "50% fuel");
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.severity, 4);
    EXPECT_EQ(g_seen.category, kCategory);
    EXPECT_STREQ(g_seen.text, "ship 7: 50% fuel");

    log_message(LogSeverity::kError, kCategory, "a fixed text");
    EXPECT_STREQ(g_seen.text, "a fixed text");
}

TEST(LogMessage, LongLineKeepsItsFirst1023Bytes) {
    SinkInstalled sink;
    std::string line(2000, 'x');
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('a' + i % 26);
    log_message(LogSeverity::kInfo, "sim", "%s", line.c_str());
    ASSERT_EQ(g_seen.length, 1023u);
    EXPECT_EQ(std::string(g_seen.text, g_seen.length), line.substr(0, 1023));
}

TEST(LogMessage, AllocatesNothing) {
    SinkInstalled sink;
    const std::string name(300, 'k');  // made before counting
    const long before = test::allocations();
    log_message(LogSeverity::kWarning, "mods", "%s: %d %s", name.c_str(), 42, "missing");
    log_message(LogSeverity::kInfo, "mods", "%s", std::string_view(name).data());
    EXPECT_EQ(test::allocations(), before);
    EXPECT_EQ(g_seen.calls, 2);
}

TEST(LogMessage, LevelFromTheSourceWhenSet) {
    log_level_slot() = 2;
    EXPECT_EQ(log_level(), 2);
    int client_level = 1;
    log_level_source_slot() = &client_level;
    EXPECT_EQ(log_level(), 1);
    client_level = 0;
    EXPECT_EQ(log_level(), 0);
    log_level_source_slot() = nullptr;
    EXPECT_EQ(log_level(), 2);
    log_level_slot() = 0;
}

}  // namespace
}  // namespace voidhaul::sim
