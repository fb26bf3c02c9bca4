#include "formats/assets/plaques.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

namespace voidhaul::plaques {

// FORM PLAQ, children in order, the last of each kind winning:
//   FORM FONT: marker chunks WIDE and/or TINY, and a SHAP of glyphs for the marked fonts
//   SHAP: the plaque pictures
//   INFO (10 bytes or more): u16 words[4], u16 extra
Plaques parse_plaques(std::span<const std::uint8_t> file) {
    Plaques out;
    const iff::ChunkList top = iff::top_level(file);
    if (top.empty() || !iff::is_form_of(top.front(), "PLAQ")) return out;
    for (const iff::Chunk& c : iff::children_of(file, top.front())) {
        if (iff::is_form_of(c, "FONT")) {
            const iff::ChunkList parts = iff::children_of(file, c);
            if (parts.empty()) continue;
            bool wide = false, tiny = false;
            std::vector<shp::Image> glyphs;
            for (const iff::Chunk& d : parts) {
                if (iff::is_data(d, "WIDE")) wide = true;
                if (iff::is_data(d, "TINY")) tiny = true;
                if (iff::is_data(d, "SHAP")) glyphs = shp::parse_shp(iff::payload_of(file, d));
            }
            if (wide && tiny) out.wide_font = glyphs;
            if (wide && !tiny) out.wide_font = std::move(glyphs);
            else if (tiny) out.tiny_font = std::move(glyphs);
        } else if (iff::is_data(c, "SHAP")) {
            out.plaques = shp::parse_shp(iff::payload_of(file, c));
        } else if (iff::is_data(c, "INFO") && c.data_size >= 10) {
            ByteCursor p(iff::payload_of(file, c));
            for (auto& word : out.info_words) word = p.u16_le().value_or(0);
            out.info_extra = p.u16_le().value_or(0);
        }
    }
    return out;
}

}  // namespace voidhaul::plaques
