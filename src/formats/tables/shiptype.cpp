#include "formats/tables/shiptype.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul::shiptype {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Nested forms deeper than this are not searched: no stock file comes near it, and it bounds
// the recursion on hostile input.
constexpr int kMaxDepth = 64;

iff::ChunkList children(Bytes d, const iff::Chunk& form) {
    return iff::children_of(d, form);
}

ByteCursor payload(Bytes d, const iff::Chunk& c) { return ByteCursor(iff::payload_of(d, c)); }

// Depth-first over the forms of [begin, end): a form of `form_type` is scanned, and the search
// ends when the scan says so; any form that does not end it is searched inside. A child's range
// is kept inside its parent's, so the walk visits each byte at one depth at most once.
template <typename Scan>
bool search(Bytes d, std::uint64_t begin, std::uint64_t end, const char* form_type, Scan& scan, int depth) {
    if (depth > kMaxDepth) return false;
    for (const iff::Chunk& c : iff::iter_chunks(d, begin, end)) {
        if (!c.is_form) continue;
        iff::Chunk inner = c;  // kept inside the range, as the walk of its children is
        inner.data_size = std::min(c.data_offset + c.data_size, end) - std::min(c.data_offset, end);
        if (c.form_type == form_type && scan(inner)) return true;
        const std::uint64_t inner_end = c.data_offset + inner.data_size;
        if (c.data_offset < inner_end && search(d, c.data_offset, inner_end, form_type, scan, depth + 1)) return true;
    }
    return false;
}

template <typename Scan>
bool search(Bytes d, std::uint64_t begin, std::uint64_t end, const char* form_type, Scan scan) {
    return search(d, begin, end, form_type, scan, 0);
}

bool find_shield_stats(Bytes d, std::uint64_t begin, std::uint64_t end, ShieldStats& out) {
    return search(d, begin, end, "SHLD", [&](const iff::Chunk& form) {
        bool has_armour = false;
        for (const iff::Chunk& c : children(d, form)) {
            if (c.is_form) continue;
            if (c.tag == "INFO" && c.data_size > 8) out.generator_byte = payload(d, c).from(8).u8().value_or(0);
            if (c.tag == "ARMR" && c.data_size >= 16) {
                ByteCursor armr = payload(d, c);
                for (std::uint16_t& value : out.armour_max) value = armr.u16_le().value_or(0);
                for (std::uint16_t& value : out.armour_current) value = armr.u16_le().value_or(0);
                has_armour = true;
            }
        }
        return has_armour;
    });
}

bool find_improvers(Bytes d, std::uint64_t begin, std::uint64_t end, Improvers& out) {
    return search(d, begin, end, "FITE", [&](const iff::Chunk& form) {
        for (const iff::Chunk& c : children(d, form)) {
            if (c.is_form || c.data_size < 2) continue;
            const std::uint16_t factor = payload(d, c).u16_le().value_or(0);
            if (c.tag == "COOL") out.gun_cooler = factor;
            if (c.tag == "SHBO") out.shield_regenerator = factor;
            if (c.tag == "SPEE") out.speed_enhancer = factor;
            if (c.tag == "THRU") out.thrust_enhancer = factor;
        }
        return true;
    });
}

// The first plain child of a form with the tag.
std::optional<iff::Chunk> first_chunk(Bytes d, const iff::Chunk& form, const char* tag) {
    for (const iff::Chunk& c : children(d, form)) {
        if (!c.is_form && c.tag == tag) return c;
    }
    return std::nullopt;
}

bool find_turret_kinds(Bytes d, std::uint64_t begin, std::uint64_t end, std::vector<std::uint8_t>& out) {
    return search(d, begin, end, "FITE", [&](const iff::Chunk& form) {
        const auto trrt = first_chunk(d, form, "TRRT");
        if (!trrt) return false;
        for (const std::uint8_t kind : iff::payload_of(d, *trrt)) {
            if (kind >= 1 && kind <= 3) out.push_back(kind);
        }
        return true;
    });
}

bool find_gun_mounts(Bytes d, std::uint64_t begin, std::uint64_t end, std::vector<savegame::GunMount>& out) {
    return search(d, begin, end, "WEAP", [&](const iff::Chunk& form) {
        const auto guns = first_chunk(d, form, "GUNS");
        if (!guns) return false;
        ByteCursor records = payload(d, *guns);
        while (records.can_hold(1, 4)) {
            savegame::GunMount& mount = out.emplace_back();
            mount.type = records.u8().value_or(0);
            mount.hardpoint = records.u8().value_or(0);
            mount.wear_pct = records.u16_le().value_or(0);
        }
        return true;
    });
}

bool find_launcher_mounts(Bytes d, std::uint64_t begin, std::uint64_t end,
                          std::vector<savegame::LauncherMount>& out) {
    return search(d, begin, end, "WEAP", [&](const iff::Chunk& form) {
        const auto lnch = first_chunk(d, form, "LNCH");
        if (!lnch) return false;
        ByteCursor records = payload(d, *lnch);
        while (records.can_hold(1, 4)) {
            savegame::LauncherMount& mount = out.emplace_back();
            mount.type = records.u8().value_or(0);
            mount.hardpoint = records.u8().value_or(0);
            records.skip(2);  // not read: the mount starts with no wear
        }
        return true;
    });
}

