#include "screens/combat/frame.h"
#include "screens/flight/update_steps.h"

namespace voidhaul::screens {

namespace {

constexpr float kMaxFrameSeconds = 0.25f;

}  // namespace

std::optional<float> flight_frame_time(FlightState& state, std::uint64_t now_ns, bool active) {
    const std::uint64_t previous = state.last_update_ns;
    state.last_update_ns = now_ns;
    state.sim_step_due = 0;
    if (!active || state.paused || previous == 0) return std::nullopt;
    // Unsigned: a clock that went back reads as a huge step and is capped like a hitch.
    const std::uint64_t elapsed = now_ns - previous;
    const double seconds = static_cast<double>(elapsed) / 1e9;
    const float dt = seconds > kMaxFrameSeconds ? kMaxFrameSeconds : static_cast<float>(seconds);
    if (dt <= 0.0f) return std::nullopt;
    return dt;
}

void flight_tick_sim_step(FlightState& state, float dt) {
    state.sim_step_accum += dt;
    if (state.sim_step_accum >= kAiTickSeconds) {
        state.sim_step_due = 1;
        state.sim_step_accum = 0.0f;
    }
}

}  // namespace voidhaul::screens
