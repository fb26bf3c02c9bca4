#include "formats/saves/savegame_entry.h"

#include "formats/archive/chunk_reader.h"
#include "formats/saves/savegame_layout.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <string.h>

namespace voidhaul::savegame {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kNameBytes = 18;
constexpr std::size_t kCallsignBytes = 15;
constexpr std::size_t kPlotNameBytes = 9;
constexpr std::size_t kMissionNameBytes = 8;

// Offset of the pilot status block: the end of the chunk table, not its entry 0.
std::uint64_t status_block(const std::vector<std::uint16_t>& table) { return 4 + 4 * std::uint64_t{table.size()}; }

// The flag block is chunk N - 5.
std::optional<std::uint64_t> flag_block(const std::vector<std::uint16_t>& table) {
    if (!table_qualifies(table)) return std::nullopt;
    return table[table.size() - 5];
}

// The PLAY form: chunk N - 6 when the table has the stock chunk count, else the form scan.
std::optional<iff::Chunk> play_form(Bytes d) {
    const auto table = read_header_offset_table(d);
    if (!table_qualifies(table)) return find_top_form(d, "PLAY");
    const std::uint64_t p = table[table.size() - 6];
    if (ByteCursor(d).range(p, 12).failed()) return std::nullopt;
    const iff::Chunk first = iff::iter_chunks(d, p, d.size()).front();
    if (!first.is_form || first.form_type != "PLAY") return std::nullopt;
    return first;
}

// SCOR and KILL are found by a byte scan of the form's data: tag, big-endian size (at least
// 18), nine i16.
std::optional<FactionValues> read_flat_i16x9(Bytes d, std::uint64_t o) {
    ByteCursor cur = ByteCursor(d).from(o);
    iff::ChunkHeader header;
    if (!iff::read_chunk_header(cur, header) || header.size <= 17) return std::nullopt;
    FactionValues values{};
    for (std::int16_t& v : values) v = cur.i16_le().value_or(0);
    if (cur.failed()) return std::nullopt;
    return values;
}

std::optional<FactionValues> play_values(Bytes d, const char* tag) {
    const auto play = play_form(d);
    if (!play) return std::nullopt;
    const Bytes data = iff::payload_of(d, *play);
    const void* hit = data.empty() ? nullptr : ::memmem(data.data(), data.size(), tag, 4);
    if (hit == nullptr) return std::nullopt;
    return read_flat_i16x9(d, play->data_offset + static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data.data()));
}

// SSSS children SECT and ORIG: records of two star-system numbers.
std::optional<iff::Chunk> route_chunk(Bytes d, const char* tag) {
    const auto ssss = find_top_form(d, "SSSS");
    if (!ssss) return std::nullopt;
    for (const iff::Chunk& c : iff::children_of(d, *ssss)) {
        if (c.tag == tag) return c;
    }
    return std::nullopt;
}

std::vector<mission::JumpInfo> read_route_legs(Bytes d, const char* tag) {
    std::vector<mission::JumpInfo> legs;
    const auto chunk = route_chunk(d, tag);
    if (!chunk) return legs;
    for (ByteCursor cur(iff::payload_of(d, *chunk)); cur.remaining() >= 2;) {
        const std::uint8_t a = cur.u8().value_or(0);
        legs.push_back({a, cur.u8().value_or(0)});
    }
    return legs;
}

struct KillRow {
    const char* name;
    std::size_t faction;
};

// The two Quennari factions (6 and 7) have no row.
constexpr KillRow kKillRows[] = {
    {"Merchant", 0}, {"Hunter", 1}, {"Coalition", 2}, {"Vorrakin", 3},
    {"Militia", 4},  {"Pirate", 5}, {"Purist", 8},
};

}  // namespace

