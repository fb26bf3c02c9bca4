#pragma once

#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "formats/archive/tre.h"
#include "game/universe/universe_mod_context.h"

// What the stock game can fly, as the encounter tables of universe mods are checked against.
namespace voidhaul::game {

// One KnownShip per (ship type, class) pair the systems' WAND records fly, upper-cased, in
// order of first appearance.
std::vector<universe::KnownShip> known_encounter_ships(const std::vector<sectors::System>& systems);

// The pilot template files lying directly in an AIDS folder of the archive (anywhere in the
// path), upper-cased, without ".IFF", each once in directory order.
std::vector<std::string> known_pilot_templates(const std::vector<tre::Entry>& entries);

}  // namespace voidhaul::game
