#pragma once

#include "formats/saves/savegame_ship.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The ship record of a stock save read strictly into one value and written back from it.
// FORM REAL holds one FORM FITE whose children come in this order (bracketed ones optional;
// numbers little-endian):
//   CTRL          control bytes, not empty
//   FORM WEAP     [GUNS: 4 bytes a gun] [LNCH: 4 bytes a launcher] [MISL: u8 type, u16 count]
//   FORM ENER     INFO: 8 bytes ("ENERGY", 0, 0), then u16 code a slot (low byte the kind,
//                 high byte the count); DAMG: u16 damage words of every slot in slot order,
//                 either `count` words a slot or 7 words a slot
//   FORM MOBI     DAMG: 9 x u16
//   FORM SHLD     [INFO: "SHIELDS", 0, u8 level] ARMR: 8 x u16 [DAMG: u16]
//   [FORM TRGT]   INFO: "TARGETNG", u8 level; DAMG: u16
//   FORM CRGO     INFO: opaque; CRGI: u32 credits, u16 capacity, 2 bytes; DATA: 4 bytes a
//                 stack (u8 type, u16 quantity, u8 flag); DAMG: u16
//   [FORM JDRV]   INFO: 2 x u16; FORM DAMG holding DAMG: 2 x u16; DAMG: u16
//   [TRRT] opaque, not empty; [REPR] u32; [COOL] [SHBO] [SPEE] [THRU] u16 each;
//   [AFTB] empty; [ECMS] u8; [NAVQ] u8
namespace voidhaul::savegame {

struct EnergySlot {
    std::uint16_t code = 0;              // low byte the slot kind, high byte its count
    std::vector<std::uint16_t> damage;   // the slot's share of ENER DAMG
    bool operator==(const EnergySlot&) const = default;
};

struct CargoRecord {
    std::uint8_t type = 0;
    std::uint16_t quantity = 0;
    std::uint8_t flag = 0;
    bool operator==(const CargoRecord&) const = default;
};

// A shield generator or scanner: the level byte of its INFO and its DAMG word.
struct UnitState {
    std::uint8_t level = 0;
    std::uint16_t damage = 0;
    bool operator==(const UnitState&) const = default;
};

struct JumpDriveState {
    std::array<std::uint16_t, 2> info{};
    std::array<std::uint16_t, 2> inner_damage{};
    std::uint16_t damage = 0;
    bool operator==(const JumpDriveState&) const = default;
};

struct ShipState {
    std::vector<std::uint8_t> ctrl = {'P', 'L', 'A', 'Y', 'P', 'L', 'A', 'N'};
    std::vector<GunMount> guns;
    std::vector<LauncherMount> launchers;
    std::vector<MissileAmmo> missiles;
    std::vector<EnergySlot> energy_slots;
    std::array<std::uint16_t, 9> mobi_damage{};
    std::optional<UnitState> shield;
    std::array<std::uint16_t, 8> armor{};
    std::optional<UnitState> scanner;
    std::vector<std::uint8_t> cargo_info = {'C', 'A', 'R', 'G', 'O', 0, 0, 0, 0};
    std::uint32_t credits = 0;
    std::uint16_t cargo_capacity = 0;
    std::array<std::uint8_t, 2> crgi_extra{};
    std::vector<CargoRecord> cargo;
    std::uint16_t cargo_damage = 0;
    std::optional<JumpDriveState> jump_drive;
    std::vector<std::uint8_t> turrets;
    std::optional<std::uint32_t> repair;
    std::optional<std::uint16_t> cool, shbo, spee, thru;
    bool aftb = false;
    std::optional<std::uint8_t> ecms;
    std::optional<std::uint8_t> navq;

    bool operator==(const ShipState&) const = default;
};

// Nothing when the record breaks any rule of the layout above (a child out of order or
// repeated, a size that does not fit, a required part missing).
std::optional<ShipState> read_ship_state(std::span<const std::uint8_t> record);

// A whole FORM REAL built from the state alone. When `previous` holds a record that parses,
// each chunk that keeps its key and occurrence keeps that record's pad byte. Launchers are
// written grouped by type: 50, 51, 52, then any other type in list order. ENER DAMG is laid out
// so that the reader hands every slot back its own words.
std::vector<std::uint8_t> write_ship_state(const ShipState& state, const std::vector<std::uint8_t>* previous);

// The slots of a newly fitted engine of that level (absent or above 7: level 0), each with
// seven damage words of 0.
std::vector<EnergySlot> fresh_energy_slots(std::optional<std::uint8_t> engine_level);

}  // namespace voidhaul::savegame
