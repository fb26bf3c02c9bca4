#pragma once

#include "game/new_game/init_mod_records.h"
#include "util/json.h"

#include <cstdint>
#include <string>
#include <vector>

// An init ship fitted onto a session, the checks of a fitted session against its hull and the
// dealer's rules, and the dealer fit of a ships-mod hull read through both.
namespace voidhaul::game {
struct HullProfile;
struct LauncherRules;
struct PlayerSession;
}  // namespace voidhaul::game

namespace voidhaul::game::init_mods {

// Fits the ship onto the session's flown ship; what the ship leaves unset stays as it is.
// `mod_guns_on`: weapons-mod guns and launchers are in effect. Notes (a weapons-mod gun that
// is not loaded) begin with their field path below `path`. Returns what the launcher sync
// returns.
bool apply_init_ship(PlayerSession& session, const InitShip& ship, bool mod_guns_on, const std::string& path,
                     std::vector<std::string>& notes);

// Checks the session, which already carries the fitted ship, against `profile` (null: the
// answers for no hull) and `rules` (null: none). Hard rule failures end it with the error;
// what the dealer would not sell becomes a note.
bool check_pilot(const PlayerSession& session, const InitShip& ship, const InitModContext& ctx,
                 const HullProfile* profile, const std::string& path, const LauncherRules* rules,
                 std::vector<std::string>& notes, std::string& error);

// Reads the dealer fit of a ships-mod hull, fits it onto an empty session of the hull and
// checks it. On success `ship` receives the fit; on failure it is left as it was.
bool parse_hull_fit(const json::Value& value, const std::string& path, const InitModContext& ctx,
                    const HullProfile& profile, InitShip& ship, std::vector<std::string>& notes, std::string& error);

// "2, 3"; "none" for an empty list.
std::string list_text(const std::vector<std::uint8_t>& values);

}  // namespace voidhaul::game::init_mods
