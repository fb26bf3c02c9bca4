#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The callsigns the game gives wingmen and NPC pilots: content/wingmen/callsigns.json (a JSON5
// array of strings) or the built-in ones.
namespace voidhaul::game {

// At most this many callsigns of at most 32 bytes each are kept from a file.
inline constexpr std::size_t kMaxPilotCallsigns = 4096;
inline constexpr std::size_t kMaxPilotCallsignBytes = 32;

// The callsigns of the text, or nothing with `error` set: not JSON5, not an array, an element
// that is not a non-empty string, too many or too long ones.
std::optional<std::vector<std::string>> parse_pilot_callsigns(std::string_view text, std::string& error);

// Reads the file into the process-wide list; false with `error` set, the built-in list kept.
bool load_pilot_callsigns(const std::string& path, std::string& error);
// The list in effect (the built-in one until a file was loaded).
const std::vector<std::string>& pilot_callsigns();

}  // namespace voidhaul::game
