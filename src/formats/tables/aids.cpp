#include "formats/tables/aids.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/iff.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <optional>

namespace voidhaul::aids {

namespace {

using Bytes = std::span<const std::uint8_t>;

iff::ChunkList children(Bytes bytes, const iff::Chunk& form) {
    return iff::children_of(bytes, form);
}

bool is_form(const iff::Chunk& c, const char* type) { return c.is_form && c.form_type == type; }
bool is_plain(const iff::Chunk& c, const char* tag) { return !c.is_form && c.tag == tag; }

std::optional<iff::Chunk> first_top_form(Bytes bytes, const char* type) {
    for (const iff::Chunk& c : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (is_form(c, type)) return c;
    }
    return std::nullopt;
}

// Plain chunks MNUM (u16 line count n) and MSGS (n u16 ids, then n NUL-ended texts). Chunks
// before the first MNUM are passed over. An MSGS cut short keeps the ids it holds; a text
// cut by the chunk's end ends the texts, later lines keep what they had.
LineBlock read_line_block(Bytes bytes, std::uint64_t begin, std::uint64_t end) {
    LineBlock lines;
    bool armed = false;
    std::uint64_t n = 0;
    for (const iff::Chunk& c : iff::iter_chunks(bytes, begin, end)) {
        if (c.is_form) continue;
        if (c.tag == "MNUM" && c.data_size >= 2) {
            n = ByteCursor(iff::payload_of(bytes, c)).u16_le().value_or(0);
            armed = true;
        } else if (c.tag == "MSGS" && armed) {
            if (n == 0 || c.data_size < 2) {
                lines.clear();
                continue;
            }
            // Sized by the ids the chunk holds, not the count MNUM claims.
            ByteCursor msgs(iff::payload_of(bytes, c));
            lines.resize(std::min<std::uint64_t>(n, msgs.size() / 2));
            for (DialogueLine& line : lines) line.id = msgs.u16_le().value_or(0);
            for (DialogueLine& line : lines) {
                const ByteCursor text_start = msgs;
                if (std::optional<std::string> text = msgs.text_to_nul()) {
                    line.text = std::move(*text);
                    continue;
                }
                line.text = iff::text_to_nul(text_start.rest());  // cut by the chunk's end
                break;
            }
        }
    }
    return lines;
}

LineBlock read_line_block(Bytes bytes, const iff::Chunk& form) {
    return read_line_block(bytes, form.data_offset, form.data_offset + form.data_size);
}

// Each child form LIST is one line block.
std::vector<LineBlock> read_list_blocks(Bytes bytes, std::uint64_t begin, std::uint64_t end) {
    std::vector<LineBlock> blocks;
    for (const iff::Chunk& c : iff::iter_chunks(bytes, begin, end)) {
        if (is_form(c, "LIST")) blocks.push_back(read_line_block(bytes, c));
    }
    return blocks;
}

std::vector<LineBlock> read_list_blocks(Bytes bytes, const iff::Chunk& form) {
    return read_list_blocks(bytes.first(form.data_offset + form.data_size), form.data_offset,
                            form.data_offset + form.data_size);
}

// FRND, NEUT, HOST: forms RECV and SEND, a line block each.
void read_attitude(Bytes bytes, const iff::Chunk& form, LineBlock& recv, LineBlock& send) {
    for (const iff::Chunk& c : children(bytes, form)) {
        if (is_form(c, "RECV")) recv = read_line_block(bytes, c);
        if (is_form(c, "SEND")) send = read_line_block(bytes, c);
    }
}

// PLOT: form RECV (a line block), form SEND (LIST blocks), XCHG and TIME (u16 each).
void read_plot(Bytes bytes, const iff::Chunk& form, DialogueProfile& p) {
    for (const iff::Chunk& c : children(bytes, form)) {
        if (is_form(c, "RECV")) {
            p.plot_recv = read_line_block(bytes, c);
        } else if (is_form(c, "SEND")) {
            p.plot_send = read_list_blocks(bytes, c);
        } else if (is_plain(c, "XCHG") && c.data_size >= 2) {
            p.exchange = ByteCursor(iff::payload_of(bytes, c)).u16_le().value_or(0);
        } else if (is_plain(c, "TIME") && c.data_size >= 2) {
            p.time = ByteCursor(iff::payload_of(bytes, c)).u16_le().value_or(0);
        }
    }
}

}  // namespace

// FORM ATTD { CNST (7+: byte 0 unused, bytes 1-6 speak chances), DISP (27+: 9x3 table),
// THRD (6+: three i16 kill totals) }. Only the first ATTD is read; the last chunk of a tag wins.
AttitudeCommTables parse_attitude_comm_tables(Bytes bytes) {
    AttitudeCommTables t;
    const auto attd = first_top_form(bytes, "ATTD");
    if (!attd) return t;
    for (const iff::Chunk& c : children(bytes, *attd)) {
        if (is_plain(c, "CNST") && c.data_size >= 7) {
            ByteCursor p(iff::payload_of(bytes, c));
            p.skip(1);
            for (auto& chance : t.speak_chances) chance = p.u8().value_or(0);
        } else if (is_plain(c, "DISP") && c.data_size >= 27) {
            ByteCursor p(iff::payload_of(bytes, c));
            for (auto& entry : t.disposition) entry = p.u8().value_or(0);
        }
    }
    return t;
}

AttitudeSkillThresholds parse_attitude_skill_thresholds(Bytes bytes) {
    AttitudeSkillThresholds t;
    const auto attd = first_top_form(bytes, "ATTD");
    if (!attd) return t;
    for (const iff::Chunk& c : children(bytes, *attd)) {
        if (is_plain(c, "THRD") && c.data_size >= 6) {
            ByteCursor p(iff::payload_of(bytes, c));
            t.skill0_to_1 = p.i16_le().value_or(0);
            t.skill0_to_2 = p.i16_le().value_or(0);
            t.skill1_to_2 = p.i16_le().value_or(0);
        }
    }
    return t;
}

// FORM AIDS { INFO (7+: u8 info_byte, u8 skill, u8 morale, i32 factor in 1/256), CNST (16+:
// six u16 constants, u32 tail), MNVR (manoeuvre rows) }. Every AIDS form applies in turn.
Profile parse_aids_profile(Bytes bytes) {
    Profile p;
    for (const iff::Chunk& form : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (!is_form(form, "AIDS")) continue;
        p.present = true;
        for (const iff::Chunk& c : children(bytes, form)) {
            if (c.is_form) continue;
            if (c.tag == "INFO" && c.data_size >= 7) {
                ByteCursor q(iff::payload_of(bytes, c));
                p.info_byte = q.u8().value_or(0);
                p.skill = q.u8().value_or(0);
                p.morale = q.u8().value_or(0);
                p.info_factor = q.i32_le().value_or(0);
            } else if (c.tag == "CNST" && c.data_size >= 16) {
                ByteCursor q(iff::payload_of(bytes, c));
                for (auto& constant : p.constants) constant = q.u16_le().value_or(0);
                p.constants_tail = q.u32_le().value_or(0);
                p.has_constants = true;
            } else if (c.tag == "MNVR") {
                p.maneuvers = maneuver::parse_mnvr_chunk(bytes, c.data_offset, c.data_size);
            }
        }
    }
    return p;
}

// FORM PUSR|TUSR|BUSR { FNAM (name to NUL), INFO (7+: u8 face_byte, u16 face_count, u16
// face_tail, u16 face_first), FORM FRND|NEUT|HOST { FORM RECV, FORM SEND }, FORM CMBT (a line
// block), FORM PLOT, and in a BUSR only FORM RECV (a line block) and FORM SEND (LIST blocks) }.
DialogueProfile parse_dialogue_profile(Bytes bytes) {
    DialogueProfile p;
    std::optional<iff::Chunk> form;
    for (const iff::Chunk& c : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (!c.is_form) continue;
        if (c.form_type == "PUSR") p.kind = ProfileKind::kPusr;
        if (c.form_type == "TUSR") p.kind = ProfileKind::kTusr;
        if (c.form_type == "BUSR") p.kind = ProfileKind::kBusr;
        if (p.kind != ProfileKind::kNone) {
            form = c;
            break;
        }
    }
    if (!form) return p;
    const bool base = p.kind == ProfileKind::kBusr;
    for (const iff::Chunk& c : children(bytes, *form)) {
        if (is_plain(c, "FNAM")) {
            p.name = iff::text_to_nul(iff::payload_of(bytes, c));
        } else if (is_plain(c, "INFO") && c.data_size >= 7) {
            ByteCursor info(iff::payload_of(bytes, c));
            p.has_info = true;
            p.face_byte = info.u8().value_or(0);
            p.face_count = info.u16_le().value_or(0);
            p.face_tail = info.u16_le().value_or(0);
            p.face_first = info.u16_le().value_or(0);
        } else if (is_form(c, "FRND")) {
            read_attitude(bytes, c, p.recv[0], p.send[0]);
        } else if (is_form(c, "NEUT")) {
            read_attitude(bytes, c, p.recv[1], p.send[1]);
        } else if (is_form(c, "HOST")) {
            read_attitude(bytes, c, p.recv[2], p.send[2]);
        } else if (is_form(c, "CMBT")) {
            p.combat = read_line_block(bytes, c);
        } else if (is_form(c, "PLOT")) {
            read_plot(bytes, c, p);
        } else if (base && is_form(c, "RECV")) {
            p.base_recv = read_line_block(bytes, c);
        } else if (base && is_form(c, "SEND")) {
            p.base_send = read_list_blocks(bytes, c);
        }
    }
    return p;
}

// FORM FACE { TABL: u32 file offsets, one a record }. At offset d: u32 length L, then L
// bytes of plain chunks INFO (2+: i16 id) and SHAP (the picture bytes).
std::vector<MfdFaceRecord> parse_mfd_face_table(Bytes bytes) {
    const std::uint64_t size = bytes.size();
    const auto top = iff::iter_chunks(bytes, 0, size);
    if (top.empty() || !is_form(top.front(), "FACE")) return {};
    std::optional<iff::Chunk> tabl;
    for (const iff::Chunk& c : children(bytes, top.front())) {
        if (is_plain(c, "TABL")) {
            tabl = c;
            break;
        }
    }
    if (!tabl) return {};
    ByteCursor offsets(iff::payload_of(bytes, *tabl));
    std::vector<MfdFaceRecord> records(offsets.size() / 4);
    std::uint64_t copied = 0;
    for (MfdFaceRecord& record : records) {
        const std::uint64_t d = offsets.u32_le().value_or(0);
        const std::optional<std::uint32_t> length = ByteCursor(bytes).from(d).u32_le();
        if (!length) continue;
        const std::uint64_t end = std::min(d + 4 + *length, size);
        for (const iff::Chunk& c : iff::iter_chunks(bytes, d + 4, end)) {
            if (is_plain(c, "INFO") && c.data_size >= 2) {
                record.id = ByteCursor(iff::payload_of(bytes, c)).i16_le().value_or(0);
            } else if (is_plain(c, "SHAP") && c.data_size <= kMaxFaceTableBytes - copied) {
                const std::span<const std::uint8_t> data = iff::payload_of(bytes, c);
                record.shape.assign(data.begin(), data.end());
                copied += c.data_size;
            }
        }
    }
    return records;
}

const DialogueLine* find_dialogue_line(const LineBlock& lines, std::uint16_t id) {
    for (const DialogueLine& line : lines) {
        if (line.id == id) return &line;
    }
    return nullptr;
}

}  // namespace voidhaul::aids
