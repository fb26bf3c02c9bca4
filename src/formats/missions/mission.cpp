#include "formats/missions/mission.h"

#include "formats/archive/chunk_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace voidhaul::mission {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint16_t u16_le(Bytes b, std::size_t pos) {
    return static_cast<std::uint16_t>(b[pos] | (b[pos + 1] << 8));
}

std::int16_t i16_le(Bytes b, std::size_t pos) { return static_cast<std::int16_t>(u16_le(b, pos)); }

std::uint32_t u32_le(Bytes b, std::size_t pos) {
    return std::uint32_t{b[pos]} | (std::uint32_t{b[pos + 1]} << 8) | (std::uint32_t{b[pos + 2]} << 16) |
           (std::uint32_t{b[pos + 3]} << 24);
}

// 24-bit little-endian, sign-extended from bit 23.
std::int32_t i24_le(Bytes b, std::size_t pos) {
    const std::uint32_t v = std::uint32_t{b[pos]} | (std::uint32_t{b[pos + 1]} << 8) | (std::uint32_t{b[pos + 2]} << 16);
    return (v & 0x800000u) ? static_cast<std::int32_t>(v) - 0x1000000 : static_cast<std::int32_t>(v);
}

// The payload of a chunk; the walker already clamps it to the buffer.
Bytes payload(Bytes file, const iff::Chunk& c) { return file.subspan(c.data_offset, c.data_size); }

iff::ChunkList children(Bytes file, const iff::Chunk& form) {
    return iff::children_of(file, form);
}

std::optional<iff::Chunk> first_plain(const iff::ChunkList& chunks, std::string_view tag) {
    for (const iff::Chunk& c : chunks) {
        if (!c.is_form && c.tag == tag) return c;
    }
    return std::nullopt;
}

std::optional<iff::Chunk> first_form(const iff::ChunkList& chunks, std::string_view type) {
    for (const iff::Chunk& c : chunks) {
        if (c.is_form && c.form_type == type) return c;
    }
    return std::nullopt;
}

// Objective words: (type, operand); a following (9, nav) gives the objective's nav and further
// 9-words are skipped; a word whose first byte is 0 ends the list.
std::vector<ProgObjective> read_objectives(Bytes prog, std::size_t j) {
    std::vector<ProgObjective> out;
    const std::size_t n = prog.size();
    while (j + 1 < n) {
        const std::uint8_t b = prog[j];
        if (b == 0) break;
        ProgObjective o{b, prog[j + 1], kNoNav};
        if (j + 3 < n && prog[j + 2] == 9) o.nav = prog[j + 3];
        out.push_back(o);
        j += 2;
        while (j + 1 < n && prog[j] == 9) j += 2;
    }
    return out;
}

// Offset of section `n` of the program: sections end at a word whose first byte is 0.
std::optional<std::size_t> prog_section_start(Bytes prog, std::size_t n) {
    std::size_t current = 0;
    for (std::size_t k = 0; k + 1 < prog.size(); k += 2) {
        if (prog[k] != 0) continue;
        if (n-- == 0) return current;
        current = k + 2;
    }
    return std::nullopt;
}

void read_objectives_of_player(Mission& m) {
    if (m.prog.empty()) return;
    for (const Participant& p : m.participants) {
        if (p.cast_index >= m.cast.size() || m.cast[p.cast_index].name != "PLAYER") continue;
        // Only the first player participant counts.
        if (p.objective_section < 0) return;
        if (const auto start = prog_section_start(m.prog, static_cast<std::size_t>(p.objective_section))) {
            m.objectives = read_objectives(m.prog, *start);
        }
        return;
    }
}

// FORM SCRP: CAST (8-byte names), FLAG, PROG, PART (45-byte records), FORM PLAY of SCEN chunks
// (9 header bytes, then u16 member ids).
void read_script(Bytes file, const iff::Chunk& scrp, Mission& m) {
    m.has_script = true;
    const iff::ChunkList chunks = children(file, scrp);
    if (const auto c = first_plain(chunks, "CAST")) {
        const Bytes data = payload(file, *c);
        const std::size_t count = data.size() / kCastNameBytes;
        m.cast.reserve(count);
        for (std::size_t k = 0; k < count; ++k) m.cast.push_back(CastMember{read_fixed_string(data, k * kCastNameBytes)});
    }
    if (const auto c = first_plain(chunks, "FLAG")) {
        const Bytes data = payload(file, *c);
        m.flags.assign(data.begin(), data.end());
    }
    if (const auto c = first_plain(chunks, "PROG")) {
        const Bytes data = payload(file, *c);
        m.prog.assign(data.begin(), data.end());
    }
    if (const auto c = first_plain(chunks, "PART")) {
        const Bytes data = payload(file, *c);
        const std::size_t count = data.size() / kParticipantBytes;
        m.participants.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            m.participants.push_back(read_participant(data.subspan(k * kParticipantBytes, kParticipantBytes)));
        }
    }
    read_objectives_of_player(m);
    if (const auto play = first_form(chunks, "PLAY")) {
        for (const iff::Chunk& c : children(file, *play)) {
            if (c.is_form || c.tag != "SCEN" || c.data_size < kSceneHeaderBytes) continue;
            const Bytes data = payload(file, c);
            SceneObjective s;
            for (std::size_t i = 0; i < kSceneHeaderBytes; ++i) s.header[i] = data[i];
            const std::size_t count = (data.size() - kSceneHeaderBytes) / 2;
            s.members.reserve(count);
            for (std::size_t k = 0; k < count; ++k) s.members.push_back(u16_le(data, kSceneHeaderBytes + 2 * k));
            m.scenes.push_back(std::move(s));
        }
    }
}

}  // namespace

