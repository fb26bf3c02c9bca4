#pragma once

#include "formats/saves/savegame_engine.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_ship.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/weapons/ordnance_hold.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voidhaul::game {

// The equipment bays of a ship; every stock dealer item other than guns, launchers and
// ordnance goes into one. The turret bay of turret kind k is tail_turret + k.
enum class ItemBay : std::uint8_t {
    none = 0,
    shield = 1,
    engine = 2,
    armour = 3,
    ecm = 4,
    repair_droid = 5,
    gun_cooler = 6,
    shield_regenerator = 7,
    speed_enhancer = 8,
    thrust_enhancer = 9,
    cargo_expansion = 10,
    afterburner = 11,
    jump_drive = 12,
    tail_turret = 13,
    top_turret = 14,
    bottom_turret = 15,
    scanner = 16,
};

// The whole fit of one owned ship. A plain value: it keeps nothing consistent by itself;
// the fitting operations and the mod registries do.
struct ShipLoadout {
    // A turret record: a seat record (seat 0-7) on a hull that lists its own seats, or a
    // kind record (seat kKindRecord) on a hull whose turrets are counted by kind. A record
    // lives only while it is fitted or carries an item; records stay ordered seat records
    // first by seat, then kind records by kind.
    struct TurretSlot {
        static constexpr std::uint8_t kKindRecord = 255;

        std::uint8_t seat = kKindRecord;
        std::uint8_t kind = 0;  // 0 tail, 1 top, 2 bottom
        bool fitted = false;
        std::string item;  // items-mod turret item "<mod>/<key>"; empty: the stock turret

        bool operator==(const TurretSlot&) const = default;
    };
    struct ModGunSlot {
        std::uint8_t hardpoint = 0;
        std::string weapon;  // "<mod>/<key>"

        bool operator==(const ModGunSlot&) const = default;
    };
    struct ModLauncherSlot {
        std::uint8_t hardpoint = 0;
        std::string launcher;  // "<mod>/<key>"

        bool operator==(const ModLauncherSlot&) const = default;
    };
    struct ModItemSlot {
        ItemBay bay = ItemBay::none;
        std::string item;  // "<mod>/<key>"

        bool operator==(const ModItemSlot&) const = default;
    };

    std::int32_t id = 0;
    savegame::HullClass hull = savegame::HullClass::none;  // a ships-mod hull: its alias's class
    std::string mod_hull_key;
    std::vector<savegame::GunMount> guns;  // types 128 and up: weapons-mod guns
    std::vector<savegame::LauncherMount> launchers;  // hardpoint 255: internal mount
    std::optional<savegame::Scanner> scanner;
    std::optional<std::uint8_t> engine_level;
    std::vector<savegame::SaveEnergyComponentRef> generators;
    // Above the hull's own hold when a cargo expansion is fitted.
    std::optional<std::uint16_t> cargo_capacity;
    bool secret_compartment = false;
    std::optional<std::array<float, 4>> armor_current;
    float shield_generator_damage_pct = 0.0f;
    float scanner_damage_pct = 0.0f;
    std::array<float, 9> drive_damage_pct{};  // the ninth is the afterburner's
    float jump_drive_damage_pct = 0.0f;
    std::vector<float> generator_damage_pct;  // by generator instance; missing: undamaged
    std::int32_t jump_fuel = 6;
    std::int32_t shield_tier = 0;     // 1-7; 0 none
    std::int32_t armor = -1;          // -1 none, 0 Plasteel, 1 Tungsten, 2 Duraplate
    std::int32_t ecm_tier = 0;        // 1-3; 0 none
    std::int32_t repair_droid = -1;   // -1 none, 0 Repair Droid, 1 Advanced Droid
    bool afterburner = false;
    bool jump_drive = false;
    bool gun_cooler = false;
    bool shield_regenerator = false;
    bool speed_enhancer = false;
    bool thrust_enhancer = false;
    std::vector<TurretSlot> turret_slots;
    guns::OrdnanceHold ordnance;
    std::vector<ModGunSlot> mod_guns;
    std::vector<ModLauncherSlot> mod_launchers;
    std::vector<sim::GunRounds> gun_rounds;
    std::vector<ModItemSlot> mod_items;
    std::string name;  // 1-24 characters when set
    std::optional<std::int32_t> shield_level;  // the shield power level flight left set

    bool operator==(const ShipLoadout&) const = default;
};

// The items-mod new item in a bay: the first mod_items entry of that bay, else empty.
const std::string& mod_item_key(const ShipLoadout& loadout, ItemBay bay);

namespace detail {

// Seat records before kind records; seats by seat, kinds by kind.
bool record_before(const ShipLoadout::TurretSlot& a, const ShipLoadout::TurretSlot& b);
// Inserts after every record it does not come before; never merges with an equal record.
void insert_record(ShipLoadout& loadout, ShipLoadout::TurretSlot record);
// Removes the records that are neither fitted nor carry an item, keeping the order.
void drop_empty_records(ShipLoadout& loadout);
// The kind record of the kind, or the seat record of the seat; null for none.
ShipLoadout::TurretSlot* kind_record(ShipLoadout& loadout, int kind);
ShipLoadout::TurretSlot* seat_record(ShipLoadout& loadout, int seat);

}  // namespace detail

}  // namespace voidhaul::game
