#include "game/universe/encounter_squad_writer.h"

#include <algorithm>

#include "formats/missions/mission.h"

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kSquadProgram = 0xA3;

}  // namespace

// Sections end with a word whose first byte is 0; only complete sections are numbered, so a
// candidate is a section of exactly four bytes. The last numbered section runs to the end of
// the bytes: with an open section behind it, it is longer than four and never matches.
std::int32_t shared_prog_section(std::vector<std::uint8_t>& prog, std::uint8_t first, std::uint8_t second) {
    const std::vector<std::size_t> starts = mission::prog_section_starts(prog);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : prog.size();
        if (end - starts[i] != 4) continue;
        const std::uint8_t* p = prog.data() + starts[i];
        if (p[0] == first && p[1] == second && p[2] == 0 && p[3] == 0) return static_cast<std::int32_t>(i);
    }
    const bool ends_closed = prog.size() % 2 == 0 && (prog.empty() || prog[prog.size() - 2] == 0);
    if (!ends_closed) {
        if (prog.size() % 2 != 0) prog.push_back(0);
        prog.push_back(0);
        prog.push_back(0);
    }
    const auto number = static_cast<std::int32_t>(mission::prog_section_starts(prog).size());
    prog.insert(prog.end(), {first, second, 0, 0});
    return number;
}

std::uint64_t write_encounter_rows(sectors::System& system, std::uint8_t system_byte, std::uint8_t nav_tag,
                                   std::size_t scene_index, const universe::ModEncounterTable& table,
                                   bool first_table) {
    const std::int32_t section = shared_prog_section(system.prog, kSquadProgram, nav_tag);

    std::uint32_t first_free = 1;
    for (const sectors::WandRecord& w : system.wanders) first_free = std::max<std::uint32_t>(first_free, w.id + 1u);
    for (const sectors::ScenRecord& scene : system.scenes) {
        for (const std::uint16_t member : scene.members) first_free = std::max<std::uint32_t>(first_free, member + 1u);
    }

    std::uint64_t at_tag = 0;
    std::uint32_t roll_table = first_table ? 1 : 0;
    for (const sectors::WandRecord& w : system.wanders) {
        if (w.sphere != nav_tag) continue;
        ++at_tag;
        roll_table = std::max<std::uint32_t>(roll_table, w.group + 1u);
    }
    if (table.rows.empty()) return 0;

    for (std::size_t k = 0; k < table.rows.size(); ++k) {
        const universe::ModEncounterShip& row = table.rows[k];
        const auto& ring = kEncounterRingOffsets[(at_tag + k) % kEncounterRingOffsets.size()];
        sectors::WandRecord squad;
        squad.threshold = static_cast<std::uint8_t>(row.bucket & 0xFF);
        squad.id = static_cast<std::uint16_t>(first_free + k);
        squad.variant = row.ship;
        squad.ship_class = row.ship_class;
        squad.cast_index = static_cast<std::uint16_t>(system.cast.size());
        system.cast.push_back(row.pilot);
        squad.sphere = nav_tag;
        squad.system = system_byte;
        squad.x = ring[0];
        squad.y = ring[1];
        squad.z = ring[2];
        squad.formation = static_cast<std::uint8_t>(row.count & 0xFF);
        squad.prog_sections = {-1, -1, -1, static_cast<std::int16_t>(section)};
        squad.group = static_cast<std::uint16_t>(roll_table);
        squad.skip = 0;
        squad.ship_flag = row.strike_player ? 1 : 0;
        squad.comm_text = row.faction_key;
        squad.comm_extra = row.faction_name;
        system.scenes[scene_index].members.push_back(squad.id);
        system.wanders.push_back(std::move(squad));
    }
    return table.rows.size();
}

}  // namespace voidhaul::game
