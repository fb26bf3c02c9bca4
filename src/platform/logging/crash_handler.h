#pragma once

#include <cstddef>
#include <cstdint>

// One line to the session log and standard error when the process dies of a fatal signal,
// then the signal takes its normal course. The handler allocates nothing and calls only
// write, sigaction and raise.

namespace voidhaul::platform {

// Installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on the first call
// (with an alternate stack for the calling thread); every call sets the category (at most
// 15 characters kept; null or empty leaves it empty), the log descriptor (-1 for none) and
// the program's load address.
void install_crash_handlers(int log_fd, const char* category);

// "SIGILL", "SIGABRT", "SIGBUS", "SIGFPE", "SIGSEGV"; "signal" for any other number.
const char* crash_signal_name(int signal);

// The name of a Windows structured exception code; "exception" for an unknown code.
const char* crash_exception_name(std::uint32_t code);

// No fault address (a signal not raised by the kernel for a fault).
inline constexpr std::uint64_t kNoFaultAddress = ~std::uint64_t{0};

// "CRASH   [<category padded to 12>] crash: signal N (NAME), fault address 0x.., pc 0x..
// (program loaded at 0x..); the game stops\n". Appends only while position + 2 < capacity,
// then the line feed and a NUL; returns the length with the line feed, without the NUL
// (0 for a capacity below 2).
std::size_t format_signal_crash_line(char* buffer, std::size_t capacity, const char* category, int signal,
                                     std::uint64_t fault_address, std::uint64_t pc,
                                     std::uint64_t program_base);

// The same line for a Windows exception code: access kind 1 writing, 8 executing, other
// non-negative reading, negative none.
std::size_t format_exception_crash_line(char* buffer, std::size_t capacity, const char* category,
                                        std::uint32_t code, std::uint64_t address, const char* module,
                                        std::uint64_t module_offset, int access_kind,
                                        std::uint64_t access_address);

}  // namespace voidhaul::platform
