#include "game/mod_records/mod_hull.h"

#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/session/ship_loadout.h"

namespace voidhaul::game {

void set_ship_hull(ShipLoadout& loadout, const HullProfile& profile, bool cargo_expansion) {
    const HullProfile* p = &profile;
    const auto& profiles = detail::hull_profile_registry().profiles;
    if (profile.player_hulls_mark && profile.stock_slot < 4 && profile.stock_slot < profiles.size()) {
        p = &profiles[profile.stock_slot];
    }
    loadout.hull = p->hull_class;
    loadout.mod_hull_key = p->mod_hull && !p->player_hulls_mark && p->key ? p->key : "";
    loadout.cargo_capacity =
        cargo_expansion ? scale_hold(p->cargo_capacity, kStockCargoExpansionPercent) : p->cargo_capacity;
}

}  // namespace voidhaul::game
