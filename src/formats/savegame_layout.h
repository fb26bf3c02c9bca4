#pragma once

#include "formats/iff.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The stock save file (.SAV, .PRS):
//   u32 file length; N table entries of u16 chunk offset + bytes 00 E0; then the N chunks.
//   N = 2n + 9 with n carried missions. Chunks: 0 pilot status (9 bytes), 1 plot mission (10),
//   2 u16 mission count, 3+2i mission name (9), 4+2i FORM MSSN, 2n+3 FORM PLAY (SCOR, KILL),
//   2n+4 flag block (268), 2n+5 FORM SSSS (SECT, ORIG), 2n+6 FORM REAL (one FORM FITE),
//   2n+7 pilot name (18), 2n+8 callsign (15).
namespace voidhaul::savegame {

// The table of a save without carried missions has this many entries.
inline constexpr std::size_t kMinChunkCount = 9;
// Bytes of zeros a bare ship record is put behind so the ship record scan finds it.
inline constexpr std::size_t kShipScanStart = 350;
inline constexpr std::size_t kTopFormScanStart = 40;

// The chunk start offsets, in table order, up to the first entry whose marker is not 0xE000.
std::vector<std::uint16_t> read_header_offset_table(std::span<const std::uint8_t> bytes);

// True when the table has the stock chunk count (more than 8 entries, odd), so its entries
// say where each chunk lies.
bool table_qualifies(const std::vector<std::uint16_t>& table);

// The FITE form of the ship record.
std::optional<iff::Chunk> find_fite_form(std::span<const std::uint8_t> bytes);
// The top-level FORM of a type (PLAY, SSSS).
std::optional<iff::Chunk> find_top_form(std::span<const std::uint8_t> bytes, const std::string& form_type);

// 350 zero bytes, then the record.
std::vector<std::uint8_t> pad_for_ship_state_scan(std::span<const std::uint8_t> record);

// A fixed-width text field: its bytes up to and including the last non-zero byte.
std::string read_save_text(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);

}  // namespace voidhaul::savegame
