#pragma once

#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_write.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The session written as a stock save: its save template (the last save loaded or written,
// or a new-game template) patched with the fields that differ from what the template holds.
// What the session does not model passes through. `expansion` is set when the game runs as
// Vowfire, whose temple base Ilvenna is stored as 59 in the pilot status block and as 60 in
// the flag block.
namespace voidhaul::game {

struct PlayerSession;

// Nothing without a template, when the template's ship record does not read, or when the
// template does not take the fields (no stock layout, a patched form missing, a result past
// what the 16-bit chunk table can hold). Side missions are named beforehand
// (assign_side_mission_save_names).
std::optional<std::vector<std::uint8_t>> build_session_save(const PlayerSession& session, bool expansion);

// Every field that differs from the template, and those written always: the status base
// code, the missions to date, the carried missions, standings and kills, the ship record and
// (when not empty) the mission flags.
savegame::SaveWriteFields save_fields_from_session(const PlayerSession& session, bool expansion);

// The written bytes become the template, with the scanner marker (pilot status byte 8) set
// to 3 when the flown ship has a scanner, else 0.
void adopt_written_save(PlayerSession& session, std::span<const std::uint8_t> written);

// A new pilot's template; the story route left is read from it.
void seed_new_pilot_from_template(PlayerSession& session, std::span<const std::uint8_t> template_bytes);

// The save hull word of the stock hull of the class; nothing for class 0.
std::optional<std::uint16_t> hull_code(savegame::HullClass hull_class);

}  // namespace voidhaul::game