std::optional<PilotHeader> read_pilot_header(Bytes d) {
    const auto table = read_header_offset_table(d);
    const std::uint64_t size = d.size();
    ByteCursor status = ByteCursor(d).range(status_block(table), 3);
    if (status.failed() || size <= 32) return std::nullopt;
    PilotHeader header;
    header.declared_length = ByteCursor(d).u32_le().value_or(0);
    header.pilot_name = read_save_text(d, size - 33, kNameBytes);
    header.callsign = read_save_text(d, size - 15, kCallsignBytes);
    header.base_code = status.from(2).u8().value_or(0);
    return header;
}

HullClass classify_hull(Bytes d) {
    const std::optional<std::int16_t> word = ByteCursor(d).from(status_block(read_header_offset_table(d))).i16_le();
    if (!word || *word < 0 || *word > 3) return HullClass::none;
    return static_cast<HullClass>(*word + 1);
}

bool read_quennari_drone_ambush_off(Bytes d) {
    const std::uint64_t at = status_block(read_header_offset_table(d)) + 7;
    return (ByteCursor(d).from(at).u8().value_or(0) & 1) != 0;
}

GuildMemberships read_guild_memberships(Bytes d) {
    ByteCursor status = ByteCursor(d).range(status_block(read_header_offset_table(d)), 7);
    if (!status.skip(5)) return {};
    const bool mercenaries = (status.u8().value_or(0) & 1) != 0;
    return {mercenaries, (status.u8().value_or(0) & 1) != 0};
}

std::optional<std::int32_t> read_missions_to_date(Bytes d) {
    const auto table = read_header_offset_table(d);
    if (table.empty()) return std::nullopt;
    const std::optional<std::int16_t> count = ByteCursor(d).from(std::size_t{table[0]} + 3).i16_le();
    if (!count) return std::nullopt;
    return *count;
}

std::optional<PlotMission> read_active_plot_mission(Bytes d) {
    const auto table = read_header_offset_table(d);
    if (table.size() < 2) return std::nullopt;
    ByteCursor chunk = ByteCursor(d).range(table[1], kPlotNameBytes + 1);
    if (chunk.failed()) return std::nullopt;
    return PlotMission{read_save_text(chunk.bytes(), 0, kPlotNameBytes), chunk.from(kPlotNameBytes).u8().value_or(0)};
}

std::vector<std::uint8_t> read_mission_flags(Bytes d) {
    std::vector<std::uint8_t> flags(kMissionFlagCount, 0);
    const auto block = flag_block(read_header_offset_table(d));
    if (!block) return flags;
    ByteCursor cur = ByteCursor(d).from(*block + 12);
    const auto stored = cur.take(std::min(kMissionFlagCount, cur.remaining()));
    if (stored) std::copy(stored->begin(), stored->end(), flags.begin());
    return flags;
}

bool read_rumour_brushed_off(Bytes d) {
    const auto block = flag_block(read_header_offset_table(d));
    return block && ByteCursor(d).from(*block + 11).u8().value_or(0) != 0;
}

// Carried mission i: its 9-byte name chunk at T[3 + 2i] and its FORM MSSN at T[4 + 2i], which
// ends where the table says the next chunk starts. The walk and the copy stay inside that
// range, and all copies together stay within the file's size: a table whose slots all point at
// one form running to the end of the file would otherwise copy and walk it once per slot.
std::vector<NonPlotMissionBlob> read_non_plot_mission_blobs(Bytes d) {
    std::vector<NonPlotMissionBlob> blobs;
    const auto table = read_header_offset_table(d);
    if (!table_qualifies(table)) return blobs;
    const std::size_t n = (table.size() - 9) / 2;
    std::uint64_t copy_budget = d.size();
    const ByteCursor file(d);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = table[3 + 2 * i];
        const std::size_t b = table[4 + 2 * i];
        const std::size_t next = table[5 + 2 * i];
        if (file.range(a, 8).failed() || file.range(b, 12).failed() || next <= b) continue;
        const iff::Chunk form = iff::iter_chunks(d, b, next).front();
        if (!form.is_form || form.form_type != "MSSN") continue;
        // A form stored without its final pad byte declares one byte more than it holds.
        const std::uint64_t end = std::min<std::uint64_t>(form.data_offset + form.data_size, next);
        if (end - b > copy_budget) break;
        copy_budget -= end - b;
        const ByteCursor stored = file.range(b, static_cast<std::size_t>(end - b));
        NonPlotMissionBlob blob;
        blob.name = read_save_text(d, a, kMissionNameBytes);
        blob.blob.assign(stored.bytes().begin(), stored.bytes().end());
        blobs.push_back(std::move(blob));
    }
    return blobs;
}

