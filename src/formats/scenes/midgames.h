#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The midgame (cut-scene) manifest MIDGAMES\MIDGAMES.IFF, the playlists it names, and
// MIDGAMES\SHIP2CHR.IFF, the ship-to-character table of the discovery midgame.
namespace voidhaul::midgames {

struct Ship2ChrEntry {
    std::string name;
    std::int32_t number = 0;
    friend bool operator==(const Ship2ChrEntry&, const Ship2ChrEntry&) = default;
};

// The midgame names by number; empty as a whole when any entry's name cannot be found.
std::vector<std::string> parse_manifest(std::span<const std::uint8_t> bytes);
// The script names of a playlist PAK in table order. Errors of the PAK reader reach the caller.
std::vector<std::string> parse_playlist(std::span<const std::uint8_t> bytes);
std::vector<Ship2ChrEntry> parse_ship2chr(std::span<const std::uint8_t> bytes);

// True when the name is longer than 2 characters and ends in exactly "PAK" or "pak".
bool is_playlist_name(std::string_view name);
// The script file of a playlist entry: the name with ".iff" appended.
std::string playlist_script_file(std::string_view script);

}  // namespace voidhaul::midgames
