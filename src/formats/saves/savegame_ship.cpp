#include "formats/saves/savegame_ship.h"

#include "formats/archive/chunk_reader.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_layout.h"
#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul::savegame {

namespace {

using Bytes = std::span<const std::uint8_t>;

iff::ChunkList children(Bytes d, const iff::Chunk& form) {
    return iff::children_of(d, form);
}

// A chunk's bytes to read. The readers below ask for a chunk at least as long as what they
// read from it, so their reads stay inside; one that did not fit would give nothing.
ByteCursor payload(Bytes d, const iff::Chunk& c) { return ByteCursor(iff::payload_of(d, c)); }

std::optional<iff::Chunk> first_form(Bytes d, const iff::Chunk& parent, const char* form_type) {
    for (const iff::Chunk& c : children(d, parent)) {
        if (c.is_form && c.form_type == form_type) return c;
    }
    return std::nullopt;
}

// The first plain child with the tag and at least `min_size` bytes.
std::optional<iff::Chunk> first_chunk(Bytes d, const iff::Chunk& parent, const char* tag, std::uint64_t min_size) {
    for (const iff::Chunk& c : children(d, parent)) {
        if (!c.is_form && c.tag == tag && c.data_size >= min_size) return c;
    }
    return std::nullopt;
}

// The first chunk of `tag` (at least `min_size` bytes) in the first form of `form_type`.
std::optional<iff::Chunk> sub_chunk(Bytes d, const iff::Chunk& fite, const char* form_type, const char* tag,
                                    std::uint64_t min_size) {
    const auto form = first_form(d, fite, form_type);
    if (!form) return std::nullopt;
    return first_chunk(d, *form, tag, min_size);
}

std::optional<std::uint16_t> sub_u16(Bytes d, const iff::Chunk& fite, const char* form_type, const char* tag) {
    const auto c = sub_chunk(d, fite, form_type, tag, 2);
    if (!c) return std::nullopt;
    return payload(d, *c).u16_le();
}

bool has_chunk(Bytes d, const iff::Chunk& fite, const std::string& tag) {
    for (const iff::Chunk& c : children(d, fite)) {
        if (c.tag == tag) return true;
    }
    return false;
}

// The 2-byte component records from byte 8 on of an ENER INFO.
std::vector<SaveEnergyComponentRef> component_records(Bytes d, const iff::Chunk& info) {
    std::vector<SaveEnergyComponentRef> refs;
    for (ByteCursor cur = payload(d, info).from(8); cur.remaining() >= 2;) {
        const std::uint8_t id = cur.u8().value_or(0);
        refs.push_back({id, cur.u8().value_or(0)});
    }
    return refs;
}

struct Fite {
    Bytes d;
    iff::Chunk fite;
};

std::optional<Fite> fite_of(Bytes d) {
    auto fite = find_fite_form(d);
    if (!fite) return std::nullopt;
    return Fite{d, *fite};
}

std::optional<Scanner> scanner_in(const Fite& f) {
    const auto info = sub_chunk(f.d, f.fite, "TRGT", "INFO", 9);
    if (!info) return std::nullopt;
    const int id = payload(f.d, *info).from(8).u8().value_or(0);
    if (id < 60 || id > 68) return std::nullopt;
    return Scanner{static_cast<ScannerType>((id - 60) / 3), (id - 60) % 3 + 1};
}

std::optional<std::uint8_t> shield_tier_in(const Fite& f) {
    const auto info = sub_chunk(f.d, f.fite, "SHLD", "INFO", 9);
    if (!info) return std::nullopt;
    const int code = payload(f.d, *info).from(8).u8().value_or(0);
    if (code >= 90 && code <= 94) return static_cast<std::uint8_t>(code - 89);
    if (code == 101 || code == 102) return static_cast<std::uint8_t>(code - 95);
    return std::nullopt;
}

std::optional<ArmorType> armor_type_in(const Fite& f) {
    const auto armr = sub_chunk(f.d, f.fite, "SHLD", "ARMR", 2);
    if (!armr) return std::nullopt;
    switch (payload(f.d, *armr).u16_le().value_or(0)) {
    case 250: return ArmorType::plasteel;
    case 500: return ArmorType::tungsten;
    case 3000: return ArmorType::duraplate;
    default: return std::nullopt;
    }
}

std::optional<ArmorFacings> armor_facings_in(const Fite& f) {
    const auto armr = sub_chunk(f.d, f.fite, "SHLD", "ARMR", 16);
    if (!armr) return std::nullopt;
    ArmorFacings words{};
    ByteCursor cur = payload(f.d, *armr);
    for (std::uint16_t& w : words) w = cur.u16_le().value_or(0);
    return words;
}

std::optional<MobilityDamage> mobility_damage_in(const Fite& f) {
    const auto damg = sub_chunk(f.d, f.fite, "MOBI", "DAMG", 18);
    if (!damg) return std::nullopt;
    MobilityDamage values{};
    ByteCursor cur = payload(f.d, *damg);
    for (std::uint16_t& v : values) v = cur.u16_le().value_or(0);
    return values;
}

std::optional<std::int16_t> jump_drive_fuel_in(const Fite& f) {
    const auto info = sub_chunk(f.d, f.fite, "JDRV", "INFO", 2);
    if (!info) return std::nullopt;
    return payload(f.d, *info).i16_le();
}

std::optional<std::uint8_t> ecm_level_in(const Fite& f) {
    const auto ecms = first_chunk(f.d, f.fite, "ECMS", 1);
    if (!ecms) return std::nullopt;
    switch (payload(f.d, *ecms).u8().value_or(0)) {
    case 25: return 1;
    case 50: return 2;
    case 75: return 3;
    default: return std::nullopt;
    }
}

std::optional<RepairDroidTier> repair_droid_tier_in(const Fite& f) {
    const auto repr = first_chunk(f.d, f.fite, "REPR", 2);
    if (!repr) return std::nullopt;
    switch (payload(f.d, *repr).u16_le().value_or(0)) {
    case 200: return RepairDroidTier::advanced;
    case 400: return RepairDroidTier::repair_droid;
    default: return std::nullopt;
    }
}

std::optional<std::uint8_t> owned_quadrant_maps_in(const Fite& f) {
    const auto navq = first_chunk(f.d, f.fite, "NAVQ", 1);
    if (!navq) return std::nullopt;
    return payload(f.d, *navq).u8();
}

std::optional<std::uint8_t> turret_mask_in(const Fite& f) {
    const auto trrt = first_chunk(f.d, f.fite, "TRRT", 1);
    if (!trrt) return std::nullopt;
    std::uint8_t mask = 0;
    for (const std::uint8_t kind : iff::payload_of(f.d, *trrt)) {
        if (kind >= 1 && kind <= 3) mask |= static_cast<std::uint8_t>(1u << (kind - 1));
    }
    return mask;
}

std::optional<iff::Chunk> weap_chunk(const Fite& f, const char* tag) { return sub_chunk(f.d, f.fite, "WEAP", tag, 0); }

// GUNS and LNCH records: u8 type, u8 hardpoint, u16; a cut-short last record is left out.
template <typename Mount>
std::vector<Mount> mounts_in(const Fite& f, const char* tag) {
    std::vector<Mount> mounts;
    if (const auto c = weap_chunk(f, tag)) {
        for (ByteCursor cur = payload(f.d, *c); cur.remaining() >= 4;) {
            const std::uint8_t type = cur.u8().value_or(0);
            const std::uint8_t hardpoint = cur.u8().value_or(0);
            mounts.push_back({type, hardpoint, cur.u16_le().value_or(0)});
        }
    }
    return mounts;
}

std::vector<GunMount> gun_mounts_in(const Fite& f) { return mounts_in<GunMount>(f, "GUNS"); }
std::vector<LauncherMount> launcher_mounts_in(const Fite& f) { return mounts_in<LauncherMount>(f, "LNCH"); }

std::vector<MissileAmmo> missile_ammo_in(const Fite& f) {
    std::vector<MissileAmmo> ammo;
    if (const auto c = weap_chunk(f, "MISL")) {
        for (ByteCursor cur = payload(f.d, *c); cur.remaining() >= 3;) {
            const std::uint8_t type = cur.u8().value_or(0);
            ammo.push_back({type, cur.u16_le().value_or(0)});
        }
    }
    return ammo;
}

std::optional<iff::Chunk> crgi_chunk(const Fite& f, std::uint64_t min_size) {
    return sub_chunk(f.d, f.fite, "CRGO", "CRGI", min_size);
}

std::optional<Credits> credits_in(const Fite& f) {
    const auto c = crgi_chunk(f, 4);
    if (!c) return std::nullopt;
    return payload(f.d, *c).u32_le();
}

std::optional<std::uint16_t> cargo_capacity_in(const Fite& f) {
    const auto c = crgi_chunk(f, 6);
    if (!c) return std::nullopt;
    return payload(f.d, *c).from(4).u16_le();
}

bool secret_compartment_in(const Fite& f) {
    const auto c = crgi_chunk(f, 8);
    return c && payload(f.d, *c).from(6).u8().value_or(0) != 0;
}

// DATA records: u8 commodity id, u16 quantity, u8 hidden. Ids above 49 are passed over: the
// save bridge stores mod commodities as their stock twin.
std::vector<CargoEntry> cargo_items_in(const Fite& f) {
    std::vector<CargoEntry> items;
    const auto crgo = first_form(f.d, f.fite, "CRGO");
    if (!crgo) return items;
    for (const iff::Chunk& c : children(f.d, *crgo)) {
        if (c.is_form || c.tag != "DATA") continue;
        for (ByteCursor record = payload(f.d, c); record.remaining() >= 4;) {
            const std::uint8_t id = record.u8().value_or(0);
            const std::uint16_t quantity = record.u16_le().value_or(0);
            const bool hidden = record.u8().value_or(0) != 0;
            if (id >= kStockCargoCount) continue;
            CargoEntry entry;
            entry.type = id;
            entry.quantity = quantity;
            entry.hidden = hidden;
            entry.name = cargo_display_name(id);
            entry.category = cargo_category_digit_for_type(id);
            items.push_back(std::move(entry));
        }
    }
    return items;
}

std::vector<SaveEnergyComponentRef> energy_components_in(const Fite& f) {
    const auto info = sub_chunk(f.d, f.fite, "ENER", "INFO", 8);
    if (!info || (info->data_size & 1)) return {};
    return component_records(f.d, *info);
}

std::optional<std::uint8_t> engine_level_in(const Fite& f) {
    const auto info = sub_chunk(f.d, f.fite, "ENER", "INFO", 8);
    if (!info) return std::nullopt;
    EngineSlots slots;
    slots.fill(255);
    for (const SaveEnergyComponentRef& r : component_records(f.d, *info)) {
        if (r.id >= 1 && r.id <= 7) slots[r.id - 1] = r.count;
    }
    return engine_level_for_slots(slots);
}

// DAMG holds either one value per fitted component (the INFO counts summed) or a group of
// seven values per INFO record, of which the first `count` are used.
std::vector<std::uint16_t> energy_item_damage_in(const Fite& f) {
    const auto ener = first_form(f.d, f.fite, "ENER");
    if (!ener) return {};
    std::vector<SaveEnergyComponentRef> records;
    std::vector<std::uint16_t> values;
    bool has_damg = false;
    for (const iff::Chunk& c : children(f.d, *ener)) {
        if (c.is_form) continue;
        if (c.tag == "INFO" && c.data_size >= 8) {
            const auto more = component_records(f.d, c);
            records.insert(records.end(), more.begin(), more.end());
        } else if (c.tag == "DAMG") {
            has_damg = true;
            for (ByteCursor cur = payload(f.d, c); cur.remaining() >= 2;) values.push_back(cur.u16_le().value_or(0));
        }
    }
    if (!has_damg) return {};
    std::size_t total = 0;
    for (const SaveEnergyComponentRef& r : records) total += r.count;
    if (values.size() == total) return values;
    if (values.size() == 7 * records.size()) {
        std::vector<std::uint16_t> picked;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const std::size_t take = std::min<std::size_t>(records[k].count, 7);
            picked.insert(picked.end(), values.begin() + 7 * k, values.begin() + 7 * k + take);
        }
        return picked;
    }
    return {};
}

