#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The switches of the deterministic-run harness: a fixed frame length, the seed of the game's
// random sequence and the run's limits. Read only from the command line, never saved.
namespace voidhaul::app {

struct FrameHarnessOptions {
    std::uint64_t fixed_step_ns = 0;  // 0: real time
    std::optional<std::uint32_t> seed;
    std::string input_script;
    std::string frame_digest;
    std::string frame_digest_verbose;
    std::uint64_t max_frames = 0;  // 0: no limit
    std::uint64_t digest_selftest_perturb = 0;

    // Any switch accepted; refused ones leave no trace.
    bool any() const;
};

struct FrameHarnessParse {
    FrameHarnessOptions options;
    std::vector<std::string> errors;  // one per refused switch, in argument order
};

// Every harness switch of the list, in order (a later accepted value replaces an earlier one);
// other arguments are skipped without a word.
FrameHarnessParse parse_frame_harness_options(const std::vector<std::string>& arguments);

}  // namespace voidhaul::app
