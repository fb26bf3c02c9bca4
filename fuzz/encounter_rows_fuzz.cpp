// Squad writer over arbitrary PROG bytes: input byte 0 is the section's first byte (0 taken as
// 0xA3), byte 1 the nav tag, byte 2 the row count (mod 10), byte 3 bit 0 the first-table flag,
// bytes 4-7 the number of stock squads (mod 20) and their tags; the rest is the program. The
// section found or added must be exactly those four bytes, earlier sections must keep their
// places, and every squad written must name a section of the form A3 <tag> 00 00.
#include "formats/missions/mission.h"
#include "game/universe/encounter_squad_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using voidhaul::mission::prog_section_starts;

bool section_is(const std::vector<std::uint8_t>& prog, std::int32_t number, std::uint8_t first, std::uint8_t second) {
    const std::vector<std::size_t> starts = prog_section_starts(prog);
    if (number < 0 || static_cast<std::size_t>(number) >= starts.size()) return false;
    const auto n = static_cast<std::size_t>(number);
    const std::size_t end = n + 1 < starts.size() ? starts[n + 1] : prog.size();
    if (end - starts[n] != 4) return false;
    const std::uint8_t* p = prog.data() + starts[n];
    return p[0] == first && p[1] == second && p[2] == 0 && p[3] == 0;
}

// Sections of `before` keep their starts in `after`, and `before` is a prefix of it.
bool kept(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
    if (after.size() < before.size() || !std::equal(before.begin(), before.end(), after.begin())) return false;
    const std::vector<std::size_t> old_starts = prog_section_starts(before);
    const std::vector<std::size_t> new_starts = prog_section_starts(after);
    return new_starts.size() >= old_starts.size() && std::equal(old_starts.begin(), old_starts.end(), new_starts.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    const std::uint8_t first = data[0] != 0 ? data[0] : 0xA3;
    const std::uint8_t tag = data[1];
    const std::size_t rows = data[2] % 10;
    const bool first_table = (data[3] & 1) != 0;
    const std::vector<std::uint8_t> prog(data + 8, data + size);

    std::vector<std::uint8_t> shared = prog;
    const std::int32_t number = voidhaul::game::shared_prog_section(shared, first, tag);
    if (!section_is(shared, number, first, tag) || !kept(prog, shared)) __builtin_trap();
    const std::vector<std::uint8_t> once = shared;
    const std::int32_t again = voidhaul::game::shared_prog_section(shared, first, tag);
    if (shared != once || !section_is(shared, again, first, tag) || again > number) __builtin_trap();

    voidhaul::sectors::System system;
    system.prog = prog;
    system.cast = {"PLAYER"};
    system.scenes.resize(1);
    for (std::size_t i = 0; i < data[4] % 20u; ++i) {
        voidhaul::sectors::WandRecord stock;
        stock.id = static_cast<std::uint16_t>(data[5] + i);
        stock.sphere = (data[6] & 1) != 0 ? tag : static_cast<std::uint8_t>(data[7] + i);
        stock.group = static_cast<std::uint16_t>(i % 3);
        system.wanders.push_back(stock);
    }
    voidhaul::universe::ModEncounterTable table;
    for (std::size_t i = 0; i < rows; ++i) {
        voidhaul::universe::ModEncounterShip row;
        row.count = static_cast<std::int32_t>(i + 1);
        row.bucket = static_cast<std::int32_t>(10 * (i + 1));
        row.ship = "SHIP";
        row.pilot = "PILOT";
        table.rows.push_back(row);
    }
    const std::size_t stock_count = system.wanders.size();
    const std::uint64_t written = voidhaul::game::write_encounter_rows(system, 7, tag, 0, table, first_table);
    if (written != rows || system.wanders.size() != stock_count + rows) __builtin_trap();
    if (system.scenes[0].members.size() != rows || system.cast.size() != 1 + rows) __builtin_trap();
    if (!kept(prog, system.prog)) __builtin_trap();
    // A squad names its section in 16 signed bits: past 32767 sections no number can be right.
    const bool numbered = prog_section_starts(system.prog).size() <= 32768;
    for (std::size_t i = stock_count; i < system.wanders.size(); ++i) {
        const auto& w = system.wanders[i];
        if (w.sphere != tag || (numbered && !section_is(system.prog, w.prog_sections[3], 0xA3, tag))) __builtin_trap();
        if (system.scenes[0].members[i - stock_count] != w.id || system.cast[w.cast_index] != "PILOT") __builtin_trap();
    }
    return 0;
}
