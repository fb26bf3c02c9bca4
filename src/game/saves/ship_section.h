#pragma once

#include "formats/saves/savegame_ship_state.h"

#include <cstdint>
#include <optional>
#include <span>

// The flown ship as the ship record of a stock save. While the flown ship is the one the save
// template holds, every part of the record whose source in the loadout is unchanged keeps
// the template's values, so what the loadout does not model survives a save.
namespace voidhaul::game {

struct PlayerSession;

// Nothing when the template reads as a save but its ship record does not. A template that
// does not read as a save gives a record built from the loadout alone (with the template's
// control and cargo info bytes when its ship record reads).
std::optional<savegame::ShipState> ship_state_for_save(const PlayerSession& session,
                                                       std::span<const std::uint8_t> template_bytes);

// What loading the bytes as a save gives; nothing when they do not read as one.
std::optional<PlayerSession> template_view(std::span<const std::uint8_t> save_bytes);

// Rounded half away from zero, clamped to 0..65535; NaN gives 0.
std::uint16_t rounded_word(float value);

}  // namespace voidhaul::game
