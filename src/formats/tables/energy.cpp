#include "formats/tables/energy.h"

#include "formats/tables/damage_chunk.h"
#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

namespace voidhaul::energy {

namespace {

iff::ChunkList children(std::span<const std::uint8_t> d, const iff::Chunk& form) {
    return iff::children_of(d, form);
}

// FORM GNRT: NAME (byte 0 the id), INFO (u32 recharge, u16 capacity), FORM DAMG.
std::optional<GeneratorComponent> read_component(std::span<const std::uint8_t> d, const iff::Chunk& form) {
    GeneratorComponent component;
    damage_chunk::Damage damage;
    bool has_info = false;
    for (const iff::Chunk& c : children(d, form)) {
        if (c.is_form) {
            if (c.form_type == "DAMG") damage_chunk::read_damage_form(d, c, damage);
        } else if (c.tag == "NAME" && c.data_size >= 1) {
            component.id = ByteCursor(iff::payload_of(d, c)).u8().value_or(0);
        } else if (c.tag == "INFO" && c.data_size >= 6) {
            ByteCursor info(iff::payload_of(d, c));
            component.recharge = info.u32_le().value_or(0);
            component.capacity = info.u16_le().value_or(0);
            has_info = true;
        }
    }
    if (!has_info) return std::nullopt;
    component.damage = damage.damage;
    component.damage_table = std::move(damage.table);
    return component;
}

}  // namespace

std::vector<GeneratorComponent> parse_generator_components(std::span<const std::uint8_t> d) {
    std::vector<GeneratorComponent> components;
    for (const iff::Chunk& syst : iff::iter_chunks(d, 0, d.size())) {
        if (!syst.is_form || syst.form_type != "SYST") continue;
        for (const iff::Chunk& gnrt : children(d, syst)) {
            if (!gnrt.is_form || gnrt.form_type != "GNRT") continue;
            if (auto component = read_component(d, gnrt)) components.push_back(std::move(*component));
        }
    }
    return components;
}

std::optional<GeneratorComponent> component_for_id(const std::vector<GeneratorComponent>& components,
                                                   std::uint8_t id) {
    for (const GeneratorComponent& c : components) {
        if (c.id == id) return c;
    }
    return std::nullopt;
}

}  // namespace voidhaul::energy
