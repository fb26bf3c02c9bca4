#include "formats/tables/guns.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/le_read.h"

#include <optional>

namespace voidhaul::guns {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint64_t kMinFileBytes = 24;
constexpr std::uint64_t kGunRecordEnd = 51;  // o + 12 payload start + 39 record bytes
constexpr std::uint64_t kMinRoundBytes = 35;

float fixed(std::uint32_t v) { return static_cast<float>(v) / 256.0f; }

// Up to `width` characters, ending at a NUL or the end of the file.
std::string read_name(Bytes bytes, std::uint64_t offset, std::uint64_t width) {
    std::string out;
    for (std::uint64_t i = 0; i < width && offset < bytes.size() && i < bytes.size() - offset; ++i) {
        const std::uint8_t ch = bytes[offset + i];
        if (ch == 0) break;
        out.push_back(static_cast<char>(ch));
    }
    return out;
}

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
LauncherType read_launcher(Bytes bytes, const iff::Chunk& c) {
    const std::uint64_t at = c.data_offset;
    LauncherType l;
    l.id = bytes[at];
    std::uint64_t values_at = 1;
    if (c.data_size > 16) {
        l.short_name = read_name(bytes, at + 1, 8);
        l.name = read_name(bytes, at + 9, 8);
        values_at = 17;
    }
    for (std::uint64_t off = values_at; off + 2 <= c.data_size; off += 2) l.values.push_back(le::u16(bytes, at + off));
    if (!l.values.empty()) l.wear_limit = l.values[0];
    if (l.values.size() >= 2) l.refire_s = static_cast<float>(l.values[1]) / 256.0f;
    return l;
}

// UNIT (35+): u8 id, short_name[8], type_name[8], appearance_name[8], u16 velocity, u16
// lifetime_s, u16 lock_range, u16 damage, u16 seeker.
MissileType read_round(Bytes bytes, const iff::Chunk& c) {
    const std::uint64_t at = c.data_offset;
    MissileType m;
    m.id = bytes[at];
    m.short_name = read_name(bytes, at + 1, 8);
    m.type_name = read_name(bytes, at + 9, 8);
    m.appearance_name = read_name(bytes, at + 17, 8);
    m.velocity = static_cast<float>(le::u16(bytes, at + 25));
    m.lifetime_s = static_cast<float>(le::u16(bytes, at + 27));
    m.lock_range = le::u16(bytes, at + 29);
    m.damage = le::u16(bytes, at + 31);
    m.seeker = le::u16(bytes, at + 33);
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
    const std::uint64_t count = tabl->data_size / 4;
    guns.reserve(count);
    const std::uint64_t size = bytes.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = tabl->data_offset + 4 * i;
        if (!le::fits(size, entry, 4)) break;
        const std::uint64_t o = le::u32(bytes, entry);
        if (size < o + kGunRecordEnd) continue;
        if (bytes[o + 4] != 'U' || bytes[o + 5] != 'N' || bytes[o + 6] != 'I' || bytes[o + 7] != 'T') continue;
        const std::uint64_t p = o + 12;
        GunType g;
        g.short_name = read_name(bytes, p, 5);
        g.name = read_name(bytes, p + 5, 8);
        g.appearance_name = read_name(bytes, p + 13, 8);
        g.wear_limit = le::u16(bytes, p + 21);
        g.velocity = fixed(le::u32(bytes, p + 23));
        g.lifetime_s = fixed(le::u32(bytes, p + 27));
        g.refire_s = fixed(le::u32(bytes, p + 31));
        g.energy = le::u16(bytes, p + 35);
        g.damage = le::i16(bytes, p + 37);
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
                catalog.launchers.push_back(read_launcher(bytes, c));
            } else if (!launchers && c.data_size >= kMinRoundBytes) {
                catalog.missiles.push_back(read_round(bytes, c));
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
                const auto data = bytes.subspan(c.data_offset, c.data_size);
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
