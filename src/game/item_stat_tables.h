#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ship_launchers.h"

// The item stat tables of the items mods in effect, as far as the client's frame reads them:
// the general cargo-expansion percent and jump-drive tank, their per-hull values (keyed by
// hull layer key) and the launcher rules.
namespace voidhaul::game {

struct ItemStatTables {
    std::optional<std::uint16_t> default_cargo_expansion_percent;
    std::optional<std::int32_t> default_jump_drive_tank;
    LauncherRules launcher_rules;
    std::vector<std::pair<std::string, std::uint16_t>> hull_cargo_expansion_percents;
    std::vector<std::pair<std::string, std::int32_t>> hull_jump_drive_tanks;
};

// The hulls whose value differs from the general one.
inline std::vector<std::pair<std::string, std::uint16_t>> hull_cargo_expansion_percents(const ItemStatTables& tables) {
    return tables.hull_cargo_expansion_percents;
}
inline std::vector<std::pair<std::string, std::int32_t>> hull_jump_drive_tanks(const ItemStatTables& tables) {
    return tables.hull_jump_drive_tanks;
}

}  // namespace voidhaul::game
