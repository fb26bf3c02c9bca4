#include "platform/logging/crash_handler.h"

#include <link.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

namespace voidhaul::platform {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr std::size_t kAltStackBytes = 65536;
constexpr std::size_t kCrashLineBytes = 384;

// Read by the handler without locks; plain static storage so nothing is allocated.
char g_category[16] = "engine";
volatile int g_log_fd = -1;
std::uint64_t g_program_base = 0;
struct sigaction g_previous[kSignalCount];
bool g_signals_installed = false;
alignas(16) unsigned char g_alt_stack[kAltStackBytes];

// Appends while pos + 2 < capacity, so a line feed and a NUL always fit.
class LineBuffer {
public:
    LineBuffer(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(buffer ? capacity : 0) {}

    void text(const char* s) {
        if (!s) return;
        while (*s) put(*s++);
    }
    void decimal(long long v) {
        unsigned long long u = static_cast<unsigned long long>(v);
        if (v < 0) {
            put('-');
            u = 0 - u;
        }
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u != 0);
        while (n > 0) put(digits[--n]);
    }
    void hex(std::uint64_t v, int min_digits = 1) {
        static const char kDigits[] = "0123456789ABCDEF";
        char digits[20];
        int n = 0;
        do {
            digits[n++] = kDigits[v & 0xF];
            v >>= 4;
        } while (v != 0 && n < 20);
        while (n < min_digits && n < 20) digits[n++] = '0';
        while (n > 0) put(digits[--n]);
    }
    void padded(const char* s, std::size_t width) {
        std::size_t len = 0;
        if (s) {
            while (s[len]) ++len;
            text(s);
        }
        for (; len < width; ++len) put(' ');
    }
    std::size_t finish() {
        if (capacity_ == 0) return 0;
        if (capacity_ == 1) {
            buffer_[0] = '\0';
            return 0;
        }
        buffer_[pos_++] = '\n';
        buffer_[pos_] = '\0';
        return pos_;
    }

private:
    void put(char c) {
        if (pos_ + 2 < capacity_) buffer_[pos_++] = c;
    }
    char* buffer_;
    std::size_t capacity_;
    std::size_t pos_ = 0;
};

void line_head(LineBuffer& out, const char* category) {
    out.text("CRASH   [");
    out.padded(category, 12);
    out.text("] crash: ");
}

void write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::uint64_t context_pc(void* context) {
    if (!context) return 0;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<std::uint64_t>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return static_cast<std::uint64_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

void crash_signal_handler(int signal, siginfo_t* info, void* context) {
    std::uint64_t fault = kNoFaultAddress;
    if (info && info->si_code > 0) fault = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const std::uint64_t pc = context_pc(context);

    char line[kCrashLineBytes];
    const std::size_t len =
        format_signal_crash_line(line, sizeof line, g_category, signal, fault, pc, g_program_base);
    const int log_fd = g_log_fd;
    if (log_fd >= 0) write_all(log_fd, line, len);
    write_all(STDERR_FILENO, line, len);

    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == signal) {
            sigaction(signal, &g_previous[i], nullptr);
            break;
        }
    }
    raise(signal);
}

int first_object(dl_phdr_info* info, size_t, void* data) {
    *static_cast<std::uint64_t*>(data) = static_cast<std::uint64_t>(info->dlpi_addr);
    return 1;  // the first object reported is the program itself
}

std::uint64_t find_program_base() {
    std::uint64_t base = 0;
    dl_iterate_phdr(&first_object, &base);
    return base;
}

}  // namespace

void install_crash_handlers(int log_fd, const char* category) {
    std::size_t n = 0;
    if (category) {
        for (; n < sizeof g_category - 1 && category[n]; ++n) g_category[n] = category[n];
    }
    g_category[n] = '\0';
    g_log_fd = log_fd;
    g_program_base = find_program_base();

    if (g_signals_installed) return;
    stack_t stack{};
    stack.ss_sp = g_alt_stack;
    stack.ss_size = sizeof g_alt_stack;
    stack.ss_flags = 0;
    sigaltstack(&stack, nullptr);
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action {};
        action.sa_sigaction = &crash_signal_handler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &g_previous[i]);
    }
    g_signals_installed = true;
}

const char* crash_signal_name(int signal) {
    switch (signal) {
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGSEGV: return "SIGSEGV";
    }
    return "signal";
}

const char* crash_exception_name(std::uint32_t code) {
    switch (code) {
        case 0xC0000005u: return "access violation";
        case 0xC0000006u: return "in-page error";
        case 0xC000001Du: return "illegal instruction";
        case 0xC000008Eu: return "floating-point division by zero";
        case 0xC0000094u: return "integer division by zero";
        case 0xC0000095u: return "integer overflow";
        case 0xC0000096u: return "privileged instruction";
        case 0xC00000FDu: return "stack overflow";
        case 0xC0000374u: return "heap corruption";
        case 0xC0000409u: return "stack buffer overrun";
        case 0xE06D7363u: return "C++ exception";
        case 0x80000003u: return "breakpoint";
    }
    return "exception";
}

std::size_t format_signal_crash_line(char* buffer, std::size_t capacity, const char* category, int signal,
                                     std::uint64_t fault_address, std::uint64_t pc,
                                     std::uint64_t program_base) {
    LineBuffer out(buffer, capacity);
    line_head(out, category);
    out.text("signal ");
    out.decimal(signal);
    out.text(" (");
    out.text(crash_signal_name(signal));
    out.text(")");
    if (signal != SIGABRT && fault_address != kNoFaultAddress) {
        out.text(", fault address 0x");
        out.hex(fault_address);
    }
    if (pc != 0) {
        out.text(", pc 0x");
        out.hex(pc);
        if (program_base != 0) {
            out.text(" (program loaded at 0x");
            out.hex(program_base);
            out.text(")");
        }
    }
    out.text("; the game stops");
    return out.finish();
}

std::size_t format_exception_crash_line(char* buffer, std::size_t capacity, const char* category,
                                        std::uint32_t code, std::uint64_t address, const char* module,
                                        std::uint64_t module_offset, int access_kind,
                                        std::uint64_t access_address) {
    LineBuffer out(buffer, capacity);
    line_head(out, category);
    out.text("exception 0x");
    out.hex(code, 8);
    out.text(" (");
    out.text(crash_exception_name(code));
    if (access_kind >= 0) {
        out.text(access_kind == 1 ? ", writing " : access_kind == 8 ? ", executing " : ", reading ");
        out.text("0x");
        out.hex(access_address);
    }
    out.text(") at 0x");
    out.hex(address);
    if (module && module[0]) {
        out.text(" (");
        out.text(module);
        out.text(" + 0x");
        out.hex(module_offset);
        out.text(")");
    }
    out.text("; the game stops");
    return out.finish();
}

}  // namespace voidhaul::platform
