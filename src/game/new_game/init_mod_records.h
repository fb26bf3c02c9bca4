#pragma once

#include "formats/saves/savegame_entry.h"
#include "game/fitting/dealer_items.h"
#include "game/session/ship_loadout.h"
#include "sim/weapons/ordnance_hold.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of the init mods (content/mods/init/<mod>/init.json: how a new game starts) and
// of the dealer fits of ships-mod hulls, which share the ship object. Plain values.
namespace voidhaul::game {
struct PlayerSession;
}

namespace voidhaul::game::init_mods {

// One mod's file as read.
struct ModSource {
    std::string mod_name;
    std::string text;   // empty when the file was not read
    std::string error;  // why it was not read
};

// The load report of one mod; the error and lines begin with "<mod>/init.json: ".
struct ModReport {
    std::string mod_name;
    bool failed = false;
    std::string error;
    std::vector<std::string> lines;
};

struct InitStartBase {
    std::int32_t code = -1;    // stock base code 0-255; -1 for a universe base or an unresolved name
    std::string universe_key;  // "<system key>#<nav key>"; empty for a stock base
    std::string label;         // the start as the file names it

    bool operator==(const InitStartBase&) const = default;
};

struct InitGun {
    std::uint8_t hardpoint = 0;
    std::int32_t gun = -1;  // stock gun index; -1 for a weapons-mod gun
    std::string mod_key;
    std::string written;

    bool operator==(const InitGun&) const = default;
};

struct InitLauncher {
    static constexpr std::uint8_t kInternal = 255;

    std::uint8_t hardpoint = 0;  // kInternal for "internal"
    std::uint8_t kind = 0;       // the launcher type
    std::string mod_key;
    std::string written;

    bool operator==(const InitLauncher&) const = default;
};

struct InitCargo {
    std::uint8_t commodity = 0;  // stock commodity 0-39
    std::uint16_t count = 0;

    bool operator==(const InitCargo&) const = default;
};

struct InitScanner {
    std::int32_t maker = 0;  // the save's scanner type
    std::uint8_t grade = 1;

    bool operator==(const InitScanner&) const = default;
};

// The ship of a start, or a hull's dealer fit. An unset member leaves that part of the ship
// as the seed or hull has it.
struct InitShip {
    std::optional<savegame::HullClass> hull;
    std::string mod_hull_key;
    std::optional<std::vector<InitGun>> guns;            // by hardpoint
    std::optional<std::vector<InitLauncher>> launchers;  // by hardpoint
    std::optional<guns::OrdnanceHold> missiles;
    std::optional<std::int32_t> armour;        // -1 for none
    std::optional<std::int32_t> shield;        // 0 for none
    std::optional<std::int32_t> engine;        // 0 for none
    std::optional<std::int32_t> ecm;           // 0 for none
    std::optional<std::int32_t> repair_droid;  // -1 for none
    std::optional<std::array<bool, 3>> turrets;  // tail, top, bottom
    std::optional<bool> afterburner;
    std::optional<bool> jump_drive;
    std::optional<bool> cargo_expansion;
    std::optional<bool> gun_cooler;
    std::optional<bool> shield_regenerator;
    std::optional<bool> speed_enhancer;
    std::optional<bool> thrust_enhancer;
    std::optional<std::optional<InitScanner>> scanner;  // inner empty: no scanner
    std::optional<std::vector<InitCargo>> cargo;        // in file order
    std::vector<ShipLoadout::ModItemSlot> new_items;    // in the order read

    bool operator==(const InitShip&) const = default;
};

inline constexpr std::size_t kFactionCount = 9;

// One section of init.json; an unset member keeps the new pilot's seed value.
struct InitStart {
    std::optional<InitStartBase> start_base;
    std::optional<std::int32_t> credits;
    std::array<std::optional<std::int16_t>, kFactionCount> reputation;  // by stock faction index
    std::array<std::optional<std::int16_t>, kFactionCount> kills;
    std::optional<std::string> pilot_name;
    std::optional<std::string> callsign;
    std::optional<bool> mercenaries_guild;
    std::optional<bool> merchants_guild;
    std::optional<std::uint8_t> quadrant_maps;  // bit 0 Cressmere, 1 Tavonne, 2 Quillan, 3 Morwen
    InitShip ship;

    bool operator==(const InitStart&) const = default;
};

struct LoadedInitMod {
    std::string mod_name;
    InitStart start;
};

// Everything the init-mod layer loaded; never changed after loading.
struct InitMods {
    std::vector<ModReport> reports;      // one a mod, in source order
    std::vector<LoadedInitMod> mods;     // the mods without error, in source order
    std::vector<std::string> layer_errors;  // problems of the layer folder scan

    // The first loaded mod of exactly that name (letter case counts).
    const LoadedInitMod* find(std::string_view name) const;
};

// By save hull code: whether the dealer sells the item for that hull.
using HullSaleFlags = std::array<bool, 4>;

struct InitDealerRow {
    std::string label;  // exact Ship Dealer label
    HullSaleFlags sold_for_hull{true, true, true, true};
};

struct InitNewItem {
    std::string key;  // "<mod>/<key>"
    ShipItemKind kind = ShipItemKind::shield;
    std::int32_t index = 0;
    HullSaleFlags sold_for_hull{true, true, true, true};
};

struct InitBase {
    std::int32_t code = 0;
    std::string name;  // as the stock base table writes it
};

// What names are checked against; built by the caller from the loaded game and mods.
struct InitModContext {
    bool vf_game = false;
    std::vector<InitDealerRow> dealer_rows;
    std::vector<InitNewItem> new_items;
    std::vector<InitBase> bases;
    std::vector<std::string> universe_bases;  // "<system key>#<nav key>"
    const PlayerSession* template_session = nullptr;  // each start is tried on a copy of it
    // 0: a new item's key must name a loaded new item; 1: keys are accepted unchecked and not
    // recorded; 2: one that names no new item of its kind becomes a note and is left out.
    std::uint8_t new_item_mode = 0;
    std::function<bool(const std::string&)> dealer_sells;
    std::function<bool(const std::string&)> mod_gun_loaded;
    std::function<int(const std::string&)> mod_round_id;     // negative: no such round
    std::function<int(const std::string&)> mod_launcher_id;  // negative: no such launcher
};

}  // namespace voidhaul::game::init_mods