bool find_missile_ammo(Bytes d, std::uint64_t begin, std::uint64_t end, std::vector<savegame::MissileAmmo>& out) {
    return search(d, begin, end, "WEAP", [&](const iff::Chunk& form) {
        const auto misl = first_chunk(d, form, "MISL");
        if (!misl) return false;
        ByteCursor records = payload(d, *misl);
        while (records.can_hold(1, 3)) {
            savegame::MissileAmmo& ammo = out.emplace_back();
            ammo.type = records.u8().value_or(0);
            ammo.count = records.u16_le().value_or(0);
        }
        return true;
    });
}

bool find_energy_components(Bytes d, std::uint64_t begin, std::uint64_t end, std::vector<EnergyComponentRef>& out) {
    return search(d, begin, end, "ENER", [&](const iff::Chunk& form) {
        for (const iff::Chunk& c : children(d, form)) {
            if (c.is_form || c.tag != "INFO" || c.data_size <= 8) continue;
            if ((c.data_size & 1) == 0) {
                ByteCursor refs = payload(d, c).from(8);
                while (refs.can_hold(1, 2)) out.push_back({refs.u16_le().value_or(0)});
            }
            return true;
        }
        return false;
    });
}

void scan_cargo_manifest(Bytes d, const iff::Chunk& form, CargoManifest& out) {
    std::optional<iff::Chunk> info;
    std::optional<iff::Chunk> data;
    for (const iff::Chunk& c : children(d, form)) {
        if (c.is_form) continue;
        if (c.tag == "INFO") info = c;
        if (c.tag == "DATA") data = c;
    }
    if (!info || !data || info->data_size <= 8) return;
    ByteCursor head = payload(d, *info).from(8);
    out.randomize = head.u8().value_or(0) != 0;
    std::uint64_t row_size = 4;
    if (out.randomize) {
        if (info->data_size <= 10) return;
        out.pick_min = head.u8().value_or(0);
        out.pick_max = head.u8().value_or(0);
        row_size = 6;
    }
    // Row: u8 commodity, u16 quantity (two, least and most, when randomized), u8 jettison.
    ByteCursor rows = payload(d, *data);
    if (rows.size() == 0 || rows.size() % row_size != 0) return;
    while (rows.can_hold(1, row_size)) {
        CargoTemplateEntry entry;
        entry.commodity = rows.u8().value_or(0);
        entry.quantity_min = rows.u16_le().value_or(0);
        entry.quantity_max = out.randomize ? rows.u16_le().value_or(0) : entry.quantity_min;
        entry.jettison = rows.u8().value_or(0) != 0;
        out.rows.push_back(entry);
    }
}

bool find_cargo_manifest(Bytes d, std::uint64_t begin, std::uint64_t end, CargoManifest& out) {
    return search(d, begin, end, "CRGO", [&](const iff::Chunk& form) {
        scan_cargo_manifest(d, form, out);
        return true;
    });
}

}  // namespace

std::optional<ShieldStats> parse_shield_stats(Bytes d) {
    ShieldStats stats;
    if (!find_shield_stats(d, 0, d.size(), stats)) return std::nullopt;
    return stats;
}

Improvers parse_improvers(Bytes d) {
    Improvers improvers;
    find_improvers(d, 0, d.size(), improvers);
    return improvers;
}

std::vector<savegame::GunMount> parse_gun_mounts(Bytes d) {
    std::vector<savegame::GunMount> mounts;
    find_gun_mounts(d, 0, d.size(), mounts);
    return mounts;
}

std::vector<savegame::LauncherMount> parse_launcher_mounts(Bytes d) {
    std::vector<savegame::LauncherMount> mounts;
    find_launcher_mounts(d, 0, d.size(), mounts);
    return mounts;
}

std::vector<savegame::MissileAmmo> parse_missile_ammo(Bytes d) {
    std::vector<savegame::MissileAmmo> ammo;
    find_missile_ammo(d, 0, d.size(), ammo);
    return ammo;
}

std::vector<std::uint8_t> parse_turret_kinds(Bytes d) {
    std::vector<std::uint8_t> kinds;
    find_turret_kinds(d, 0, d.size(), kinds);
    return kinds;
}

std::vector<EnergyComponentRef> parse_energy_components(Bytes d) {
    std::vector<EnergyComponentRef> refs;
    find_energy_components(d, 0, d.size(), refs);
    return refs;
}

std::optional<CargoManifest> parse_cargo_manifest(Bytes d) {
    CargoManifest manifest;
    if (!find_cargo_manifest(d, 0, d.size(), manifest) || manifest.rows.empty()) return std::nullopt;
    return manifest;
}

}  // namespace voidhaul::shiptype
