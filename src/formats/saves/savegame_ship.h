#pragma once

#include "formats/archive/iff.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_engine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Readers of the ship record of a stock save: FORM REAL holding FORM FITE, whose children are
// CTRL, FORM WEAP (GUNS, LNCH, MISL), FORM ENER (INFO, DAMG), FORM MOBI (DAMG), FORM SHLD
// (INFO, ARMR, DAMG), FORM TRGT (INFO, DAMG), FORM CRGO (INFO, CRGI, DATA, DAMG), FORM JDRV
// (INFO, FORM DAMG, DAMG), then TRRT, REPR, COOL, SHBO, SPEE, THRU, AFTB, ECMS, NAVQ.
// Each reader finds the record afresh and looks only for its own chunk; whatever is missing,
// short or out of range gives nothing.
namespace voidhaul::savegame {

struct SaveEntry;

// GUNS record: u8 gun type, u8 hardpoint (from 1), u16 wear in percent.
struct GunMount {
    std::uint8_t type = 0;
    std::uint8_t hardpoint = 0;
    std::uint16_t wear_pct = 0;
    bool operator==(const GunMount&) const = default;
};

// LNCH record: u8 launcher type, u8 hardpoint, u16 wear.
struct LauncherMount {
    std::uint8_t type = 0;
    std::uint8_t hardpoint = 0;
    std::uint16_t wear = 0;
    bool operator==(const LauncherMount&) const = default;
};

// MISL record (3 bytes): u8 missile type, u16 count.
struct MissileAmmo {
    std::uint8_t type = 0;
    std::uint16_t count = 0;
    bool operator==(const MissileAmmo&) const = default;
};

enum class ScannerType : std::int32_t { divu = 0, hunter = 1, b_and_s = 2 };

// Scanner ids 60 to 68: type (id - 60) / 3, level (id - 60) % 3 + 1.
struct Scanner {
    ScannerType type = ScannerType::divu;
    std::int32_t level = 1;
    bool operator==(const Scanner&) const = default;
};

using Credits = std::uint32_t;

using ArmorFacings = std::array<std::uint16_t, 8>;
using MobilityDamage = std::array<std::uint16_t, 9>;

// The lookups the readers share.
std::optional<iff::Chunk> find_weap_form(std::span<const std::uint8_t> bytes);
std::optional<iff::Chunk> find_crgo_form(std::span<const std::uint8_t> bytes);
bool has_fite_chunk(std::span<const std::uint8_t> bytes, const std::string& tag);

std::optional<Scanner> read_scanner(std::span<const std::uint8_t> bytes);
std::optional<std::uint8_t> read_shield_tier(std::span<const std::uint8_t> bytes);
std::optional<ArmorType> read_armor_type(std::span<const std::uint8_t> bytes);
std::optional<ArmorFacings> read_armor_facings(std::span<const std::uint8_t> bytes);
std::optional<std::uint16_t> read_shield_generator_damage_pct(std::span<const std::uint8_t> bytes);
std::optional<std::uint16_t> read_scanner_damage_pct(std::span<const std::uint8_t> bytes);
std::optional<MobilityDamage> read_mobility_damage(std::span<const std::uint8_t> bytes);
std::optional<std::uint16_t> read_jump_drive_damage_pct(std::span<const std::uint8_t> bytes);
std::optional<std::int16_t> read_jump_drive_fuel(std::span<const std::uint8_t> bytes);

std::optional<std::uint8_t> read_ecm_level(std::span<const std::uint8_t> bytes);
std::optional<RepairDroidTier> read_repair_droid_tier(std::span<const std::uint8_t> bytes);
std::optional<std::uint8_t> read_owned_quadrant_maps(std::span<const std::uint8_t> bytes);
std::optional<std::uint8_t> read_turret_mask(std::span<const std::uint8_t> bytes);

bool read_has_afterburner(std::span<const std::uint8_t> bytes);
bool read_has_gun_cooler(std::span<const std::uint8_t> bytes);
bool read_has_shield_regenerator(std::span<const std::uint8_t> bytes);
bool read_has_speed_enhancer(std::span<const std::uint8_t> bytes);
bool read_has_thrust_enhancer(std::span<const std::uint8_t> bytes);
bool read_has_jump_drive(std::span<const std::uint8_t> bytes);

std::vector<GunMount> read_gun_mounts(std::span<const std::uint8_t> bytes);
std::vector<LauncherMount> read_launcher_mounts(std::span<const std::uint8_t> bytes);
std::vector<MissileAmmo> read_missile_ammo(std::span<const std::uint8_t> bytes);

std::optional<Credits> read_credits(std::span<const std::uint8_t> bytes);
std::optional<std::uint16_t> read_cargo_capacity(std::span<const std::uint8_t> bytes);
bool read_has_secret_compartment(std::span<const std::uint8_t> bytes);
std::vector<CargoEntry> read_cargo_items(std::span<const std::uint8_t> bytes);

std::vector<SaveEnergyComponentRef> read_energy_components(std::span<const std::uint8_t> bytes);
std::optional<std::uint8_t> read_engine_level(std::span<const std::uint8_t> bytes);
std::vector<std::uint16_t> read_energy_item_damage(std::span<const std::uint8_t> bytes);

// Overwrites every ship field of the entry with its reader's result.
void read_ship_record_fields(std::span<const std::uint8_t> bytes, SaveEntry& entry);

}  // namespace voidhaul::savegame
