#include "formats/scenes/scene.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <stdexcept>

namespace voidhaul::scene {

namespace {

using Bytes = std::span<const std::uint8_t>;

iff::ChunkList children(Bytes file, const iff::Chunk& form) {
    return iff::children_of(file, form);
}

// REGN/RECT/CORD: four u16 corner words, eight with at least 16 bytes.
bool read_cord(ByteCursor p, std::array<std::uint16_t, 8>& cord) {
    if (p.size() < 8) return false;
    const std::size_t words = p.size() >= 16 ? 8 : 4;
    for (std::size_t i = 0; i < words; ++i) cord[i] = p.u16_le().value_or(0);
    return true;
}

// SPRT: LABL, REGN or RECT (cord words), SHAP (u8 type, u16 entry, x, y), INFO (u16 hover x2),
// CLCK (any size), SEQU (u16 frames, appended). Kept only with a label.
std::optional<RectInfo> read_sprite(Bytes file, const iff::Chunk& form) {
    RectInfo r;
    r.from_sprite = true;
    for (const auto& c : children(file, form)) {
        if (c.is_form) continue;
        ByteCursor p(iff::payload_of(file, c));
        if (c.tag == "LABL") {
            r.label = p.fixed_text(p.size()).value_or(std::string());
        } else if (c.tag == "REGN" || c.tag == "RECT") {
            if (read_cord(p, r.cord)) r.is_regn = c.tag == "REGN";
        } else if (c.tag == "SHAP") {
            if (p.size() < 7) continue;
            r.has_shape = true;
            r.type = p.u8().value_or(0);
            r.entry = p.u16_le().value_or(0);
            r.x = p.u16_le().value_or(0);
            r.y = p.u16_le().value_or(0);
        } else if (c.tag == "INFO") {
            if (p.size() < 4) continue;
            r.hover = {p.u16_le().value_or(0), p.u16_le().value_or(0)};
            r.has_hover = true;
        } else if (c.tag == "CLCK") {
            r.click_to_play = true;
        } else if (c.tag == "SEQU") {
            while (const std::optional<std::uint16_t> frame = p.u16_le()) r.sequence.push_back(*frame);
        }
    }
    if (r.label.empty()) return std::nullopt;
    return r;
}

// RECT or REGN form: LABL, CORD (cord words), INFO (u8 info). Always kept.
RectInfo read_region(Bytes file, const iff::Chunk& form) {
    RectInfo r;
    r.is_regn = form.form_type == "REGN";
    for (const auto& c : children(file, form)) {
        if (c.is_form) continue;
        ByteCursor p(iff::payload_of(file, c));
        if (c.tag == "LABL") {
            r.label = p.fixed_text(p.size()).value_or(std::string());
        } else if (c.tag == "CORD") {
            read_cord(p, r.cord);
        } else if (c.tag == "INFO") {
            if (const std::optional<std::uint8_t> info = p.u8()) r.info = *info;
        }
    }
    return r;
}

void read_scene_form(Bytes file, const iff::Chunk& scene_form, Scene& scene) {
    for (const auto& part : children(file, scene_form)) {
        if (!part.is_form) continue;
        const std::string& type = part.form_type;
        if (type == "BACK") {
            // PALT: u16 palette number. SHAP of 8 or 10 bytes: u16 flag, entry, x, y[, extra].
            for (const auto& c : children(file, part)) {
                if (c.is_form) continue;
                ByteCursor p(iff::payload_of(file, c));
                if (c.tag == "PALT" && p.size() >= 2) {
                    scene.palt = p.u16_le().value_or(0);
                } else if (c.tag == "SHAP" && (p.size() == 8 || p.size() == 10)) {
                    // A braced list reads left to right; an 8-byte SHAP has no extra word (0).
                    scene.tiles.push_back({p.u16_le().value_or(0), p.u16_le().value_or(0), p.u16_le().value_or(0),
                                           p.u16_le().value_or(0), p.u16_le().value_or(0)});
                }
            }
        } else if (type == "SHIP") {
            for (const auto& c : children(file, part)) {
                if (!c.is_form && c.tag == "SHAP") scene.ship_offset = c.data_offset;
            }
        } else if (type == "FORE") {
            for (const auto& c : children(file, part)) {
                if (!c.is_form || c.form_type != "SPRT") continue;
                if (auto r = read_sprite(file, c)) scene.rects.push_back(std::move(*r));
            }
        } else if (type == "LOOK") {
            for (const auto& c : children(file, part)) {
                if (c.is_form || c.tag != "INFO") continue;
                const std::optional<std::span<const std::uint8_t>> record = ByteCursor(iff::payload_of(file, c)).take(9);
                if (!record) continue;
                std::array<std::uint8_t, 9> look{};
                std::copy(record->begin(), record->end(), look.begin());
                scene.look = look;
            }
        } else if (type == "RECT" || type == "REGN") {
            scene.rects.push_back(read_region(file, part));
        }
    }
}

}  // namespace

// File: FORM { TABL: u32 absolute offsets (little-endian; zero = no scene) ... }. At a scene
// offset o: u32 length L (little-endian), then a chunk list to o + 4 + L led by the scene
// FORM, whose child FORMs BACK, SHIP, FORE, LOOK, RECT and REGN make up the scene.
std::vector<Scene> iter_scenes(Bytes data) {
    const auto top = iff::iter_chunks(data, 0, data.size());
    if (top.empty() || !top.front().is_form) throw std::runtime_error("OPTIONS.IFF: no top-level FORM");
    const auto kids = children(data, top.front());
    const auto table = std::find_if(kids.begin(), kids.end(), [](const iff::Chunk& c) { return !c.is_form && c.tag == "TABL"; });
    if (table == kids.end()) throw std::runtime_error("OPTIONS.IFF: no TABL chunk found");

    ByteCursor entries(iff::payload_of(data, *table));
    std::vector<std::uint64_t> offsets;
    while (const std::optional<std::uint32_t> o = entries.u32_le()) {
        if (*o != 0) offsets.push_back(*o);
    }
    std::vector<Scene> scenes;
    scenes.reserve(offsets.size());
    // Entries may name one scene many times; each is read again, so the scene bytes read in all
    // are bounded by the file (twice its size, room for a few stock repeats), not by the count.
    const std::uint64_t scene_budget = 2 * static_cast<std::uint64_t>(data.size()) + 65536;
    std::uint64_t scene_bytes = 0;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        const std::uint64_t o = offsets[k];
        ByteCursor at = ByteCursor(data).from(o);
        const std::optional<std::uint32_t> declared = at.u32_le();
        if (!declared) throw std::runtime_error("OPTIONS.IFF: scene offset past the end of the file");
        const std::uint64_t length = *declared;
        scene_bytes += std::min<std::uint64_t>(length, at.remaining());
        if (scene_bytes > scene_budget)
            throw std::runtime_error("OPTIONS.IFF: the scene table names more scene bytes than the file holds");
        const auto blob = iff::iter_chunks(data, o + 4, o + 4 + length);
        if (blob.empty() || !blob.front().is_form) throw std::runtime_error("OPTIONS.IFF: scene blob has no top-level FORM");
        Scene scene;
        scene.index = static_cast<std::int32_t>(k);
        scene.offset = o;
        read_scene_form(data, blob.front(), scene);
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

// At the offset: an SHP blob whose first u32 is its whole size.
std::vector<shp::Image> decode_ship_frames(Bytes data, std::uint64_t offset) {
    ByteCursor at = ByteCursor(data).from(offset);
    const std::optional<std::uint32_t> size = ByteCursor(at).u32_le();
    if (!size) return {};
    const ByteCursor blob = at.sub(*size);
    if (blob.failed()) return {};
    return shp::parse_shp(blob.bytes());
}

// Look record: u8 nose frame (255 = no figure), mouth, hair, eyes, uniform groups, one unused
// byte, hand group (255 = none each), u16 kind: 16 the first part bank, 23 the second.
std::optional<PartBankFigure> decode_part_bank_figure(const std::array<std::uint8_t, 9>& look) {
    const std::uint16_t kind = ByteCursor(look).from(7).u16_le().value_or(0);
    if (look[0] == 255 || (kind != 16 && kind != 23)) return std::nullopt;
    const auto group = [](std::uint8_t v) { return v == 255 ? std::nullopt : std::optional<std::int32_t>(v); };
    PartBankFigure f;
    f.second_bank = kind == 23;
    f.nose_frame = look[0];
    f.mouth_group = group(look[1]);
    f.hair_group = group(look[2]);
    f.eyes_group = group(look[3]);
    f.unif_group = group(look[4]);
    f.hand_group = group(look[6]);
    return f;
}

}  // namespace voidhaul::scene
