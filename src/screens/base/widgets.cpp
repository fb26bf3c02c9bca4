#include "screens/base/widgets.h"

namespace voidhaul::screens {

namespace {
constexpr std::uint64_t kMonitorStepNs = 83'000'000;
constexpr std::uint64_t kMonitorLastStepNs = 331'999'999;
}  // namespace

bool guild_board_activate_anim_playing(const GuildBoardWidgetState& state, std::uint64_t now_ns) {
    constexpr std::uint64_t kActivateAnimNs = 415'000'000;
    return state.activated_ns != 0 && now_ns >= state.activated_ns && now_ns - state.activated_ns < kActivateAnimNs;
}

std::int32_t guild_board_monitor_frame(const GuildBoardWidgetState& state, std::uint64_t now_ns) {
    // Unsigned elapsed times: a stamp after `now` counts as long past.
    if (state.exit_ns != 0) {
        const std::uint64_t elapsed = now_ns - state.exit_ns;
        if (elapsed > kMonitorLastStepNs) return 0;
        return 4 - static_cast<std::int32_t>(elapsed / kMonitorStepNs);
    }
    if (state.activated_ns != 0) {
        const std::uint64_t elapsed = now_ns - state.activated_ns;
        if (elapsed > kMonitorLastStepNs) return 4;
        return static_cast<std::int32_t>(elapsed / kMonitorStepNs);
    }
    return 0;
}

bool mission_terminal_prev_enabled(const MissionTerminalState& state) { return state.activated && state.has_previous; }
bool mission_terminal_next_enabled(const MissionTerminalState& state) { return state.activated && state.has_next; }
bool mission_terminal_accept_enabled(const MissionTerminalState& state) {
    return state.activated && state.acceptable && state.phase == 2;
}

}  // namespace voidhaul::screens
