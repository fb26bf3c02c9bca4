#pragma once

#include <cstdint>
#include <span>
#include <string>

// What is wrong with a stock save file, in one English sentence for the save list; checked in
// a fixed order (the file as a whole, the chunk table, the chunk layout, each carried mission,
// the pilot, route and ship records, then the values the save readers need), stopping at the
// first fault. Sound files give an empty text.
namespace voidhaul::savegame {

std::string save_damage(std::span<const std::uint8_t> bytes);

}  // namespace voidhaul::savegame
