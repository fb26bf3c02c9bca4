#pragma once

#include <array>
#include <cstdint>

#include "render/present_outcome.h"

// The tally of the frames' acquire outcomes: the first failure of each kind is logged with the
// GPU layer's error text, and while failures go on their totals are logged every 10 seconds.
// Main thread.
namespace voidhaul::app {

struct PresentOutcomeTally {
    std::array<std::uint64_t, 5> counts{};  // by outcome
    std::array<bool, 5> first_logged{};
    std::uint64_t last_totals_ns = 0;
    std::uint64_t failures_since_totals = 0;
};

PresentOutcomeTally& present_outcome_tally();
// Counts the outcome; a skipped frame also counts in present_counts().skipped. t0_ns: when the
// attempt began.
void record_present_outcome(render::PresentOutcome outcome, std::uint64_t t0_ns);

}  // namespace voidhaul::app
