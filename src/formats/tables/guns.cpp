#include "formats/tables/guns.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <optional>

namespace voidhaul::guns {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint64_t kMinFileBytes = 24;
constexpr std::size_t kGunRecordEnd = 51;  // o + 12 payload start + 39 record bytes
constexpr std::uint64_t kMinRoundBytes = 35;

float fixed(std::uint32_t v) { return static_cast<float>(v) / 256.0f; }

std::string name(ByteCursor& record, std::size_t width) { return record.fixed_text(width).value_or(std::string()); }

iff::ChunkList children(Bytes bytes, const iff::Chunk& form) {
    return iff::children_of(bytes, form);
}

// The first top-level chunk, when it is a form of `type` in a file of at least 24 bytes.
std::optional<iff::Chunk> top_form(Bytes bytes, const char* type) {
    if (bytes.size() < kMinFileBytes) return std::nullopt;
    const auto top = iff::iter_chunks(bytes, 0, bytes.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != type) return std::nullopt;
    return top.front();
}

// UNIT (1+): u8 id; when longer than 16 bytes, short_name[8] and name[8]; then u16 values to
// the end (an odd last byte ignored): wear limit, refire in 1/256 s, ...
LauncherType read_launcher(ByteCursor unit) {
    LauncherType l;
    l.id = unit.u8().value_or(0);
    if (unit.size() > 16) {
        l.short_name = name(unit, 8);
        l.name = name(unit, 8);
    }
    while (unit.can_hold(1, 2)) l.values.push_back(unit.u16_le().value_or(0));
    if (!l.values.empty()) l.wear_limit = l.values[0];
    if (l.values.size() >= 2) l.refire_s = static_cast<float>(l.values[1]) / 256.0f;
    return l;
}

// UNIT (35+): u8 id, short_name[8], type_name[8], appearance_name[8], u16 velocity, u16
// lifetime_s, u16 lock_range, u16 damage, u16 seeker.
MissileType read_round(ByteCursor unit) {
    MissileType m;
    m.id = unit.u8().value_or(0);
    m.short_name = name(unit, 8);
    m.type_name = name(unit, 8);
    m.appearance_name = name(unit, 8);
    m.velocity = static_cast<float>(unit.u16_le().value_or(0));
    m.lifetime_s = static_cast<float>(unit.u16_le().value_or(0));
    m.lock_range = unit.u16_le().value_or(0);
    m.damage = unit.u16_le().value_or(0);
    m.seeker = unit.u16_le().value_or(0);
    return m;
}

}  // namespace

// FORM GUNS { TABL: u32 file offsets, one a gun, ... }. The record at offset o is a chunk at
// o + 4 tagged UNIT whose size field is not read; payload from o + 12: short_name[5],
// name[8], appearance_name[8], u16 wear_limit, u32 velocity, u32 lifetime_s, u32 refire_s
// (all three in 1/256), u16 energy, i16 damage. A skipped entry leaves no gap in the indexes.
std::vector<GunType> parse_guns_catalog(Bytes bytes) {
    std::vector<GunType> guns;
    const auto form = top_form(bytes, "GUNS");
    if (!form) return guns;
    std::optional<iff::Chunk> tabl;
    for (const iff::Chunk& c : children(bytes, *form)) {
        if (!c.is_form && c.tag == "TABL") {
            tabl = c;
            break;
        }
    }
    if (!tabl || tabl->data_size < 4) return guns;
    ByteCursor offsets(iff::payload_of(bytes, *tabl));
    guns.reserve(offsets.size() / 4);
    const ByteCursor file(bytes);
    while (const std::optional<std::uint32_t> o = offsets.u32_le()) {
        ByteCursor record = file.range(*o, kGunRecordEnd);
        if (!record.skip(4) || !record.starts_with("UNIT") || !record.skip(8)) continue;
        GunType g;
        g.short_name = name(record, 5);
        g.name = name(record, 8);
        g.appearance_name = name(record, 8);
        g.wear_limit = record.u16_le().value_or(0);
        g.velocity = fixed(record.u32_le().value_or(0));
        g.lifetime_s = fixed(record.u32_le().value_or(0));
        g.refire_s = fixed(record.u32_le().value_or(0));
        g.energy = record.u16_le().value_or(0);
        g.damage = record.i16_le().value_or(0);
        guns.push_back(std::move(g));
    }
    return guns;
}

// FORM WEAP { FORM LNCH { UNIT... }, FORM MISL { UNIT... }, ... }; other children ignored.
WeaponsCatalog parse_weapons_catalog(Bytes bytes) {
    WeaponsCatalog catalog;
    const auto form = top_form(bytes, "WEAP");
    if (!form) return catalog;
    for (const iff::Chunk& group : children(bytes, *form)) {
        if (!group.is_form) continue;
        const bool launchers = group.form_type == "LNCH";
        if (!launchers && group.form_type != "MISL") continue;
        for (const iff::Chunk& c : children(bytes, group)) {
            if (c.is_form || c.tag != "UNIT") continue;
            if (launchers && c.data_size >= 1) {
                catalog.launchers.push_back(read_launcher(ByteCursor(iff::payload_of(bytes, c))));
            } else if (!launchers && c.data_size >= kMinRoundBytes) {
                catalog.missiles.push_back(read_round(ByteCursor(iff::payload_of(bytes, c))));
            }
        }
    }
    return catalog;
}

// FORM ITTS { GUNS: one palette index a gun, ... }; the first ITTS with a GUNS chunk wins.
std::vector<std::uint8_t> parse_itts_gun_colors(Bytes bytes) {
    for (const iff::Chunk& form : iff::iter_chunks(bytes, 0, bytes.size())) {
        if (!form.is_form || form.form_type != "ITTS") continue;
        for (const iff::Chunk& c : children(bytes, form)) {
            if (!c.is_form && c.tag == "GUNS") {
                const std::span<const std::uint8_t> data = iff::payload_of(bytes, c);
                return {data.begin(), data.end()};
            }
        }
    }
    return {};
}

void fill_ordnance_flight_models(std::vector<MissileType>& missiles, const FlightLookup& lookup) {
    if (!lookup) return;
    for (MissileType& m : missiles) {
        float accel = 0.0f;
        float max_speed = 0.0f;
        if (lookup(m.appearance_name, accel, max_speed)) {
            m.accel = accel;
            m.max_speed = max_speed;
        }
    }
}

}  // namespace voidhaul::guns