template <typename T, typename F>
T with_fite(Bytes d, F&& read) {
    const auto f = fite_of(d);
    if (!f) return T{};
    return read(*f);
}

}  // namespace

std::optional<iff::Chunk> find_weap_form(Bytes d) {
    const auto f = fite_of(d);
    return f ? first_form(d, f->fite, "WEAP") : std::nullopt;
}

std::optional<iff::Chunk> find_crgo_form(Bytes d) {
    const auto f = fite_of(d);
    return f ? first_form(d, f->fite, "CRGO") : std::nullopt;
}

bool has_fite_chunk(Bytes d, const std::string& tag) {
    const auto f = fite_of(d);
    return f && has_chunk(d, f->fite, tag);
}

std::optional<Scanner> read_scanner(Bytes d) { return with_fite<std::optional<Scanner>>(d, scanner_in); }
std::optional<std::uint8_t> read_shield_tier(Bytes d) {
    return with_fite<std::optional<std::uint8_t>>(d, shield_tier_in);
}
std::optional<ArmorType> read_armor_type(Bytes d) { return with_fite<std::optional<ArmorType>>(d, armor_type_in); }
std::optional<ArmorFacings> read_armor_facings(Bytes d) {
    return with_fite<std::optional<ArmorFacings>>(d, armor_facings_in);
}
std::optional<std::uint16_t> read_shield_generator_damage_pct(Bytes d) {
    return with_fite<std::optional<std::uint16_t>>(d, [](const Fite& f) { return sub_u16(f.d, f.fite, "SHLD", "DAMG"); });
}
std::optional<std::uint16_t> read_scanner_damage_pct(Bytes d) {
    return with_fite<std::optional<std::uint16_t>>(d, [](const Fite& f) { return sub_u16(f.d, f.fite, "TRGT", "DAMG"); });
}
std::optional<MobilityDamage> read_mobility_damage(Bytes d) {
    return with_fite<std::optional<MobilityDamage>>(d, mobility_damage_in);
}
std::optional<std::uint16_t> read_jump_drive_damage_pct(Bytes d) {
    return with_fite<std::optional<std::uint16_t>>(d, [](const Fite& f) { return sub_u16(f.d, f.fite, "JDRV", "DAMG"); });
}
std::optional<std::int16_t> read_jump_drive_fuel(Bytes d) {
    return with_fite<std::optional<std::int16_t>>(d, jump_drive_fuel_in);
}
std::optional<std::uint8_t> read_ecm_level(Bytes d) { return with_fite<std::optional<std::uint8_t>>(d, ecm_level_in); }
std::optional<RepairDroidTier> read_repair_droid_tier(Bytes d) {
    return with_fite<std::optional<RepairDroidTier>>(d, repair_droid_tier_in);
}
std::optional<std::uint8_t> read_owned_quadrant_maps(Bytes d) {
    return with_fite<std::optional<std::uint8_t>>(d, owned_quadrant_maps_in);
}
std::optional<std::uint8_t> read_turret_mask(Bytes d) {
    return with_fite<std::optional<std::uint8_t>>(d, turret_mask_in);
}

