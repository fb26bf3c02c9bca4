#pragma once

// Whether the fleet windows and hired wingmen are offered under the settings in effect.
namespace voidhaul::ui {

// Not under Classic rules, with AllowMultipleShips set and AllowHiredWingmen equal to 1.
bool hired_wingmen_enabled();
// The fleet selector may show: not under Classic rules, with AllowMultipleShips set.
bool fleet_selector_allowed();

}  // namespace voidhaul::ui
