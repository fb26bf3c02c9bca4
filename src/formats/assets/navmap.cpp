#include "formats/assets/navmap.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <stdexcept>

namespace voidhaul::navmap {

namespace {

using Bytes = std::span<const std::uint8_t>;

iff::ChunkList children(Bytes file, const iff::Chunk& form) {
    return iff::children_of(file, form);
}

// Each picture chunk holds a whole SHP file; it is decoded from a copy of its own, so the
// decoder's offsets are relative to the chunk.
std::vector<shp::Image> pictures(Bytes file, const iff::Chunk& c) {
    const Bytes p = iff::payload_of(file, c);
    const std::vector<std::uint8_t> own(p.begin(), p.end());
    return shp::parse_shp(own);
}

// u16 left, top, right, bottom; the callers check the size first. A braced list reads left
// to right.
Rect read_rect(ByteCursor& p) {
    return {p.u16_le().value_or(0), p.u16_le().value_or(0), p.u16_le().value_or(0), p.u16_le().value_or(0)};
}

// The DATA of the first STRG form that has one: texts split at zero bytes, empty ones and
// bytes after the last zero dropped.
std::vector<std::string> read_templates(Bytes file, const iff::Chunk& form) {
    for (const auto& strg : children(file, form)) {
        if (!strg.is_form || strg.form_type != "STRG") continue;
        for (const auto& c : children(file, strg)) {
            if (c.is_form || c.tag != "DATA") continue;
            std::vector<std::string> texts;
            ByteCursor p(iff::payload_of(file, c));
            while (std::optional<std::string> text = p.text_to_nul()) {
                if (!text->empty()) texts.push_back(std::move(*text));
            }
            return texts;
        }
    }
    return {};
}

}  // namespace

// File: FORM NMAP { SHAP, GRID, MOUS (SHP files); VARS (i32 scale, i16 layout x6);
// COLR (u8 x8); FORM BTTN { QUAD, NAVI, NEXT (SHP files) }; FORM WNDW { MAIN, INFO (rect),
// BTTN (rect x3) }; FORM OBJE, BASN, BASS { FORM STRG { DATA } } }. Rects are u16 left, top,
// right, bottom; all little-endian. A later chunk of a kind replaces an earlier one.
NavMap parse_navmap(Bytes data) {
    const auto top = iff::iter_chunks(data, 0, data.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != "NMAP") {
        throw std::runtime_error("NAVMAP.IFF: no top-level FORM NMAP");
    }
    NavMap map;
    for (const auto& c : children(data, top.front())) {
        ByteCursor p(iff::payload_of(data, c));
        if (!c.is_form) {
            if (c.tag == "SHAP") {
                map.shapes = pictures(data, c);
            } else if (c.tag == "GRID") {
                map.grid = pictures(data, c);
            } else if (c.tag == "MOUS") {
                map.mouse = pictures(data, c);
            } else if (c.tag == "VARS" && p.size() >= 16) {
                map.scale = p.i32_le().value_or(0);
                for (auto& value : map.layout) value = p.i16_le().value_or(0);
            } else if (c.tag == "COLR" && p.size() >= 8) {
                for (auto& colour : map.colours) colour = p.u8().value_or(0);
            }
            continue;
        }
        if (c.form_type == "BTTN") {
            for (const auto& b : children(data, c)) {
                if (b.is_form) continue;
                if (b.tag == "QUAD") map.quad_button = pictures(data, b);
                if (b.tag == "NAVI") map.navi_button = pictures(data, b);
                if (b.tag == "NEXT") map.next_button = pictures(data, b);
            }
        } else if (c.form_type == "WNDW") {
            for (const auto& w : children(data, c)) {
                if (w.is_form) continue;
                ByteCursor wp(iff::payload_of(data, w));
                if (w.tag == "MAIN" && wp.size() >= 8) map.main_window = read_rect(wp);
                if (w.tag == "INFO" && wp.size() >= 8) map.info_window = read_rect(wp);
                if (w.tag == "BTTN" && wp.size() >= 24) {
                    for (Rect& rect : map.button_rects) rect = read_rect(wp);
                }
            }
        } else if (c.form_type == "OBJE") {
            map.obje_texts = read_templates(data, c);
        } else if (c.form_type == "BASN") {
            map.basn_texts = read_templates(data, c);
        } else if (c.form_type == "BASS") {
            map.bass_texts = read_templates(data, c);
        }
    }
    return map;
}

}  // namespace voidhaul::navmap
