#include "game/fitting/hull_profile.h"
#include "mods/hud_style_file.h"
#include "mods/ship_cockpit_layout.h"
#include "screens/hud/layout.h"
#include "screens/cockpit/mod_hull.h"

namespace voidhaul::screens {

GenericHudStyles registered_generic_hud_styles(const std::string& root, std::vector<std::string>& warnings) {
    GenericHudStyles styles;
    std::string warning;
    styles.user_style = hud_style::load_user_hud_style(root, warning);
    if (!warning.empty()) warnings.push_back(std::move(warning));
    for (const game::HullProfile* profile : registered_mod_hull_profiles()) {
        if (!profile->mod_hull || !profile->mod_hull->cockpit || !profile->mod_hull->cockpit->hud_style) continue;
        styles.hull_styles.push_back({profile->type_key, profile->cockpit_slot, *profile->mod_hull->cockpit->hud_style});
    }
    return styles;
}

}  // namespace voidhaul::screens