std::vector<KillEntry> build_kill_breakdown(const FactionValues& kills, const FactionValues& standings) {
    std::vector<KillEntry> rows;
    for (const KillRow& row : kKillRows) {
        const std::int16_t standing = standings[row.faction];
        rows.push_back({row.name, kills[row.faction], standing, standing < 0});
    }
    return rows;
}

std::vector<KillEntry> read_kill_breakdown(Bytes d) {
    const auto standings = read_faction_reputation(d);
    const auto kills = read_faction_kills(d);
    if (!standings || !kills) return {};
    return build_kill_breakdown(*kills, *standings);
}

std::optional<std::uint32_t> read_kills_to_date(Bytes d) {
    const auto rows = read_kill_breakdown(d);
    if (rows.empty()) return std::nullopt;
    std::uint32_t total = 0;
    for (const KillEntry& row : rows) total += static_cast<std::uint32_t>(row.kills);
    return total;
}

std::optional<FactionValues> read_faction_reputation(Bytes d) { return play_values(d, "SCOR"); }
std::optional<FactionValues> read_faction_kills(Bytes d) { return play_values(d, "KILL"); }

std::optional<std::uint32_t> read_vorrakin_route_waypoints_remaining(Bytes d) {
    const auto sect = route_chunk(d, "SECT");
    if (!sect) return std::nullopt;
    return static_cast<std::uint32_t>(sect->data_size / 2);
}

std::vector<mission::JumpInfo> read_vorrakin_route_remaining_legs(Bytes d) { return read_route_legs(d, "SECT"); }
std::vector<mission::JumpInfo> read_vorrakin_route_original_legs(Bytes d) { return read_route_legs(d, "ORIG"); }

std::optional<SaveEntry> read_save_entry(Bytes d) {
    auto header = read_pilot_header(d);
    if (!header) return std::nullopt;
    SaveEntry e;
    e.bytes.assign(d.begin(), d.end());
    e.pilot_name = std::move(header->pilot_name);
    e.callsign = std::move(header->callsign);
    e.base_code = header->base_code;
    e.hull = classify_hull(d);
    e.drone_ambush_off = read_quennari_drone_ambush_off(d);
    const GuildMemberships guilds = read_guild_memberships(d);
    e.mercenaries_guild = guilds.mercenaries;
    e.merchants_guild = guilds.merchants;
    read_ship_record_fields(d, e);
    e.kill_breakdown = read_kill_breakdown(d);
    e.faction_reputation = read_faction_reputation(d);
    e.faction_kills = read_faction_kills(d);
    e.missions_to_date = read_missions_to_date(d);
    e.kills_to_date = read_kills_to_date(d);
    e.plot_mission = read_active_plot_mission(d);
    e.mission_flags = read_mission_flags(d);
    e.rumour_brushed_off = read_rumour_brushed_off(d);
    e.route_waypoints_remaining = read_vorrakin_route_waypoints_remaining(d);
    e.route_legs = read_vorrakin_route_remaining_legs(d);
    for (NonPlotMissionBlob& blob : read_non_plot_mission_blobs(d)) {
        auto parsed = mission::read_mission(blob.blob);
        if (!parsed) continue;
        e.missions.push_back(std::move(*parsed));
        e.mission_blobs.push_back(std::move(blob));
    }
    return e;
}

}  // namespace voidhaul::savegame