bool read_has_afterburner(Bytes d) { return has_fite_chunk(d, "AFTB"); }
bool read_has_gun_cooler(Bytes d) { return has_fite_chunk(d, "COOL"); }
bool read_has_shield_regenerator(Bytes d) { return has_fite_chunk(d, "SHBO"); }
bool read_has_speed_enhancer(Bytes d) { return has_fite_chunk(d, "SPEE"); }
bool read_has_thrust_enhancer(Bytes d) { return has_fite_chunk(d, "THRU"); }
bool read_has_jump_drive(Bytes d) {
    return with_fite<bool>(d, [](const Fite& f) { return first_form(f.d, f.fite, "JDRV").has_value(); });
}

std::vector<GunMount> read_gun_mounts(Bytes d) { return with_fite<std::vector<GunMount>>(d, gun_mounts_in); }
std::vector<LauncherMount> read_launcher_mounts(Bytes d) {
    return with_fite<std::vector<LauncherMount>>(d, launcher_mounts_in);
}
std::vector<MissileAmmo> read_missile_ammo(Bytes d) { return with_fite<std::vector<MissileAmmo>>(d, missile_ammo_in); }

std::optional<Credits> read_credits(Bytes d) { return with_fite<std::optional<Credits>>(d, credits_in); }
std::optional<std::uint16_t> read_cargo_capacity(Bytes d) {
    return with_fite<std::optional<std::uint16_t>>(d, cargo_capacity_in);
}
bool read_has_secret_compartment(Bytes d) { return with_fite<bool>(d, secret_compartment_in); }
std::vector<CargoEntry> read_cargo_items(Bytes d) { return with_fite<std::vector<CargoEntry>>(d, cargo_items_in); }

