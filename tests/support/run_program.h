#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs outside programs from tests (ffprobe, ffmpeg) without a shell: arguments go to the
// program as they are.
namespace voidhaul::test {

struct ProgramRun {
    bool started = false;
    int exit_code = -1;  // -1 when it did not exit normally
    std::string out;     // standard output, bytes as written
    std::string err;     // standard error
};

// The program's path found along PATH, or nothing.
std::optional<std::string> find_program(const std::string& name);
// Runs argv[0] (a path) with the arguments and waits for it.
ProgramRun run_program(const std::vector<std::string>& argv);

}  // namespace voidhaul::test
