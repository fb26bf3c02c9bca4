#pragma once

// The console log output and its replaceable output function: the one place every
// finished log line passes. Stands in for SDL3's SDL_Log / SDL_GetLogOutputFunction /
// SDL_SetLogOutputFunction, so that the core library logs without SDL. A component that
// installs its own output function forwards to the one it found.

namespace voidhaul::platform {

using LogOutputFunction = void (*)(void* userdata, const char* line);

struct LogOutput {
    LogOutputFunction function = nullptr;
    void* userdata = nullptr;
};

// The console output: the line and a line feed on standard error.
void console_log_output(void* userdata, const char* line);

// The output function in effect (the console output until another is installed).
LogOutput get_log_output();
// A null function restores the console output.
void set_log_output(LogOutput output);

// Hands one finished line (no line end) to the output function in effect. Any thread.
void write_log_line(const char* line);

}  // namespace voidhaul::platform
