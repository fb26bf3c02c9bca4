#include "formats/missions/mission.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace voidhaul::mission {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The u16 words of the bytes; a trailing odd byte is dropped.
std::vector<std::uint16_t> words_of(ByteCursor cur) {
    std::vector<std::uint16_t> words;
    words.reserve(cur.remaining() / 2);
    while (cur.remaining() >= 2) words.push_back(cur.u16_le().value_or(0));
    return words;
}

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
        ByteCursor names(iff::payload_of(file, *c));
        m.cast.reserve(names.remaining() / kCastNameBytes);
        while (names.remaining() >= kCastNameBytes) {
            m.cast.push_back(CastMember{names.fixed_text(kCastNameBytes).value_or(std::string())});
        }
    }
    if (const auto c = first_plain(chunks, "FLAG")) {
        const Bytes data = iff::payload_of(file, *c);
        m.flags.assign(data.begin(), data.end());
    }
    if (const auto c = first_plain(chunks, "PROG")) {
        const Bytes data = iff::payload_of(file, *c);
        m.prog.assign(data.begin(), data.end());
    }
    if (const auto c = first_plain(chunks, "PART")) {
        ByteCursor records(iff::payload_of(file, *c));
        m.participants.reserve(records.remaining() / kParticipantBytes);
        while (records.remaining() >= kParticipantBytes) {
            m.participants.push_back(read_participant(records.take(kParticipantBytes).value_or(Bytes())));
        }
    }
    read_objectives_of_player(m);
    if (const auto play = first_form(chunks, "PLAY")) {
        for (const iff::Chunk& c : children(file, *play)) {
            if (c.is_form || c.tag != "SCEN") continue;
            ByteCursor data(iff::payload_of(file, c));
            const auto header = data.take(kSceneHeaderBytes);
            if (!header) continue;
            SceneObjective s;
            std::copy(header->begin(), header->end(), s.header.begin());
            s.members = words_of(data);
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
        const Bytes data = iff::payload_of(bytes, *text);
        m.text = ByteCursor(data).fixed_text(data.size()).value_or(std::string());
    }
    if (const auto c = first_plain(chunks, "PAYS")) {
        m.pay = ByteCursor(iff::payload_of(bytes, *c)).u32_le().value_or(0);
    }
    if (const auto c = first_plain(chunks, "CARG")) {
        if (const auto cargo = ByteCursor(iff::payload_of(bytes, *c)).take(3)) {
            m.cargo = CargoInfo{(*cargo)[0], (*cargo)[1], (*cargo)[2]};
        }
    }
    if (const auto c = first_plain(chunks, "TYPE"); c && c->data_size > 0) {
        const Bytes data = iff::payload_of(bytes, *c);
        m.type_bytes.assign(data.begin(), data.end());
    }
    if (const auto c = first_plain(chunks, "JUMP")) {
        if (const auto jump = ByteCursor(iff::payload_of(bytes, *c)).take(2)) m.jump = JumpInfo{(*jump)[0], (*jump)[1]};
    }
    if (const auto scrp = first_form(chunks, "SCRP")) read_script(bytes, *scrp, m);
    return m;
}

Participant read_participant(std::span<const std::uint8_t> rec) {
    Participant p;
    const std::optional<Bytes> record = ByteCursor(rec).take(kParticipantBytes);
    if (!record) return p;
    std::copy(record->begin(), record->end(), p.raw.begin());
    ByteCursor cur(*record);
    // Every read below fits: the record holds kParticipantBytes.
    const auto i16 = [&cur] { return cur.i16_le().value_or(0); };
    const auto u8 = [&cur] { return cur.u8().value_or(0); };
    // The one unknown byte before each coordinate is passed over.
    const auto coordinate = [&cur] { return cur.skip(1) ? cur.i24_le().value_or(0) : 0; };
    p.id = i16();
    p.variant = cur.fixed_text(kCastNameBytes).value_or(std::string());
    p.ship_class = cur.fixed_text(kCastNameBytes).value_or(std::string());
    p.cast_index = cur.u16_le().value_or(0);
    p.nav_point = u8();
    p.system = u8();
    p.position.x = coordinate();
    p.position.y = coordinate();
    p.position.z = coordinate();
    p.heading = cur.u16_le().value_or(0);
    p.active = u8() != 0;
    p.create_section = i16();
    p.tick_section = i16();
    p.destroy_section = i16();
    p.objective_section = i16();
    return p;
}

std::vector<std::uint16_t> flag_words(std::span<const std::uint8_t> bytes) {
    return words_of(ByteCursor(bytes));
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
    ByteCursor cur = ByteCursor(bytes).from(position);
    return cur.fixed_text(std::min(kCastNameBytes, cur.remaining())).value_or(std::string());
}

}  // namespace voidhaul::mission
