#include "game/fitting/alias_positions.h"

#include <algorithm>

#include "platform/os/stand_in_journal.h"

namespace voidhaul::game {

std::uint8_t alias_position_for(const HullProfile& profile, std::uint8_t position, bool launcher) {
    if (!profile.mod_hull || profile.player_hulls_mark) return position;
    const HullProfile* alias = hull_profile(profile.hull_class);
    if (!alias) return position;
    const auto& forward = launcher ? alias->launcher_hardpoints : alias->gun_hardpoints;
    if (std::find(forward.begin(), forward.end(), position) != forward.end()) return position;
    stand_ins::note("game::alias_position_for mapping");
    return position;
}

}  // namespace voidhaul::game
