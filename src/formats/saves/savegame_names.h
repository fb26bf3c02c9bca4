#pragma once

#include "formats/saves/savegame_bases.h"
#include "formats/saves/savegame_cargo.h"

#include <cstdint>
#include <string>

// The names of bases and commodities as the save files number them: one table each, kept with
// the base and cargo tables (savegame_bases.h, savegame_cargo.h). A translated edition's own
// names come from its archive (formats/texts/archive_text.h) and take precedence on screen.
namespace voidhaul::savegame {

// Registers (or replaces) the name of a mod commodity type in the mod commodity registry; ids
// outside 50-177 are ignored. Pointers and names handed out earlier become invalid.
void register_mod_cargo_type(std::uint8_t id, std::string name);

// Empties the mod commodity registry.
void clear_mod_cargo_types();

}  // namespace voidhaul::savegame
