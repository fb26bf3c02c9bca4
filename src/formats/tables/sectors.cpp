#include "formats/tables/sectors.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/iff.h"
#include "formats/missions/mission.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace voidhaul::sectors {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Stock systems nest one or two FORMs deep; deeper nesting is hostile and is not searched.
constexpr int kMaxDepth = 64;

constexpr std::size_t kSphrBytes = 19;
constexpr std::size_t kRecordBytes = 46;  // JUMP, OJMP, BASE, WAND
constexpr std::size_t kSunsBytes = 16;
constexpr std::size_t kCastBytes = 8;

// Coordinates are stored in 1/256 units; the low byte is dropped (arithmetic shift).
std::int32_t coord(ByteCursor& r) { return r.i32_le().value_or(0) >> 8; }

std::uint64_t child_end(const iff::Chunk& c, std::uint64_t range_end) {
    return std::min(c.data_offset + c.data_size, range_end);
}

// A chunk's payload, cut at the end of the range it was listed in: a chunk that overruns
// its system or FORM never reaches into the next system's bytes.
Bytes payload(Bytes file, const iff::Chunk& c, std::uint64_t range_end) {
    const std::uint64_t end = child_end(c, range_end);
    if (end <= c.data_offset) return {};
    return ByteCursor(file).range(c.data_offset, end - c.data_offset).bytes();
}

// Visits the plain chunks of [begin, end) in file order, each FORM searched through before
// the chunks after it. `visit` returns true to end the search.
bool depth_first(Bytes file, std::uint64_t begin, std::uint64_t end, int depth,
                 const std::function<bool(const iff::Chunk&, Bytes)>& visit) {
    if (depth > kMaxDepth) return false;
    for (const auto& c : iff::iter_chunks(file, begin, end)) {
        if (c.is_form) {
            if (depth_first(file, c.data_offset, child_end(c, end), depth + 1, visit)) return true;
        } else if (visit(c, payload(file, c, end))) {
            return true;
        }
    }
    return false;
}

// The first LABL of a level ends the search, even empty; a FORM's result counts only when
// it is not empty.
std::string find_label(Bytes file, std::uint64_t begin, std::uint64_t end, int depth) {
    if (depth > kMaxDepth) return {};
    for (const auto& c : iff::iter_chunks(file, begin, end)) {
        if (c.is_form) {
            std::string inner = find_label(file, c.data_offset, child_end(c, end), depth + 1);
            if (!inner.empty()) return inner;
        } else if (c.tag == "LABL") {
            return iff::text_to_nul(payload(file, c, end));
        }
    }
    return {};
}

// Sphere, 19 bytes: u8 number, u8 system, i32 x, y, z (1/256 units), u16 radius,
// u8 nav_kind, u8 nav_object, u8 nav_number.
SphrRecord read_sphr(ByteCursor r) {
    SphrRecord s;
    s.number = r.u8().value_or(0);
    s.system = r.u8().value_or(0);
    s.x = coord(r);
    s.y = coord(r);
    s.z = coord(r);
    s.radius = r.u16_le().value_or(0);
    s.nav_kind = r.u8().value_or(0);
    s.nav_object = r.u8().value_or(0);
    s.nav_number = r.u8().value_or(0);
    return s;
}

mission::Participant participant(ByteCursor& r) {
    return mission::read_participant(r.take(mission::kParticipantBytes).value_or(Bytes{}));
}

// Jump, 46 bytes: a mission participant record (its nav point is the sphere), then u8
// destination system index at 45.
JumpRecord read_jump(ByteCursor r) {
    const mission::Participant p = participant(r);
    JumpRecord j;
    j.cast_index = p.cast_index;
    j.sphere = p.nav_point;
    j.system = p.system;
    j.destination = r.u8().value_or(0);
    return j;
}

// Sun, first 16 bytes: char body[8], i16 x, y, z, extra.
SunsRecord read_suns(ByteCursor r) {
    SunsRecord s;
    s.body = r.fixed_text(8).value_or(std::string());
    s.x = r.i16_le().value_or(0);
    s.y = r.i16_le().value_or(0);
    s.z = r.i16_le().value_or(0);
    s.extra = r.i16_le().value_or(0);
    return s;
}

// Base, 46 bytes: a mission participant record (its ship class is the base's name, its
// position the base's, bit 0 of its active byte the placed flag), then u8 base code at 45.
BaseRecord read_base(ByteCursor r) {
    const mission::Participant p = participant(r);
    BaseRecord b;
    b.name = p.ship_class;
    b.cast_index = p.cast_index;
    b.x = p.position.x;
    b.y = p.position.y;
    b.z = p.position.z;
    b.placed = (p.raw[36] & 1) != 0;
    b.code = r.u8().value_or(0);
    return b;
}

// Scene group: u8 enabled, i16 nav key, activate, every-tick and deactivate sections, then
// u16 wander ids to the end (an odd trailing byte ignored).
ScenRecord read_scen(ByteCursor r) {
    ScenRecord s;
    s.enabled = r.u8().value_or(0) != 0;
    for (std::int16_t& field : s.header) field = r.i16_le().value_or(0);
    s.nav_key = s.header[0];
    s.activate_section = s.header[1];
    s.deactivate_section = s.header[3];
    s.members.reserve(r.remaining() / 2);
    while (r.can_hold(1, 2)) s.members.push_back(r.u16_le().value_or(0));
    return s;
}

