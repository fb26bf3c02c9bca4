#pragma once

#include "game/new_game/init_mod_records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Which init mod a new game starts from, and its start applied to the freshly made pilot.
namespace voidhaul::game {
struct PlayerSession;
}

namespace voidhaul::game::init_mods {

struct InitModSelection {
    const LoadedInitMod* mod = nullptr;  // into the InitMods given
    std::string message;                 // why nothing applies; empty when there is nothing to say
};

struct InitApplyEnv {
    bool weapon_mods_on = false;  // weapons-mod guns and launchers are in effect
    bool open_universe = false;   // the universe additions are on
    // The base code of a universe base key; empty when it does not resolve. May be empty.
    std::function<std::optional<std::uint8_t>(const std::string&)> resolve_base;
};

// `wanted`: the "InitMod" setting, a folder name compared with the scanned names only.
InitModSelection select_init_mod(const InitMods& mods, const std::string& wanted);

// Applies every member the start sets; the pilot name and callsign are the registration's to
// offer. Returns the notes, each beginning with its field path inside the game section.
std::vector<std::string> apply_new_game_init(PlayerSession& session, const InitStart& start, const InitApplyEnv& env);

}  // namespace voidhaul::game::init_mods
