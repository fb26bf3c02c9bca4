#include "platform/os/open_file_limit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace voidhaul::platform {
namespace {

TEST(OpenFileLimit, TargetTable) {
    constexpr std::uint64_t kUnlimited = UINT64_MAX;
    const struct {
        const char* name;
        std::uint64_t soft, hard, target;
    } kCases[] = {
        {"unlimited hard raises to the cap", 1024, kUnlimited, 1048576},
        {"hard below the cap", 1024, 4096, 4096},
        {"already at the hard limit", 4096, 4096, 4096},
        {"soft above the cap is never lowered", 2000000, kUnlimited, 2000000},
        {"hard exactly the cap", 1, 1048576, 1048576},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(open_file_limit_target(c.soft, c.hard), c.target);
    }
}

TEST(OpenFileLimit, RaisesThisProcessToTheHardLimitOrCap) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    // Start from a low soft limit so there is something to raise.
    rlimit low = before;
    low.rlim_cur = std::min<rlim_t>(before.rlim_max, 256);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);

    const OpenFileLimitResult result = raise_open_file_limit();
    const std::uint64_t hard = before.rlim_max == RLIM_INFINITY ? UINT64_MAX : before.rlim_max;
    EXPECT_EQ(result.soft, low.rlim_cur);
    EXPECT_EQ(result.hard, hard);
    EXPECT_EQ(result.target, std::min<std::uint64_t>(hard, kOpenFileLimitCap));
    if (result.target > result.soft) {
        EXPECT_EQ(result.outcome, OpenFileLimitOutcome::kRaised);
        EXPECT_TRUE(result.error.empty());
        rlimit after{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &after), 0);
        EXPECT_EQ(static_cast<std::uint64_t>(after.rlim_cur), result.target);
        EXPECT_EQ(after.rlim_max, before.rlim_max);
    }
    EXPECT_FALSE(describe_open_file_limit(result).empty());

    const OpenFileLimitResult again = raise_open_file_limit();
    EXPECT_EQ(again.outcome, OpenFileLimitOutcome::kAlreadyEnough);
    EXPECT_EQ(again.target, again.soft);
    setrlimit(RLIMIT_NOFILE, &before);
}

TEST(OpenFileLimit, DescriptorCountFollowsOpenAndClose) {
    const int before = open_file_descriptor_count();
    ASSERT_GT(before, 2);
    const int a = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    const int b = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(open_file_descriptor_count(), before + 2);
    close(a);
    close(b);
    EXPECT_EQ(open_file_descriptor_count(), before);
}

TEST(OpenFileLimit, OutcomeLabels) {
    EXPECT_STREQ(open_file_limit_outcome_label(OpenFileLimitOutcome::kRaised), "raised");
    EXPECT_STREQ(open_file_limit_outcome_label(OpenFileLimitOutcome::kQueryFailed), "query failed");
}

}  // namespace
}  // namespace voidhaul::platform

namespace voidhaul::platform {

TEST(OpenFileLimit, ReportLines) {
    const std::uint64_t unlimited = UINT64_MAX;
    const struct {
        const char* name;
        OpenFileLimitResult result;
        const char* line;
    } kCases[] = {
        {"not tried", {}, ""},
        {"unreadable", {OpenFileLimitOutcome::kQueryFailed, 0, 0, 0, "Operation not permitted"},
         "open file limit: could not be read: Operation not permitted"},
        {"already", {OpenFileLimitOutcome::kAlreadyEnough, 4096, 4096, 4096, ""},
         "open file limit: soft 4096 hard 4096 -> already at 4096"},
        {"raised", {OpenFileLimitOutcome::kRaised, 1024, unlimited, 1048576, ""},
         "open file limit: soft 1024 hard unlimited -> raised to 1048576"},
        {"refused", {OpenFileLimitOutcome::kRaiseFailed, 1024, 524288, 524288, "Invalid argument"},
         "open file limit: soft 1024 hard 524288 -> could not raise to 524288: Invalid argument"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe_open_file_limit(c.result), c.line);
    }
}

}  // namespace voidhaul::platform
