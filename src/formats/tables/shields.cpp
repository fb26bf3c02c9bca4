#include "formats/tables/shields.h"

#include "formats/tables/damage_chunk.h"
#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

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
        ByteCursor info(iff::payload_of(d, c));
        tier.ramp_steps = info.u8().value_or(0);
        tier.damage_factor = info.u32_le().value_or(0);
        tier.regen = info.u16_le().value_or(0);
        tier.power = info.u32_le().value_or(0);
        for (auto& capacity : tier.capacity) capacity = info.u16_le().value_or(0);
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
            ByteCursor offsets(iff::payload_of(d, tabl));
            while (const std::optional<std::uint32_t> offset = offsets.u32_le()) {
                const std::uint64_t at = std::uint64_t{*offset} + 4;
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
