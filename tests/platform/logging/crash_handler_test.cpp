#include "platform/logging/crash_handler.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace voidhaul::platform {
namespace {

std::string signal_line(const char* category, int signal, std::uint64_t fault, std::uint64_t pc,
                        std::uint64_t base) {
    char buffer[384];
    const std::size_t len = format_signal_crash_line(buffer, sizeof buffer, category, signal, fault, pc, base);
    EXPECT_EQ(len, std::string(buffer).size());
    return std::string(buffer, len);
}

TEST(CrashLine, SignalLines) {
    const struct {
        const char* name;
        const char* category;
        int signal;
        std::uint64_t fault, pc, base;
        const char* line;
    } kCases[] = {
        {"segfault with pc and base", "engine", SIGSEGV, 0, 0x4C0, 0x100,
         "CRASH   [engine      ] crash: signal 11 (SIGSEGV), fault address 0x0, pc 0x4C0 "
         "(program loaded at 0x100); the game stops\n"},
        {"abort has no fault address", "engine", SIGABRT, 0x1234, 0xABC, 0,
         "CRASH   [engine      ] crash: signal 6 (SIGABRT), pc 0xABC; the game stops\n"},
        {"no fault address, no pc", "render", SIGBUS, kNoFaultAddress, 0, 0x100,
         "CRASH   [render      ] crash: signal 7 (SIGBUS); the game stops\n"},
        {"null category is twelve blanks", nullptr, SIGFPE, 0xFFFF, 0, 0,
         "CRASH   [            ] crash: signal 8 (SIGFPE), fault address 0xFFFF; the game stops\n"},
        {"long category written whole", "a_long_category", SIGILL, kNoFaultAddress, 0, 0,
         "CRASH   [a_long_category] crash: signal 4 (SIGILL); the game stops\n"},
        {"other and negative signal numbers", "x", -3, kNoFaultAddress, 0, 0,
         "CRASH   [x           ] crash: signal -3 (signal); the game stops\n"},
        {"largest address", "x", SIGSEGV, 0xFFFFFFFFFFFFFFFEull, 0, 0,
         "CRASH   [x           ] crash: signal 11 (SIGSEGV), fault address 0xFFFFFFFFFFFFFFFE; the game stops\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(signal_line(c.category, c.signal, c.fault, c.pc, c.base), c.line);
    }
}

TEST(CrashLine, SmallBuffersAreCutAndStillEndInLineFeed) {
    char buffer[16];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(format_signal_crash_line(buffer, 12, "engine", SIGSEGV, 0, 0, 0), 11u);
    EXPECT_STREQ(buffer, "CRASH   [e\n");
    EXPECT_EQ(buffer[12], 'z');

    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(format_signal_crash_line(buffer, 1, "engine", SIGSEGV, 0, 0, 0), 0u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'z');

    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(format_signal_crash_line(buffer, 0, "engine", SIGSEGV, 0, 0, 0), 0u);
    EXPECT_EQ(buffer[0], 'z');
    EXPECT_EQ(format_signal_crash_line(nullptr, 100, "engine", SIGSEGV, 0, 0, 0), 0u);
}

TEST(CrashLine, ExceptionLines) {
    const struct {
        const char* name;
        std::uint32_t code;
        std::uint64_t address;
        const char* module;
        std::uint64_t offset;
        int access;
        std::uint64_t accessed;
        const char* line;
    } kCases[] = {
        {"access violation writing", 0xC0000005u, 0x7FF61234, "voidhauler.exe", 0x1234, 1, 0x10,
         "CRASH   [engine      ] crash: exception 0xC0000005 (access violation, writing 0x10) at 0x7FF61234 "
         "(voidhauler.exe + 0x1234); the game stops\n"},
        {"executing", 0xC0000005u, 0x20, nullptr, 0, 8, 0x20,
         "CRASH   [engine      ] crash: exception 0xC0000005 (access violation, executing 0x20) at 0x20; the game stops\n"},
        {"other kinds read", 0xC0000006u, 0x20, "", 5, 0, 0x0,
         "CRASH   [engine      ] crash: exception 0xC0000006 (in-page error, reading 0x0) at 0x20; the game stops\n"},
        {"short code padded to eight digits", 0x80000003u, 0x1, nullptr, 0, -1, 0,
         "CRASH   [engine      ] crash: exception 0x80000003 (breakpoint) at 0x1; the game stops\n"},
        {"unknown code", 0x42u, 0x1, nullptr, 0, -1, 0,
         "CRASH   [engine      ] crash: exception 0x00000042 (exception) at 0x1; the game stops\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        char buffer[384];
        const std::size_t len = format_exception_crash_line(buffer, sizeof buffer, "engine", c.code, c.address,
                                                            c.module, c.offset, c.access, c.accessed);
        EXPECT_EQ(std::string(buffer, len), c.line);
    }
}

TEST(CrashLine, Names) {
    EXPECT_STREQ(crash_signal_name(SIGSEGV), "SIGSEGV");
    EXPECT_STREQ(crash_signal_name(SIGTERM), "signal");
    EXPECT_STREQ(crash_exception_name(0xC00000FDu), "stack overflow");
    EXPECT_STREQ(crash_exception_name(0xE06D7363u), "C++ exception");
    EXPECT_STREQ(crash_exception_name(0xC0000374u), "heap corruption");
    EXPECT_STREQ(crash_exception_name(0u), "exception");
}

// Faults for real: the handler writes its line to the log descriptor and to stderr, then the
// process still dies of the signal.
__attribute__((no_sanitize("null"))) void crash_with_log(int fd, const char* category) {
    install_crash_handlers(-1, "first");
    install_crash_handlers(fd, category);
    volatile int* volatile target = nullptr;
    *target = 1;
}

TEST(CrashHandlerDeathTest, SegfaultLineReachesStderrAndLogThenDies) {
    test::TempHome home;
    const std::string path = home.tmp() + "crash.log";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EXIT(crash_with_log(fd, "engine"), testing::KilledBySignal(SIGSEGV),
                R"(CRASH   \[engine      \] crash: signal 11 \(SIGSEGV\), fault address 0x0, pc 0x[0-9A-F]+ )"
                R"(\(program loaded at 0x[0-9A-F]+\); the game stops)");
    close(fd);
    const std::string logged = test::read_file(path);
    EXPECT_EQ(logged.rfind("CRASH   [engine      ] crash: signal 11 (SIGSEGV), fault address 0x0, pc 0x", 0), 0u)
        << logged;
    EXPECT_EQ(logged.find('\n'), logged.size() - 1);
}

TEST(CrashHandlerDeathTest, CategoryCutTo15AndAbortHasNoFaultAddress) {
    test::TempHome home;
    EXPECT_EXIT(
        {
            install_crash_handlers(-1, "sixteen_chars_xy");
            abort();
        },
        testing::KilledBySignal(SIGABRT),
        R"(CRASH   \[sixteen_chars_x\] crash: signal 6 \(SIGABRT\)(, pc 0x[0-9A-F]+.*)?; the game stops)");
    EXPECT_EXIT(
        {
            install_crash_handlers(-1, "fifteen_chars_x");
            raise(SIGBUS);
        },
        testing::KilledBySignal(SIGBUS), R"(\[fifteen_chars_x\] crash: signal 7 \(SIGBUS\), pc)");
}

}  // namespace
}  // namespace voidhaul::platform
