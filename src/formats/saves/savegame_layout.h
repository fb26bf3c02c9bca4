#pragma once

#include "formats/archive/iff.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// True when the bytes at `offset` begin the header of a FORM of `form_type` (four bytes).
bool form_header_at(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view form_type);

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

// The chunks in table order; nothing when the table is damaged (no entry, a first offset other
// than 4 + 4N, offsets going backwards or past the end). The size word is not looked at.
std::optional<std::vector<std::vector<std::uint8_t>>> split_save_chunks(std::span<const std::uint8_t> bytes);

// Size word, table and chunks. Nothing (and a warning) when a chunk would start at byte 65,536
// or later, which its 16-bit table entry cannot hold: such a file would not split again.
std::optional<std::vector<std::uint8_t>> join_save_chunks(const std::vector<std::vector<std::uint8_t>>& chunks);

// The number of carried missions when the list has the shape of a save: 9 + 2m chunks with
// chunk 0 of 9 bytes, 1 of 10, N-5 of 268, N-2 of 18 and N-1 of 15.
std::optional<std::size_t> save_chunk_layout(const std::vector<std::vector<std::uint8_t>>& chunks);

// The save a new pilot starts from: the nine leaves of a new-game PAK joined in PAK order.
std::optional<std::vector<std::uint8_t>> save_template_from_init_leaves(
    const std::vector<std::vector<std::uint8_t>>& leaves);

// A fixed-width text field: its bytes up to and including the last non-zero byte.
std::string read_save_text(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);

}  // namespace voidhaul::savegame