std::vector<SaveEnergyComponentRef> read_energy_components(Bytes d) {
    return with_fite<std::vector<SaveEnergyComponentRef>>(d, energy_components_in);
}
std::optional<std::uint8_t> read_engine_level(Bytes d) {
    return with_fite<std::optional<std::uint8_t>>(d, engine_level_in);
}
std::vector<std::uint16_t> read_energy_item_damage(Bytes d) {
    return with_fite<std::vector<std::uint16_t>>(d, energy_item_damage_in);
}

// The record is found once and every field read from it; the result is the same as calling
// each reader on its own.
void read_ship_record_fields(Bytes d, SaveEntry& e) {
    const auto found = fite_of(d);
    const Fite empty_fite{};
    const bool has = found.has_value();
    const Fite& f = has ? *found : empty_fite;
    e.guns = has ? gun_mounts_in(f) : std::vector<GunMount>{};
    e.launchers = has ? launcher_mounts_in(f) : std::vector<LauncherMount>{};
    e.scanner = has ? scanner_in(f) : std::nullopt;
    e.engine_level = has ? engine_level_in(f) : std::nullopt;
    e.energy_components = has ? energy_components_in(f) : std::vector<SaveEnergyComponentRef>{};
    e.shield_tier = has ? shield_tier_in(f) : std::nullopt;
    e.credits = has ? credits_in(f) : std::nullopt;
    e.ecm_level = has ? ecm_level_in(f) : std::nullopt;
    e.armor_type = has ? armor_type_in(f) : std::nullopt;
    e.armor_facings = has ? armor_facings_in(f) : std::nullopt;
    e.shield_generator_damage_pct = has ? sub_u16(d, f.fite, "SHLD", "DAMG") : std::nullopt;
    e.scanner_damage_pct = has ? sub_u16(d, f.fite, "TRGT", "DAMG") : std::nullopt;
    e.mobility_damage = has ? mobility_damage_in(f) : std::nullopt;
    e.jump_drive_damage_pct = has ? sub_u16(d, f.fite, "JDRV", "DAMG") : std::nullopt;
    e.jump_drive_fuel = has ? jump_drive_fuel_in(f) : std::nullopt;
    e.energy_item_damage = has ? energy_item_damage_in(f) : std::vector<std::uint16_t>{};
    e.repair_droid_tier = has ? repair_droid_tier_in(f) : std::nullopt;
    e.missiles = has ? missile_ammo_in(f) : std::vector<MissileAmmo>{};
    e.has_afterburner = has && has_chunk(d, f.fite, "AFTB");
    e.has_jump_drive = has && first_form(d, f.fite, "JDRV").has_value();
    e.turret_mask = has ? turret_mask_in(f) : std::nullopt;
    e.has_gun_cooler = has && has_chunk(d, f.fite, "COOL");
    e.has_shield_regenerator = has && has_chunk(d, f.fite, "SHBO");
    e.has_speed_enhancer = has && has_chunk(d, f.fite, "SPEE");
    e.has_thrust_enhancer = has && has_chunk(d, f.fite, "THRU");
    e.cargo = has ? cargo_items_in(f) : std::vector<CargoEntry>{};
    e.cargo_capacity = has ? cargo_capacity_in(f) : std::nullopt;
    e.has_secret_compartment = has && secret_compartment_in(f);
    e.owned_quadrant_maps = has ? owned_quadrant_maps_in(f) : std::nullopt;
}

}  // namespace voidhaul::savegame
