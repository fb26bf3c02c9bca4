#include "app/frame/present_outcomes.h"

#include "app/frame/services.h"
#include "platform/logging/client_log.h"
#include "render/gpu/gpu.h"

namespace voidhaul::app {

namespace {
constexpr std::uint64_t kTotalsPeriodNs = 10'000'000'000ull;
}

PresentOutcomeTally& present_outcome_tally() {
    static PresentOutcomeTally tally;
    return tally;
}

void record_present_outcome(render::PresentOutcome outcome, std::uint64_t t0_ns) {
    PresentOutcomeTally& t = present_outcome_tally();
    const auto index = static_cast<std::size_t>(outcome);
    if (index >= t.counts.size()) return;
    ++t.counts[index];
    if (outcome == render::PresentOutcome::Acquired) return;
    ++present_counts().skipped;
    ++t.failures_since_totals;
    if (!t.first_logged[index]) {
        t.first_logged[index] = true;
        const bool hidden = outcome == render::PresentOutcome::NoImageHidden;
        screens::log_message(hidden ? screens::Info : screens::Warning, "render", "frame skipped: %s (%s)",
                             render::present_outcome_label(outcome), hidden ? "waiting for the window" : gpu::last_error());
    }
    if (t.last_totals_ns == 0) t.last_totals_ns = t0_ns;
    if (t0_ns > t.last_totals_ns && t0_ns - t.last_totals_ns >= kTotalsPeriodNs) {
        screens::log_message(screens::Info, "render",
                             "frames skipped in the last %.0f s: %llu (no command buffer %llu, acquire failed %llu, "
                             "no image %llu, minimised or hidden %llu)",
                             static_cast<double>(t0_ns - t.last_totals_ns) / 1e9,
                             static_cast<unsigned long long>(t.failures_since_totals),
                             static_cast<unsigned long long>(t.counts[1]), static_cast<unsigned long long>(t.counts[2]),
                             static_cast<unsigned long long>(t.counts[3]), static_cast<unsigned long long>(t.counts[4]));
        t.last_totals_ns = t0_ns;
        t.failures_since_totals = 0;
    }
}

}  // namespace voidhaul::app
