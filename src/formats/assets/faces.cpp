#include "formats/assets/faces.h"

#include "formats/archive/iff.h"
#include "formats/archive/chunk_reader.h"
#include "formats/archive/le_read.h"

#include <algorithm>

namespace voidhaul::faces {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kOffsetsBytes = 40;
constexpr std::size_t kInfoBytes = 10;
constexpr std::size_t kEntryBytes = 12;
constexpr std::size_t kDefBytes = 13;
constexpr std::size_t kShortName = 8;
constexpr std::size_t kDefName = 9;

// Text from `at` up to the first zero byte, at most `width` bytes, never past `bytes`.
std::string read_cstring(Bytes bytes, std::size_t at, std::size_t width) {
    if (at >= bytes.size()) return {};
    const std::size_t limit = at + std::min(width, bytes.size() - at);
    std::size_t end = at;
    while (end < limit && bytes[end] != 0) ++end;
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), end - at);
}

// The first top-level chunk when it is a form of `type`.
std::optional<iff::Chunk> leading_form(Bytes bytes, const char* type) {
    const auto top = iff::iter_chunks(bytes, 0, bytes.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != type) return std::nullopt;
    return top.front();
}

std::optional<std::uint16_t> u16_of(Bytes payload) {
    if (payload.size() < 2) return std::nullopt;
    return le::u16(payload, 0);
}

}  // namespace

// \FACES.IFF: FORM FACE holding
//   FORM SHAP per character: DATA (name NUL ...; at 12: i16 x,y of eyes, mouth, uniform; at 36:
//     i16 x,y of the hand; 40 bytes or more), HEAD, EYES, MOTH, UNIF, HAND (u16 picture each),
//     NEWF (present or not)
//   FORM RNDM, FORM RNDF: DATA of 8 template bytes
//   PALT: a palette patch
std::map<std::string, CharacterLayers> parse_faces_iff(Bytes bytes) {
    std::map<std::string, CharacterLayers> out;
    const auto face = leading_form(bytes, "FACE");
    if (!face) return out;
    const auto shapes = iff::children_of(bytes, *face);
    for (const iff::Chunk& shap : shapes) {
        if (!shap.is_form || shap.form_type != "SHAP") continue;
        CharacterLayers ch;
        bool has_head = false;
        const auto parts = iff::children_of(bytes, shap);
        for (const iff::Chunk& c : parts) {
            const Bytes p = iff::payload_of(bytes, c);
            if (c.is_form) continue;
            if (c.tag == "DATA") {
                ch.name = read_cstring(p, 0, p.size());
                ch.has_offsets = p.size() >= kOffsetsBytes;
                ch.offsets = {};
                if (ch.has_offsets) {
                    ch.offsets[kEyesLayer] = {le::i16(p, 12), le::i16(p, 14)};
                    ch.offsets[kMouthLayer] = {le::i16(p, 16), le::i16(p, 18)};
                    ch.offsets[kUniformLayer] = {le::i16(p, 20), le::i16(p, 22)};
                    ch.offsets[kHandLayer] = {le::i16(p, 36), le::i16(p, 38)};
                }
            } else if (c.tag == "NEWF") {
                ch.newf = true;
            } else if (const auto v = u16_of(p)) {
                // A layer chunk too short for its number is ignored.
                if (c.tag == "HEAD") {
                    ch.head = *v;
                    has_head = true;
                } else if (c.tag == "EYES") {
                    ch.eyes = *v;
                } else if (c.tag == "MOTH") {
                    ch.mouth = *v;
                } else if (c.tag == "UNIF") {
                    ch.uniform = *v;
                } else if (c.tag == "HAND") {
                    ch.hand = *v;
                }
            }
        }
        if (!has_head || ch.name.empty()) continue;
        std::string key = ch.name;
        out.insert_or_assign(std::move(key), std::move(ch));
    }
    return out;
}

