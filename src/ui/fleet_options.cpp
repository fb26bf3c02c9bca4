#include "ui/fleet_options.h"

#include "input/game_settings.h"
#include "input/graphics_settings.h"

namespace voidhaul::ui {

bool hired_wingmen_enabled() { return g_iExperienceMode != 0 && g_bAllowMultipleShips && g_iAllowHiredWingmen == 1; }

bool fleet_selector_allowed() { return g_iExperienceMode != 0 && g_bAllowMultipleShips; }

}  // namespace voidhaul::ui
