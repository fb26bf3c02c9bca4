#include "formats/tables/shields.h"

#include "formats/tables/damage_chunk.h"
#include "formats/archive/chunk_reader.h"
#include "formats/archive/le_read.h"

namespace voidhaul::shields {

namespace {

iff::ChunkList children(std::span<const std::uint8_t> d, const iff::Chunk& form) {
    return iff::children_of(d, form);
}

// One tier form: INFO (at least 19 bytes) u8 ramp steps, u32 damage factor, u16 regen,
// u32 power, u16 capacity x4 (left, right, front, rear); FORM DAMG with the damage record.
std::optional<ShieldTier> read_tier(std::span<const std::uint8_t> d, const iff::Chunk& form) {
    ShieldTier tier;
    bool has_info = false;
    damage_chunk::Damage damage;
    for (const iff::Chunk& c : children(d, form)) {
        if (c.is_form) {
            if (c.form_type == "DAMG") damage_chunk::read_damage_form(d, c, damage);
            continue;
        }
        if (c.tag != "INFO" || c.data_size < 19) continue;
        const std::uint64_t at = c.data_offset;
        tier.ramp_steps = d[at];
        tier.damage_factor = le::u32(d, at + 1);
        tier.regen = le::u16(d, at + 5);
        tier.power = le::u32(d, at + 7);
        for (int i = 0; i < 4; ++i) tier.capacity[i] = le::u16(d, at + 11 + 2 * i);
        has_info = true;
    }
    if (!has_info) return std::nullopt;
    tier.damage = damage.damage;
    tier.damage_table = std::move(damage.table);
    return tier;
}

}  // namespace

// FORM SYST: TABL chunks of u32 offsets, the tier of offset o being the form at byte o + 4.
std::vector<ShieldTier> parse_shield_tiers(std::span<const std::uint8_t> d) {
    std::vector<ShieldTier> tiers;
    for (const iff::Chunk& syst : iff::iter_chunks(d, 0, d.size())) {
        if (!syst.is_form || syst.form_type != "SYST") continue;
        for (const iff::Chunk& tabl : children(d, syst)) {
            if (tabl.is_form || tabl.tag != "TABL" || tabl.data_size < 4) continue;
            for (std::uint64_t i = 0; i + 4 <= tabl.data_size; i += 4) {
                const std::uint64_t at = std::uint64_t{le::u32(d, tabl.data_offset + i)} + 4;
                if (at >= d.size()) continue;
                const auto found = iff::iter_chunks(d, at, d.size());
                if (found.empty() || !found.front().is_form) continue;
                if (auto tier = read_tier(d, found.front())) tiers.push_back(std::move(*tier));
            }
        }
    }
    return tiers;
}

std::optional<ShieldTier> tier_for_byte(const std::vector<ShieldTier>& tiers, std::uint8_t generator_byte) {
    if (generator_byte < 90) return std::nullopt;
    const std::size_t index = generator_byte - 90u;
    if (index >= tiers.size()) return std::nullopt;
    return tiers[index];
}

}  // namespace voidhaul::shields
