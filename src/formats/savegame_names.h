#pragma once

#include <cstdint>
#include <string>

// The stock English names of bases and commodities as the save files number them, and the
// commodity types that mods register for the free ids. A translated edition's own names come
// from its archive (formats/archive_text.h) and take precedence on screen.
namespace voidhaul::savegame {

// A commodity type defined by a mod, registered under an id from kFirstModCargoId to
// kLastModCargoId.
struct ModCargoType {
    std::uint8_t id = 0;
    std::string name;
};

inline constexpr std::uint8_t kFirstModCargoId = 50;
inline constexpr std::uint8_t kLastModCargoId = 177;

// Codes 0-59: the base table; with `expansion`, codes 59 and 60 both name the expansion's own
// base. Null for every other code.
const char* base_name(std::uint8_t code, bool expansion);

// Manifest name, never null: 0-39 the table, 40-48 "Alien Artifact", 49 "Mission Cargo",
// 50-177 the registered mod type's name or "", 178-255 "".
const char* cargo_display_name(std::uint8_t id);

// Catalogue name, never null: 0-49 the base game's table, 50-177 the mod type's name or "",
// 178-255 "".
const char* cargo_catalog_name(std::uint8_t id);

// The mod cargo type registered under the id, or null (always null outside 50-177).
const ModCargoType* mod_cargo_type(std::uint8_t id);

// Registers (or replaces) a mod cargo type; ids outside 50-177 are ignored. Pointers and names
// handed out earlier for that id become invalid.
void register_mod_cargo_type(std::uint8_t id, std::string name);

// Forgets every registered mod cargo type.
void clear_mod_cargo_types();

}  // namespace voidhaul::savegame
