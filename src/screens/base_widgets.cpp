#include "screens/base_widgets.h"

namespace voidhaul::screens {

bool guild_board_activate_anim_playing(const GuildBoardWidgetState& state, std::uint64_t now_ns) {
    constexpr std::uint64_t kActivateAnimNs = 415'000'000;
    return state.activated_ns != 0 && now_ns >= state.activated_ns && now_ns - state.activated_ns < kActivateAnimNs;
}

}  // namespace voidhaul::screens
