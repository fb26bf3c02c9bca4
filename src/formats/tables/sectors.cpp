#include "formats/tables/sectors.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/iff.h"
#include "formats/missions/mission.h"

#include <optional>
#include <algorithm>
#include <functional>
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

std::uint16_t u16(Bytes b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::int16_t i16(Bytes b, std::size_t at) { return static_cast<std::int16_t>(u16(b, at)); }
std::int32_t i32(Bytes b, std::size_t at) {
    const std::uint32_t v = std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
                            (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
    return static_cast<std::int32_t>(v);
}
// Coordinates are stored in 1/256 units; the low byte is dropped (arithmetic shift).
std::int32_t coord(Bytes b, std::size_t at) { return i32(b, at) >> 8; }

// Bytes up to the first zero byte, at most `width`.
std::string fixed_text(Bytes b, std::size_t at, std::size_t width) {
    const auto* first = b.data() + at;
    const auto* last = std::find(first, first + width, std::uint8_t{0});
    return std::string(reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first));
}

// A chunk's payload, cut at the end of the range it was listed in: a chunk that overruns
// its system or FORM never reaches into the next system's bytes.
Bytes payload(Bytes file, const iff::Chunk& c, std::uint64_t range_end) {
    const std::uint64_t end = std::min(c.data_offset + c.data_size, range_end);
    if (end <= c.data_offset) return {};
    return file.subspan(c.data_offset, end - c.data_offset);
}

std::uint64_t child_end(const iff::Chunk& c, std::uint64_t range_end) {
    return std::min(c.data_offset + c.data_size, range_end);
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
            const Bytes p = payload(file, c, end);
            return fixed_text(p, 0, p.size());
        }
    }
    return {};
}

// Sphere, 19 bytes: u8 number, u8 system, i32 x, y, z (1/256 units), u16 radius,
// u8 nav_kind, u8 nav_object, u8 nav_number.
SphrRecord read_sphr(Bytes r) {
    SphrRecord s;
    s.number = r[0];
    s.system = r[1];
    s.x = coord(r, 2);
    s.y = coord(r, 6);
    s.z = coord(r, 10);
    s.radius = u16(r, 14);
    s.nav_kind = r[16];
    s.nav_object = r[17];
    s.nav_number = r[18];
    return s;
}

// Jump, 46 bytes: a mission participant record (its nav point is the sphere), then u8
// destination system index at 45.
JumpRecord read_jump(Bytes r) {
    const mission::Participant p = mission::read_participant(r);
    JumpRecord j;
    j.cast_index = p.cast_index;
    j.sphere = p.nav_point;
    j.system = p.system;
    j.destination = r[45];
    return j;
}

// Sun, first 16 bytes: char body[8], i16 x, y, z, extra.
SunsRecord read_suns(Bytes r) {
    SunsRecord s;
    s.body = fixed_text(r, 0, 8);
    s.x = i16(r, 8);
    s.y = i16(r, 10);
    s.z = i16(r, 12);
    s.extra = i16(r, 14);
    return s;
}

// Base, 46 bytes: a mission participant record (its ship class is the base's name, its
// position the base's, bit 0 of its active byte the placed flag), then u8 base code at 45.
BaseRecord read_base(Bytes r) {
    const mission::Participant p = mission::read_participant(r);
    BaseRecord b;
    b.name = p.ship_class;
    b.cast_index = p.cast_index;
    b.x = p.position.x;
    b.y = p.position.y;
    b.z = p.position.z;
    b.placed = (p.raw[36] & 1) != 0;
    b.code = r[45];
    return b;
}

// Scene group: u8 enabled, i16 nav key, activate, every-tick and deactivate sections, then
// u16 wander ids to the end (an odd trailing byte ignored).
ScenRecord read_scen(Bytes r) {
    ScenRecord s;
    s.enabled = r[0] != 0;
    for (std::size_t i = 0; i < 4; ++i) s.header[i] = i16(r, 1 + 2 * i);
    s.nav_key = s.header[0];
    s.activate_section = s.header[1];
    s.deactivate_section = s.header[3];
    const std::size_t count = (r.size() - 9) / 2;
    s.members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) s.members.push_back(u16(r, 9 + 2 * i));
    return s;
}

// Wander, 46 bytes: u8 threshold, then a mission participant record: its nav point is the
// sphere, its position the offset from it, the low byte of its heading the formation, and its
// create, tick, destroy and objective sections the four program sections.
WandRecord read_wand(Bytes r) {
    const mission::Participant p = mission::read_participant(r.subspan(1));
    WandRecord w;
    w.threshold = r[0];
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
            const std::size_t n = p.size() / width;
            for (std::size_t i = 0; i < n; ++i) out.push_back(read(p.subspan(i * width, width)));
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
        if (c.tag == "SUNS" && p.size() >= kSunsBytes) s.suns.push_back(read_suns(p));
        return false;
    });
    collect_records(file, begin, end, "BASE", kRecordBytes, s.bases, read_base);
    depth_first(file, begin, end, 0, [&](const iff::Chunk& c, Bytes p) {
        if (c.tag == "SCEN" && p.size() > 8) s.scenes.push_back(read_scen(p));
        return false;
    });
    collect_records(file, begin, end, "WAND", kRecordBytes, s.wanders, read_wand);
    collect_records(file, begin, end, "CAST", kCastBytes, s.cast,
                    [](Bytes r) { return fixed_text(r, 0, kCastBytes); });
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

    const Bytes entries = data.subspan(table->data_offset, table->data_size);
    const std::size_t n = entries.size() / 4;
    std::vector<System> systems;
    systems.reserve(n);
    std::uint64_t read_to = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t begin = std::uint64_t{static_cast<std::uint32_t>(i32(entries, i * 4))} + 4;
        std::uint64_t end = i + 1 < n ? std::uint64_t{static_cast<std::uint32_t>(i32(entries, (i + 1) * 4))}
                                      : std::uint64_t{data.size()};
        end = begin < read_to ? begin : std::min<std::uint64_t>(end, data.size());
        systems.push_back(read_system(data, static_cast<std::int32_t>(i), begin, end));
        if (begin < end) read_to = end;
    }
    return systems;
}

}  // namespace voidhaul::sectors
