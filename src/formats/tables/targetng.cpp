#include "formats/tables/targetng.h"

#include "formats/archive/chunk_reader.h"
#include "formats/tables/damage_chunk.h"
#include "util/byte_cursor.h"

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
                code = ByteCursor(p).u8();
            } else if (iff::is_data(c, "INFO") && p.size() >= 7) {
                ByteCursor info(p);
                r.can_lock = info.u8().value_or(0) != 0;
                r.itts = info.u8().value_or(0) != 0;
                r.identify_rate = info.u8().value_or(0);
                r.lock_range = info.u32_le().value_or(0);
            } else if (iff::is_form_of(c, "DAMG")) {
                damage_chunk::Damage damage;
                if (damage_chunk::read_damage_form(file, c, damage)) {
                    r.damage_capacity = static_cast<std::uint16_t>(damage.damage);
                    r.damage_steps.assign(damage.table.begin(), damage.table.end());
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
                        ByteCursor info(q);
                        for (std::uint16_t& value : r.scope_values) value = info.u16_le().value_or(0);
                        for (std::uint16_t& colour : r.contact_colors) {
                            const std::optional<std::uint16_t> read = info.u16_le();
                            if (!read) break;
                            colour = *read;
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
