#include "formats/texts/pfc.h"

#include "formats/archive/pak.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace voidhaul::pfc {

namespace {

constexpr std::size_t kNameBytes = 9;
constexpr std::size_t kShortQuestionBytes = 19;  // fixer form without its own position
constexpr std::string_view kMacroStart = "\r\ncu(";
constexpr std::string_view kRandomPrefix = "random_cu_";
constexpr std::string_view kRandomReplacement = "randcu_";

std::string_view trim_spaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A non-empty run of decimal digits whose value stays within 16 bits.
std::optional<std::int32_t> macro_number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::int32_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 65535) return std::nullopt;
    }
    return value;
}

// Fixer lines may end in a close-up macro:
//   <line text> CR LF cu(speaker, expression, background, x, y, value, "text")
// A matching macro is cut off the line and becomes a close-up record of its own.
std::optional<Record> split_closeup(Record& line) {
    const std::string_view text = line.text;
    const std::size_t macro = text.find(kMacroStart);
    if (macro == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(macro + kMacroStart.size());
    std::array<std::string_view, 6> fields;
    for (auto& field : fields) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        field = trim_spaces(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    const std::size_t quote = rest.find('"');
    if (quote == std::string_view::npos) return std::nullopt;
    std::string_view quoted = rest.substr(quote + 1);
    if (quoted.ends_with("\")")) {
        quoted.remove_suffix(2);
    } else if (quoted.ends_with('"')) {
        quoted.remove_suffix(1);
    }
    const auto x = macro_number(fields[3]);
    const auto y = macro_number(fields[4]);
    const auto value = macro_number(fields[5]);
    if (!x || !y || !value) return std::nullopt;

    Record closeup;
    closeup.op = Op::line;
    closeup.speaker = std::string(fields[0]);
    closeup.expression = std::string(fields[1]);
    // The conversation screen resolves "randcu_" to the close-up of the current base's bar.
    if (fields[2].starts_with(kRandomPrefix)) {
        closeup.background = std::string(kRandomReplacement) + std::string(fields[2].substr(kRandomPrefix.size()));
    } else {
        closeup.background = std::string(fields[2]);
    }
    closeup.portrait_x = *x;
    closeup.portrait_y = *y;
    closeup.closeup_value = *value;
    closeup.ink = line.ink;
    closeup.text = std::string(quoted);
    closeup.voice_index = -1;
    closeup.closeup = true;
    line.text.resize(macro);
    return closeup;
}

bool known_op(std::uint8_t op) { return op == 0 || op == 4 || op == 5 || op == 7 || op == 8; }

std::string name_field(ByteCursor& record) { return record.fixed_text(kNameBytes).value_or(std::string()); }

std::int32_t u16_field(ByteCursor& record) { return record.u16_le().value_or(0); }

}  // namespace

std::string fixed_name(std::span<const std::uint8_t> bytes, std::size_t position) {
    ByteCursor field = ByteCursor(bytes).from(position);
    return field.fixed_text(std::min(kNameBytes, field.remaining())).value_or(std::string());
}

// Records, each starting with its opcode byte (numbers little-endian, names 9 bytes, NUL-ended):
//   0 line:      speaker, expression, background, u16 x, u16 y, text NUL, u8 ink
//   4 narration: background, u16 duration, u8 ink, text NUL
//   5, 8:        the opcode alone
//   7 question:  speaker, background, u16 x, u16 y
//                (fixer packs: without x and y when byte 19 is the 5 of the marker that follows;
//                 the question then stands where the last line stood)
// Any other opcode ends the stream.
Conversation parse(std::span<const std::uint8_t> bytes, Dialect dialect) {
    Conversation out;
    ByteCursor cur(bytes);
    std::int32_t next_voice = 0;
    std::int32_t last_x = 0;
    std::int32_t last_y = 0;
    while (!cur.at_end()) {
        // A record is read from a copy of the cursor, kept only once the whole record is there.
        ByteCursor r = cur;
        const std::uint8_t code = r.u8().value_or(0);
        if (!known_op(code) || out.records.size() >= kMaxRecords) return out;
        Record rec;
        rec.op = static_cast<Op>(code);
        switch (rec.op) {
            case Op::line: {
                rec.speaker = name_field(r);
                rec.expression = name_field(r);
                rec.background = name_field(r);
                rec.portrait_x = u16_field(r);
                rec.portrait_y = u16_field(r);
                rec.text = r.text_to_nul().value_or(std::string());
                rec.ink = r.u8().value_or(0);
                if (r.failed()) return out;  // cut short, no terminator, or no ink byte after it
                rec.voice_index = next_voice++;
                break;
            }
            case Op::narration: {
                rec.background = name_field(r);
                rec.duration = u16_field(r);
                rec.ink = r.u8().value_or(0);
                rec.text = r.text_to_nul().value_or(std::string());
                if (r.failed()) return out;
                rec.voice_index = next_voice++;
                break;
            }
            case Op::no_branch:
            case Op::marker:
                break;
            case Op::question: {
                const std::optional<std::uint8_t> after_short = cur.from(cur.position() + kShortQuestionBytes).u8();
                rec.speaker = name_field(r);
                rec.background = name_field(r);
                if (dialect == Dialect::fixer && after_short && *after_short == 5) {
                    rec.portrait_x = last_x;
                    rec.portrait_y = last_y;
                    rec.inherit_position = true;
                } else {
                    rec.portrait_x = u16_field(r);
                    rec.portrait_y = u16_field(r);
                    if (r.failed()) return out;
                }
                break;
            }
        }
        if (rec.op == Op::line) {
            std::optional<Record> closeup;
            if (dialect == Dialect::fixer) closeup = split_closeup(rec);
            last_x = rec.portrait_x;
            last_y = rec.portrait_y;
            out.records.push_back(std::move(rec));
            if (closeup) {
                last_x = closeup->portrait_x;
                last_y = closeup->portrait_y;
                out.records.push_back(std::move(*closeup));
            }
        } else {
            out.records.push_back(std::move(rec));
        }
        cur = r;
    }
    out.complete = true;
    return out;
}

// What a conversation holds in memory, charged to the pack's decode budget.
std::uint64_t footprint(const Conversation& c) {
    std::uint64_t n = sizeof(Conversation) + c.records.capacity() * sizeof(Record);
    for (const Record& r : c.records) n += r.text.capacity() + r.speaker.capacity() + r.expression.capacity() + r.background.capacity();
    return n;
}

std::vector<Conversation> parse_fixer_pak(std::span<const std::uint8_t> bytes) {
    std::vector<Conversation> out;
    pak::for_each_entry(bytes, [&](const std::vector<std::uint8_t>& stream) {
        out.push_back(parse(stream, Dialect::fixer));
        return footprint(out.back());
    });
    return out;
}

std::size_t spoken_record_count(const Conversation& conversation) {
    return static_cast<std::size_t>(std::count_if(
        conversation.records.begin(), conversation.records.end(),
        [](const Record& r) { return r.op == Op::line || r.op == Op::narration; }));
}

}  // namespace voidhaul::pfc
