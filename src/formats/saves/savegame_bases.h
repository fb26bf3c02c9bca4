#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The stock bases by base code (0 to 59): name, star system, quadrant, base type and music.
// In the expansion, codes 59 and 60 both name its temple base.
namespace voidhaul::savegame {

inline constexpr int kStockBaseCount = 60;

bool is_ilvenna_base_code(std::uint8_t code, bool expansion);

// Names: the archive's names when installed for that game (set_archive_base_names), else the
// built-in ones. Null for codes without a base.
const char* base_name(std::uint8_t code, bool expansion);
const char* system_name_for_base(std::uint8_t code, bool expansion);
const char* quadrant_name_for_base(std::uint8_t code, bool expansion);

// The built-in names alone, whatever the archive holds.
const char* builtin_base_name(std::uint8_t code, bool expansion);
const char* builtin_system_name_for_base(std::uint8_t code, bool expansion);

// 1 pleasure planet, 2 refinery, 3 mining base, 4 agricultural planet, 5 pirate base, 6 special
// base with its own music; 0 none.
std::uint8_t base_type(std::uint8_t code, bool expansion);
// The translated name of types 1 to 5, looked up once; an empty text for other types.
const std::string& base_type_descriptor(int base_type);
int basetune_track_for_base(std::uint8_t code, bool expansion);

// The proper names the user's archive holds, indexed by base code (in the expansion index 59
// also serves code 60). An empty entry, or a code past the list, keeps the built-in name; the
// names apply only to lookups for the game they were read from. Set at start-up, before other
// threads look names up; an empty list removes them.
void set_archive_base_names(std::vector<std::string> names, bool expansion);
void set_archive_system_names(std::vector<std::string> names_by_base_code, bool expansion);

}  // namespace voidhaul::savegame
