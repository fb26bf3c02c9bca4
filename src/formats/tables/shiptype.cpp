#include "formats/tables/shiptype.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/le_read.h"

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
            if (c.tag == "INFO" && c.data_size > 8) out.generator_byte = d[c.data_offset + 8];
            if (c.tag == "ARMR" && c.data_size >= 16) {
                for (int i = 0; i < 4; ++i) {
                    out.armour_max[i] = le::u16(d, c.data_offset + 2 * i);
                    out.armour_current[i] = le::u16(d, c.data_offset + 8 + 2 * i);
                }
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
            const std::uint16_t factor = le::u16(d, c.data_offset);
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
        for (std::uint64_t i = 0; i < trrt->data_size; ++i) {
            const std::uint8_t kind = d[trrt->data_offset + i];
            if (kind >= 1 && kind <= 3) out.push_back(kind);
        }
        return true;
    });
}

bool find_gun_mounts(Bytes d, std::uint64_t begin, std::uint64_t end, std::vector<savegame::GunMount>& out) {
    return search(d, begin, end, "WEAP", [&](const iff::Chunk& form) {
        const auto guns = first_chunk(d, form, "GUNS");
        if (!guns) return false;
        for (std::uint64_t i = 0; i + 4 <= guns->data_size; i += 4) {
            const std::uint64_t at = guns->data_offset + i;
            out.push_back({d[at], d[at + 1], le::u16(d, at + 2)});
        }
        return true;
    });
}

bool find_launcher_mounts(Bytes d, std::uint64_t begin, std::uint64_t end,
                          std::vector<savegame::LauncherMount>& out) {
    return search(d, begin, end, "WEAP", [&](const iff::Chunk& form) {
        const auto lnch = first_chunk(d, form, "LNCH");
        if (!lnch) return false;
        for (std::uint64_t i = 0; i + 4 <= lnch->data_size; i += 4) {
            const std::uint64_t at = lnch->data_offset + i;
            out.push_back({d[at], d[at + 1], 0});
        }
        return true;
    });
}

bool find_missile_ammo(Bytes d, std::uint64_t begin, std::uint64_t end, std::vector<savegame::MissileAmmo>& out) {
    return search(d, begin, end, "WEAP", [&](const iff::Chunk& form) {
        const auto misl = first_chunk(d, form, "MISL");
        if (!misl) return false;
        for (std::uint64_t i = 0; i + 3 <= misl->data_size; i += 3) {
            const std::uint64_t at = misl->data_offset + i;
            out.push_back({d[at], le::u16(d, at + 1)});
        }
        return true;
    });
}

bool find_energy_components(Bytes d, std::uint64_t begin, std::uint64_t end, std::vector<EnergyComponentRef>& out) {
    return search(d, begin, end, "ENER", [&](const iff::Chunk& form) {
        for (const iff::Chunk& c : children(d, form)) {
            if (c.is_form || c.tag != "INFO" || c.data_size <= 8) continue;
            if ((c.data_size & 1) == 0) {
                for (std::uint64_t i = 8; i + 2 <= c.data_size; i += 2) out.push_back({le::u16(d, c.data_offset + i)});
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
    const std::uint64_t at = info->data_offset;
    out.randomize = d[at + 8] != 0;
    std::uint64_t row_size = 4;
    std::uint64_t flag_at = 3;
    if (out.randomize) {
        if (info->data_size <= 10) return;
        out.pick_min = d[at + 9];
        out.pick_max = d[at + 10];
        row_size = 6;
        flag_at = 5;
    }
    if (data->data_size == 0 || data->data_size % row_size != 0) return;
    for (std::uint64_t i = 0; i < data->data_size; i += row_size) {
        const std::uint64_t row = data->data_offset + i;
        CargoTemplateEntry entry;
        entry.commodity = d[row];
        entry.quantity_min = le::u16(d, row + 1);
        entry.quantity_max = out.randomize ? le::u16(d, row + 3) : entry.quantity_min;
        entry.jettison = d[row + flag_at] != 0;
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
