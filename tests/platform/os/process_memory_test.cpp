#include "platform/os/process_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace voidhaul::platform {
namespace {

TEST(ProcessMemory, ParseStatusTable) {
    const struct {
        const char* name;
        std::string status;
        bool known;
        std::uint64_t rss, peak;
        const char* text;
    } kCases[] = {
        {"rss without peak", "Name:\tvoidhauler\nVmRSS:\t     512 kB\n", true, 524288, 0, "rss 0.5 MiB"},
        {"rss and peak", "VmHWM:\t  4096 kB\nVmRSS:\t  2048 kB\n", true, 2097152, 4194304,
         "rss 2.0 MiB, peak 4.0 MiB"},
        {"rss cut after the colon", "VmRSS:", false, 0, 0, "rss unknown"},
        {"rss without digits", "VmRSS:\t  kB\nVmHWM:\t 10 kB\n", false, 0, 0, "rss unknown"},
        {"no rss line", "VmHWM:\t 10 kB\nVmSize:\t 99 kB\n", false, 0, 0, "rss unknown"},
        {"empty", "", false, 0, 0, "rss unknown"},
        {"last line without line feed", "VmPeak:\t1 kB\nVmRSS:\t1024 kB", true, 1048576, 0, "rss 1.0 MiB"},
        {"first matching line decides", "VmRSS:\t1 kB\nVmRSS:\t9 kB\n", true, 1024, 0, "rss 0.0 MiB"},
        {"key must be followed by a colon", "VmRSSx: 5 kB\nVmRSS: 3 kB\n", true, 3072, 0, "rss 0.0 MiB"},
        {"peak without digits is unknown", "VmRSS:\t1024 kB\nVmHWM:\n", true, 1048576, 0, "rss 1.0 MiB"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ProcessMemory m = parse_proc_status_memory(c.status);
        EXPECT_EQ(m.known, c.known);
        EXPECT_EQ(m.rss_bytes, c.rss);
        EXPECT_EQ(m.peak_bytes, c.peak);
        EXPECT_EQ(describe_process_memory(m), c.text);
    }
}

TEST(ProcessMemory, QueryReadsThisProcess) {
    const ProcessMemory m = query_process_memory();
    ASSERT_TRUE(m.known);
    EXPECT_GT(m.rss_bytes, 0u);
    EXPECT_GE(m.peak_bytes, m.rss_bytes);
    EXPECT_EQ(describe_process_memory(m).rfind("rss ", 0), 0u);
}

}  // namespace
}  // namespace voidhaul::platform