// FORM MSSN holding, in any order: TEXT (text to the first NUL), PAYS (u32 credits), CARG (u8
// destination base, u8 commodity, u8 quantity), TYPE (opaque), JUMP (u8 system, u8 system) and
// FORM SCRP. Only the first chunk of a tag counts; chunks too short for their record are ignored.
std::optional<Mission> read_mission(std::span<const std::uint8_t> bytes) {
    const iff::ChunkList top = iff::iter_chunks(bytes, 0, bytes.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != "MSSN") return std::nullopt;
    const iff::ChunkList chunks = children(bytes, top.front());

    const auto text = first_plain(chunks, "TEXT");
    if (!text || text->data_size == 0) return std::nullopt;
    Mission m;
    {
        const Bytes data = payload(bytes, *text);
        std::size_t len = 0;
        while (len < data.size() && data[len] != 0) ++len;
        m.text.assign(reinterpret_cast<const char*>(data.data()), len);
    }
    if (const auto c = first_plain(chunks, "PAYS"); c && c->data_size >= 4) {
        m.pay = u32_le(payload(bytes, *c), 0);
    }
    if (const auto c = first_plain(chunks, "CARG"); c && c->data_size >= 3) {
        const Bytes data = payload(bytes, *c);
        m.cargo = CargoInfo{data[0], data[1], data[2]};
    }
    if (const auto c = first_plain(chunks, "TYPE"); c && c->data_size > 0) {
        const Bytes data = payload(bytes, *c);
        m.type_bytes.assign(data.begin(), data.end());
    }
    if (const auto c = first_plain(chunks, "JUMP"); c && c->data_size >= 2) {
        const Bytes data = payload(bytes, *c);
        m.jump = JumpInfo{data[0], data[1]};
    }
    if (const auto scrp = first_form(chunks, "SCRP")) read_script(bytes, *scrp, m);
    return m;
}

Participant read_participant(std::span<const std::uint8_t> rec) {
    Participant p;
    if (rec.size() < kParticipantBytes) return p;
    for (std::size_t i = 0; i < kParticipantBytes; ++i) p.raw[i] = rec[i];
    p.id = i16_le(rec, 0);
    p.variant = read_fixed_string(rec, 2);
    p.ship_class = read_fixed_string(rec, 10);
    p.cast_index = u16_le(rec, 18);
    p.nav_point = rec[20];
    p.system = rec[21];
    p.position = Position{i24_le(rec, 23), i24_le(rec, 27), i24_le(rec, 31)};
    p.heading = u16_le(rec, 34);
    p.active = rec[36] != 0;
    p.create_section = i16_le(rec, 37);
    p.tick_section = i16_le(rec, 39);
    p.destroy_section = i16_le(rec, 41);
    p.objective_section = i16_le(rec, 43);
    return p;
}

std::vector<std::uint16_t> flag_words(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint16_t> words;
    words.reserve(bytes.size() / 2);
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) words.push_back(u16_le(bytes, k));
    return words;
}

// A section is a run of 2-byte words ending with a word whose first byte is 0; bytes after the
// last end word belong to no section.
std::vector<std::size_t> prog_section_starts(std::span<const std::uint8_t> prog) {
    std::vector<std::size_t> starts;
    std::size_t current = 0;
    for (std::size_t k = 0; k + 1 < prog.size(); k += 2) {
        if (prog[k] == 0) {
            starts.push_back(current);
            current = k + 2;
        }
    }
    return starts;
}

std::string read_fixed_string(std::span<const std::uint8_t> bytes, std::size_t position) {
    std::string out;
    if (position >= bytes.size()) return out;
    const std::size_t limit = std::min(kCastNameBytes, bytes.size() - position);
    for (std::size_t i = 0; i < limit && bytes[position + i] != 0; ++i) out.push_back(static_cast<char>(bytes[position + i]));
    return out;
}

}  // namespace voidhaul::mission