// The templates are looked for from the start of FACE's contents to the end of the file, so
// RNDM and RNDF forms placed after FACE at the top level count too.
RandomTemplates parse_faces_random_templates(Bytes bytes) {
    RandomTemplates out;
    const auto face = leading_form(bytes, "FACE");
    if (!face) return out;
    bool seen_m = false;
    bool seen_f = false;
    for (const iff::Chunk& form : iff::iter_chunks(bytes, face->data_offset, bytes.size())) {
        if (!form.is_form || (form.form_type != "RNDM" && form.form_type != "RNDF")) continue;
        const bool male = form.form_type == "RNDM";
        (male ? seen_m : seen_f) = true;
        auto& target = male ? out.rndm : out.rndf;
        const auto inner = iff::children_of(bytes, form);
        for (const iff::Chunk& c : inner) {
            if (c.is_form || c.tag != "DATA") continue;
            const Bytes p = iff::payload_of(bytes, c);
            std::copy_n(p.begin(), std::min(p.size(), target.size()), target.begin());
        }
    }
    out.found = seen_m && seen_f;
    return out;
}

std::vector<std::uint8_t> parse_faces_palt_bytes(Bytes bytes) {
    const auto face = leading_form(bytes, "FACE");
    if (!face) return {};
    const auto inner = iff::children_of(bytes, *face);
    for (const iff::Chunk& c : inner) {
        if (c.is_form || c.tag != "PALT") continue;
        const Bytes p = iff::payload_of(bytes, c);
        return std::vector<std::uint8_t>(p.begin(), p.end());
    }
    return {};
}

// \EYES.IFF, top-level forms:
//   FORM FACE holding FORM XPRS per expression: INFO (name[8], u16 blink chance),
//     EYES (u16 count, then count records: name[8], u16 chance, u16 pose value)
//   FORM EYES holding DEFS chunks of 13-byte records: name[9], u16 key, u16 frame
// A count larger than its chunk stops at the chunk's end.
std::vector<EyeExpression> parse_eye_expressions(Bytes bytes) {
    std::vector<EyeExpression> out;
    for (const iff::Chunk& face : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (!face.is_form || face.form_type != "FACE") continue;
        const auto forms = iff::children_of(bytes, face);
        for (const iff::Chunk& xprs : forms) {
            if (!xprs.is_form || xprs.form_type != "XPRS") continue;
            EyeExpression expr;
            const auto parts = iff::children_of(bytes, xprs);
            for (const iff::Chunk& c : parts) {
                if (c.is_form) continue;
                const Bytes p = iff::payload_of(bytes, c);
                if (c.tag == "INFO" && p.size() >= kInfoBytes) {
                    expr.name = read_cstring(p, 0, kShortName);
                    expr.blink_chance = le::u16(p, 8);
                } else if (c.tag == "EYES" && p.size() >= 2) {
                    const std::size_t count = le::u16(p, 0);
                    const std::size_t fit = (p.size() - 2) / kEntryBytes;
                    const std::size_t n = std::min(count, fit);
                    expr.entries.reserve(n);
                    for (std::size_t k = 0; k < n; ++k) {
                        const std::size_t at = 2 + k * kEntryBytes;
                        expr.entries.push_back(
                            {read_cstring(p, at, kShortName), le::u16(p, at + 8), le::u16(p, at + 10)});
                    }
                }
            }
            out.push_back(std::move(expr));
        }
    }
    return out;
}

std::vector<EyeDef> parse_eyes_defs(Bytes bytes) {
    std::vector<EyeDef> out;
    for (const iff::Chunk& eyes : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (!eyes.is_form || eyes.form_type != "EYES") continue;
        const auto inner = iff::children_of(bytes, eyes);
        for (const iff::Chunk& c : inner) {
            if (c.is_form || c.tag != "DEFS") continue;
            const Bytes p = iff::payload_of(bytes, c);
            for (std::size_t at = 0; p.size() - at >= kDefBytes; at += kDefBytes) {
                out.push_back({read_cstring(p, at, kDefName), le::u16(p, at + 9), le::u16(p, at + 11)});
            }
        }
    }
    return out;
}

std::uint16_t eye_frame_for_name(const std::vector<EyeDef>& defs, std::string_view name) {
    for (const EyeDef& d : defs) {
        if (d.name == name) return d.frame;
    }
    return 0;
}

std::uint16_t eye_frame_for_key(const std::vector<EyeDef>& defs, std::uint16_t key) {
    for (const EyeDef& d : defs) {
        if (d.key == key) return d.frame;
    }
    return 0;
}

}  // namespace voidhaul::faces