// Wander, 46 bytes: u8 threshold, then a mission participant record: its nav point is the
// sphere, its position the offset from it, the low byte of its heading the formation, and its
// create, tick, destroy and objective sections the four program sections.
WandRecord read_wand(ByteCursor r) {
    WandRecord w;
    w.threshold = r.u8().value_or(0);
    const mission::Participant p = participant(r);
    w.id = static_cast<std::uint16_t>(p.id);
    w.variant = p.variant;
    w.ship_class = p.ship_class;
    w.cast_index = p.cast_index;
    w.sphere = p.nav_point;
    w.system = p.system;
    w.x = p.position.x;
    w.y = p.position.y;
    w.z = p.position.z;
    w.formation = static_cast<std::uint8_t>(p.heading & 0xFF);
    w.prog_sections = {p.create_section, p.tick_section, p.destroy_section, p.objective_section};
    return w;
}

template <typename Record, typename Read>
void collect_records(Bytes file, std::uint64_t begin, std::uint64_t end, const char* tag, std::size_t width,
                     std::vector<Record>& out, Read read) {
    depth_first(file, begin, end, 0, [&](const iff::Chunk& c, Bytes p) {
        if (c.tag == tag) {
            ByteCursor records(p);
            while (records.can_hold(1, width)) out.push_back(read(records.sub(width)));
        }
        return false;
    });
}

std::vector<std::uint8_t> first_chunk_bytes(Bytes file, std::uint64_t begin, std::uint64_t end, const char* tag) {
    std::vector<std::uint8_t> out;
    depth_first(file, begin, end, 0, [&](const iff::Chunk& c, Bytes p) {
        if (c.tag != tag) return false;
        out.assign(p.begin(), p.end());
        return true;
    });
    return out;
}

System read_system(Bytes file, std::int32_t index, std::uint64_t begin, std::uint64_t end) {
    System s;
    s.index = index;
    if (begin >= end || begin >= file.size()) return s;
    s.label = find_label(file, begin, end, 0);
    depth_first(file, begin, end, 0, [&](const iff::Chunk& c, Bytes p) {
        if (c.tag != "RACE" || p.size() < 2) return false;
        s.race = {p[0], p[1]};
        return true;
    });
    collect_records(file, begin, end, "SPHR", kSphrBytes, s.spheres, read_sphr);
    collect_records(file, begin, end, "JUMP", kRecordBytes, s.jumps, read_jump);
    collect_records(file, begin, end, "OJMP", kRecordBytes, s.optional_jumps, read_jump);
    depth_first(file, begin, end, 0, [&](const iff::Chunk& c, Bytes p) {
        if (c.tag == "SUNS" && p.size() >= kSunsBytes) s.suns.push_back(read_suns(ByteCursor(p)));
        return false;
    });
    collect_records(file, begin, end, "BASE", kRecordBytes, s.bases, read_base);
    depth_first(file, begin, end, 0, [&](const iff::Chunk& c, Bytes p) {
        if (c.tag == "SCEN" && p.size() > 8) s.scenes.push_back(read_scen(ByteCursor(p)));
        return false;
    });
    collect_records(file, begin, end, "WAND", kRecordBytes, s.wanders, read_wand);
    collect_records(file, begin, end, "CAST", kCastBytes, s.cast,
                    [](ByteCursor r) { return r.fixed_text(kCastBytes).value_or(std::string()); });
    s.flags = first_chunk_bytes(file, begin, end, "FLAG");
    s.prog = first_chunk_bytes(file, begin, end, "PROG");
    return s;
}

}  // namespace

const std::string& display_name(const System& system) {
    return system.name.empty() ? system.label : system.name;
}

// File: FORM (any type) { TABL: u32 offsets (little-endian), one a system; ... }. System i
// is the chunk list from entry i + 4 to entry i + 1 (the last to the end of the file), so an
// entry names the form type of a system FORM. Every record kind is found by its own
// depth-first search of that range. A range that starts inside one already read gives
// defaults: a hostile table naming one range thousands of times would otherwise cost the
// square of the file's size, while a table in file order never overlaps.
std::vector<System> iter_systems(Bytes data) {
    const auto top = iff::iter_chunks(data, 0, data.size());
    if (top.empty() || !top.front().is_form) throw std::runtime_error("SECTORS.IFF: no top-level FORM");
    const auto& root = top.front();
    const auto children = iff::children_of(data, root);
    std::optional<iff::Chunk> table;
    for (const auto& c : children) {
        if (!c.is_form && c.tag == "TABL") {
            table = c;
            break;
        }
    }
    if (!table) throw std::runtime_error("SECTORS.IFF: no TABL chunk found");

    ByteCursor entries(iff::payload_of(data, *table));
    std::vector<System> systems;
    systems.reserve(entries.size() / 4);
    std::uint64_t read_to = 0;
    std::optional<std::uint32_t> offset = entries.u32_le();
    for (std::int32_t i = 0; offset; ++i) {
        const std::optional<std::uint32_t> next = entries.u32_le();  // nothing after the last entry
        const std::uint64_t begin = std::uint64_t{*offset} + 4;
        std::uint64_t end = next ? std::uint64_t{*next} : std::uint64_t{data.size()};
        end = begin < read_to ? begin : std::min<std::uint64_t>(end, data.size());
        systems.push_back(read_system(data, i, begin, end));
        if (begin < end) read_to = end;
        offset = next;
    }
    return systems;
}

}  // namespace voidhaul::sectors
