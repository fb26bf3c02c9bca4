#pragma once

#include "formats/saves/savegame_ship.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Readers of a stock ship type file, TYPES\<type name>.IFF. Each finds the first qualifying
// form in a depth-first walk of the tree, wherever it lies:
//   SHLD: INFO (byte 8 generator byte), ARMR (u16 max x4, u16 current x4: left, right, front, rear)
//   FITE: COOL, SHBO, SPEE, THRU (u16 factor, 1/256 units), TRRT (one byte a turret: 1, 2, 3)
//   WEAP: GUNS (4-byte records), LNCH (4-byte records), MISL (3-byte records)
//   ENER: INFO (8 bytes, then u16 records: low byte component id, high byte count)
//   CRGO: INFO (byte 8 randomize, bytes 9-10 pick min/max), DATA (rows of 4 or 6 bytes)
namespace voidhaul::shiptype {

struct ShieldStats {
    std::array<std::uint16_t, 4> armour_max{};
    std::array<std::uint16_t, 4> armour_current{};
    std::uint8_t generator_byte = 0;
    bool operator==(const ShieldStats&) const = default;
};

struct Improvers {
    std::optional<std::uint16_t> gun_cooler;
    std::optional<std::uint16_t> shield_regenerator;
    std::optional<std::uint16_t> speed_enhancer;
    std::optional<std::uint16_t> thrust_enhancer;
    bool operator==(const Improvers&) const = default;
};

// Low byte the energy component id, high byte how many.
struct EnergyComponentRef {
    std::uint16_t raw = 0;
    std::uint8_t id() const { return static_cast<std::uint8_t>(raw & 0xFF); }
    std::uint8_t count() const { return static_cast<std::uint8_t>(raw >> 8); }
    bool operator==(const EnergyComponentRef&) const = default;
};

struct CargoTemplateEntry {
    std::uint8_t commodity = 0;
    std::uint16_t quantity_min = 0;
    std::uint16_t quantity_max = 0;
    bool jettison = false;
    bool operator==(const CargoTemplateEntry&) const = default;
};

struct CargoManifest {
    bool randomize = false;
    std::uint8_t pick_min = 0;
    std::uint8_t pick_max = 0;
    std::vector<CargoTemplateEntry> rows;
    bool operator==(const CargoManifest&) const = default;
};

std::optional<ShieldStats> parse_shield_stats(std::span<const std::uint8_t> bytes);
Improvers parse_improvers(std::span<const std::uint8_t> bytes);
std::vector<savegame::GunMount> parse_gun_mounts(std::span<const std::uint8_t> bytes);
std::vector<savegame::LauncherMount> parse_launcher_mounts(std::span<const std::uint8_t> bytes);
std::vector<savegame::MissileAmmo> parse_missile_ammo(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> parse_turret_kinds(std::span<const std::uint8_t> bytes);
std::vector<EnergyComponentRef> parse_energy_components(std::span<const std::uint8_t> bytes);
// Empty also when the manifest found has no rows.
std::optional<CargoManifest> parse_cargo_manifest(std::span<const std::uint8_t> bytes);

}  // namespace voidhaul::shiptype
