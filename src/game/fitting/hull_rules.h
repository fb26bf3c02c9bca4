#pragma once

#include "formats/saves/savegame_entry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The hold, cargo expansion and jump-drive tank a ship has under the hull profile that rules
// it, the items mods' values in effect and a fitted new item.
namespace voidhaul::game {

struct ShipLoadout;

inline constexpr std::uint16_t kStockCargoExpansionPercent = 150;
inline constexpr std::int32_t kStockJumpDriveTank = 6;

// capacity × percent / 100 rounded down, in 32 bits; 65535 once the product passes 6553599.
std::uint16_t scale_hold(std::uint16_t capacity, std::uint16_t percent);

// The stock hull of the class; 0 for none.
std::uint16_t hull_cargo_limit_at(savegame::HullClass hull_class, bool with_expansion, std::uint16_t percent);
std::uint16_t ship_hull_cargo_limit_in_effect(const ShipLoadout& loadout, bool with_expansion);
// A recorded hold above the own hull's (not 0) counts as a cargo expansion.
bool ship_has_cargo_expansion(const ShipLoadout& loadout);
// Empty without a recorded hold. The stock save keeps the stock hold; this is how another
// percent or an override's capacity reaches the game.
std::optional<std::uint16_t> ship_cargo_limit(const ShipLoadout& loadout);
// A fitted new cargo expansion decides (clamped to 100..1000; 150 without a percent);
// else the per-hull value in effect, else the general one. Allocates nothing.
std::uint16_t ship_cargo_expansion_percent_in_effect(const ShipLoadout& loadout);
// The same for the jumps of a full tank: clamp 1..60, 6 for an item without jumps.
std::int32_t ship_jump_drive_tank(const ShipLoadout& loadout);

namespace detail {

// Process-wide values in effect, each created on first use (thread-safe) and read and
// written only on the thread that owns the game state. The client rewrites them when it
// loads the mod layers and at the start of every frame; the dedicated server never does, so
// it runs with 150 and 6. Per-hull entries are keyed by hull layer key.
std::uint16_t& cargo_expansion_percent_storage();
std::vector<std::pair<std::string, std::uint16_t>>& hull_cargo_expansion_percents_storage();
std::int32_t& jump_drive_tank_storage();
std::vector<std::pair<std::string, std::int32_t>>& hull_jump_drive_tanks_storage();

}  // namespace detail

}  // namespace voidhaul::game
