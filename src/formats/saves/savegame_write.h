#pragma once

#include "formats/missions/mission.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_entry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Building a stock save by patching a template: a whole save in the stock layout (the one the
// pilot was loaded from, or a new-game template). Only the fields set here are written; every
// other byte of the template, known or not, passes through. Chunk positions with m carried
// missions: 0 pilot status (u16 hull word, u8 docked base, u16 missions to date, u16 guild
// memberships, u8 drone ambush off, u8 kept), 1 plot mission (9-byte name, u8 flag), 2 u16
// mission count, 3+2i name (9 bytes), 4+2i FORM MSSN, 3+2m FORM PLAY (SCOR, KILL: 9 x i16),
// 4+2m story chunk (u8 base code at 8, u8 rumour at 11, 256 mission flags from 12), 5+2m FORM
// SSSS (SECT: 2 bytes a leg), 6+2m FORM REAL, 7+2m pilot name (18), 8+2m callsign (15).
namespace voidhaul::savegame {

// One carried mission as the save stores it.
struct SideMissionChunk {
    std::string name;                 // at most 8 characters are stored
    std::vector<std::uint8_t> blob;   // its FORM MSSN, stored as it is
    bool operator==(const SideMissionChunk&) const = default;
};

struct SaveWriteFields {
    std::string pilot_name;  // empty: unchanged; at most 17 characters are stored
    std::string callsign;    // empty: unchanged; at most 14 characters are stored
    std::optional<std::uint16_t> hull_word;
    std::optional<std::uint8_t> docked_base;
    std::optional<std::uint32_t> missions_to_date;  // the field holds the low 16 bits
    std::optional<std::uint8_t> drone_ambush_off;
    std::optional<std::uint16_t> guild_memberships;  // bit 0 and bit 8
    std::optional<PlotMission> plot_mission;
    std::optional<std::vector<SideMissionChunk>> carried_missions;
    std::optional<FactionValues> reputation;
    std::optional<FactionValues> kills;
    std::optional<std::uint8_t> story_base_code;
    std::optional<std::uint8_t> rumour_brushed_off;
    std::optional<std::vector<std::uint8_t>> mission_flags;  // at most 256 are stored
    std::optional<std::vector<mission::JumpInfo>> route_legs;
    std::optional<std::vector<std::uint8_t>> ship_record;  // a whole FORM REAL
    std::optional<std::uint32_t> credits;
    std::optional<std::vector<CargoEntry>> cargo;
    std::optional<std::uint8_t> navq;
};

// The new file, or nothing when the template or any field cannot be applied (no partial
// result): a template without the save layout, a record that does not parse as its form, a
// missing SCOR, KILL, FITE, CRGO, CRGI or DATA, a CRGI shorter than 4 bytes, an empty NAVQ, or
// a result too large for the chunk table.
std::optional<std::vector<std::uint8_t>> build_save_from_template(std::span<const std::uint8_t> template_bytes,
                                                                  const SaveWriteFields& fields);

}  // namespace voidhaul::savegame
