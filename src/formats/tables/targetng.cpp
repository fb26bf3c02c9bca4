#include "formats/tables/targetng.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/le_read.h"

namespace voidhaul::targetng {

namespace {

using File = std::span<const std::uint8_t>;

// Radar codes are the characters '<' (60) through 'D' (68).
constexpr std::uint8_t kFirstCode = 60;
constexpr std::uint8_t kLastCode = 68;
constexpr std::uint8_t kIdBase = 59;

}  // namespace

// FORM SYST, one FORM TRGT a radar type:
//   NAME: u8 radar type code
//   INFO: u8 can lock, u8 itts, u8 identify rate, u32 lock range
//   FORM DAMG: DAMG u16 capacity, then u16 damage steps
//   FORM RADR: SHAP (icon, broken icon); INFO u16 scope values[4], u16 contact colours[7]
std::vector<RadarTypeIcon> decode_radar_types(File file) {
    std::vector<RadarTypeIcon> types;
    const iff::ChunkList top = iff::top_level(file);
    if (top.empty() || !iff::is_form_of(top.front(), "SYST")) return types;
    for (const iff::Chunk& trgt : iff::children_of(file, top.front())) {
        if (!iff::is_form_of(trgt, "TRGT")) continue;
        RadarTypeIcon r;
        std::optional<std::uint8_t> code;
        bool icon = false;
        for (const iff::Chunk& c : iff::children_of(file, trgt)) {
            const File p = iff::payload_of(file, c);
            if (iff::is_data(c, "NAME") && !p.empty()) {
                code = p[0];
            } else if (iff::is_data(c, "INFO") && p.size() >= 7) {
                r.can_lock = p[0] != 0;
                r.itts = p[1] != 0;
                r.identify_rate = p[2];
                r.lock_range = le::u32(p, 3);
            } else if (iff::is_form_of(c, "DAMG")) {
                for (const iff::Chunk& d : iff::children_of(file, c)) {
                    if (!iff::is_data(d, "DAMG") || d.data_size < 2) continue;
                    const File q = iff::payload_of(file, d);
                    r.damage_capacity = le::u16(q, 0);
                    r.damage_steps.clear();
                    for (std::size_t at = 2; q.size() - at >= 2; at += 2) r.damage_steps.push_back(le::u16(q, at));
                }
            } else if (iff::is_form_of(c, "RADR")) {
                for (const iff::Chunk& d : iff::children_of(file, c)) {
                    if (d.is_form) continue;
                    const File q = iff::payload_of(file, d);
                    if (d.tag == "SHAP") {
                        std::vector<shp::Image> pictures = shp::parse_shp(q);
                        if (pictures.empty()) continue;
                        r.icon = std::move(pictures[0]);
                        icon = true;
                        if (pictures.size() >= 2) r.icon_broken = std::move(pictures[1]);
                    } else if (d.tag == "INFO" && q.size() >= 8) {
                        for (std::size_t i = 0; i < 4; ++i) r.scope_values[i] = le::u16(q, 2 * i);
                        for (std::size_t i = 0; i < 7 && 8 + 2 * i + 2 <= q.size(); ++i) {
                            r.contact_colors[i] = le::u16(q, 8 + 2 * i);
                        }
                    }
                }
            }
        }
        if (!code || *code < kFirstCode || *code > kLastCode || !icon) continue;
        r.id = static_cast<std::uint8_t>(*code - kIdBase);
        types.push_back(std::move(r));
    }
    return types;
}

}  // namespace voidhaul::targetng
