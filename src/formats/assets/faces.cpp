#include "formats/assets/faces.h"

#include "formats/archive/iff.h"
#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul::faces {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kOffsetsBytes = 40;
constexpr std::size_t kInfoBytes = 10;
constexpr std::size_t kEntryBytes = 12;
constexpr std::size_t kShortName = 8;
constexpr std::size_t kDefName = 9;

// The first top-level chunk when it is a form of `type`.
std::optional<iff::Chunk> leading_form(Bytes bytes, const char* type) {
    const auto top = iff::iter_chunks(bytes, 0, bytes.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != type) return std::nullopt;
    return top.front();
}

// An i16 x, y pair; the caller checks the size first. A braced list reads left to right.
LayerOffset read_offset(ByteCursor& p) { return {p.i16_le().value_or(0), p.i16_le().value_or(0)}; }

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
                ch.name = ByteCursor(p).fixed_text(p.size()).value_or(std::string());
                ch.has_offsets = p.size() >= kOffsetsBytes;
                ch.offsets = {};
                if (ch.has_offsets) {
                    ByteCursor layers = ByteCursor(p).from(12);
                    ch.offsets[kEyesLayer] = read_offset(layers);
                    ch.offsets[kMouthLayer] = read_offset(layers);
                    ch.offsets[kUniformLayer] = read_offset(layers);
                    ByteCursor hand = ByteCursor(p).from(36);
                    ch.offsets[kHandLayer] = read_offset(hand);
                }
            } else if (c.tag == "NEWF") {
                ch.newf = true;
            } else if (const auto v = ByteCursor(p).u16_le()) {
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
                ByteCursor p(iff::payload_of(bytes, c));
                if (c.tag == "INFO" && p.size() >= kInfoBytes) {
                    expr.name = p.fixed_text(kShortName).value_or(std::string());
                    expr.blink_chance = p.u16_le().value_or(0);
                } else if (c.tag == "EYES" && p.size() >= 2) {
                    const std::size_t count = p.u16_le().value_or(0);
                    const std::size_t n = std::min(count, p.remaining() / kEntryBytes);
                    expr.entries.reserve(n);
                    for (std::size_t k = 0; k < n; ++k) {
                        expr.entries.push_back({p.fixed_text(kShortName).value_or(std::string()),
                                                p.u16_le().value_or(0), p.u16_le().value_or(0)});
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
            ByteCursor p(iff::payload_of(bytes, c));
            // A part record at the end is dropped.
            for (;;) {
                std::optional<std::string> name = p.fixed_text(kDefName);
                const std::optional<std::uint16_t> key = p.u16_le();
                const std::optional<std::uint16_t> frame = p.u16_le();
                if (!frame) break;
                out.push_back({std::move(*name), *key, *frame});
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
