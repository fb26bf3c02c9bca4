#pragma once

#include "formats/saves/savegame_entry.h"
#include "formats/tables/shipart.h"
#include "game/mod_records/mod_hull.h"
#include "sim/ship/player_hardpoint_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The hulls a player can fly: the four stock hulls, ships-mod hulls standing on one of them
// (their alias), and player_hulls overrides (a ships mod's change of a stock hull). The hull
// class numbers the stock hulls Dozeva 1, Zaziz 2, Dazivazaz 3, Zadave 4; the save code is
// the class minus one; the stock slot is the order of the stock table: Dozeva 0,
// Dazivazaz 1, Zadave 2, Zaziz 3.
namespace voidhaul::game {

struct ShipLoadout;

struct HullProfile {
    static constexpr std::uint16_t kModHullSlot = 0xFFFF;

    std::uint16_t stock_slot = kModHullSlot;  // an override carries the slot it replaces
    savegame::HullClass hull_class = savegame::HullClass::none;
    std::int32_t save_code = -1;
    std::size_t alias_slot = 0;  // the stock slot it stands on
    // Texts point at constant strings, or into the shared ships-mod data the profile keeps
    // alive through mod_hull.
    const char* key = "";  // "dozeva" ...; "<mod>/<key>" for a ships-mod hull
    const char* display_name = "";
    const char* appearance = "";  // APPEARNC\<appearance>.IFF names the skeleton
    const char* type_key = "";
    const char* appearance_file = "";
    const char* death_appearance_file = "";
    const char* midgame_ship = "";
    shipart::Category art_category = shipart::Category::kDozeva;
    std::int32_t energy_gauge_bars = 0;
    std::size_t cockpit_slot = 0;
    std::int32_t skeleton_index = -1;
    std::vector<std::uint8_t> gun_hardpoints;       // forward
    std::vector<std::uint8_t> launcher_hardpoints;  // forward
    sim::PlayerHardpointLayout hardpoints;
    bool own_turret_seats = false;  // false: turrets counted by kind
    std::uint16_t cargo_capacity = 0;  // without a cargo expansion
    std::int32_t picker_scene = 0;
    const char* limits_tag = "";
    const char* purchase_conversation = "";
    const char* same_hull_conversation = "";
    std::shared_ptr<const ModHull> mod_hull;
    bool player_hulls_mark = false;
    bool session_offered = false;  // the multiplayer session runs its ships mod
};

namespace detail {

// The stock profiles first, in stock slot order, then the ships-mod hulls; overrides by
// stock slot.
struct HullProfileRegistry {
    std::vector<HullProfile> profiles;
    std::array<std::optional<HullProfile>, 4> overrides;
    bool ship_mods_in_effect = false;  // the client sets it at the start of every frame
    bool multiplayer = false;          // likewise; the dedicated server sets neither flag
};

// A fresh list of the four stock profiles, in stock slot order.
std::vector<HullProfile> stock_hull_profiles();

// Process-wide, built on first use (thread-safe) with the stock profiles, no overrides and
// both flags clear. The ship mod registries and the client's frame prelude change it; it is
// read and written only on the thread that owns the game state. A profile pointer stays
// valid until the profiles or overrides change.
HullProfileRegistry& hull_profile_registry();

// The layout of a stock slot 0-3 with the given seat kinds; an empty layout carrying the
// kinds for any other slot.
sim::PlayerHardpointLayout stock_hardpoint_layout(unsigned long stock_slot, const sim::TurretSeatDevices& seat_kinds);

}  // namespace detail

// Among the four stock profiles; null for class 0 and unknown codes.
const HullProfile* hull_profile(savegame::HullClass hull_class);
const HullProfile* hull_profile_by_save_code(int save_code);
// Among the four stock profiles, the first whose key ("dozeva", ...) is exactly `key`.
const HullProfile* hull_profile_by_key(std::string_view key);
// The first registered ships-mod hull with that key; null for an empty key.
const HullProfile* mod_hull_profile(std::string_view key);

// The profile of the ship's own hull: its ships-mod hull when the key names one of the
// ship's class, else the stock profile of its class. Overrides and flags play no part.
const HullProfile* owned_hull_profile(const ShipLoadout& loadout);
// The own hull with a stock hull replaced by its override while ship mods are in effect.
const HullProfile* ship_hold_profile(const ShipLoadout& loadout);
// The profile the ship flies with: stock while ship mods are not in effect; a ships-mod
// hull the multiplayer session does not offer flies as its stock class; a stock hull takes
// its override. Null when the class has no stock profile.
const HullProfile* hull_profile_of(const ShipLoadout& loadout);

// "player_hulls.<key>" for a profile with the player_hulls mark, else the key: the name
// every per-hull value of the mods uses.
std::string hull_layer_key(const HullProfile& profile);
// Whether `name` is the profile's hull layer key; allocates nothing.
bool is_hull_layer_key(std::string_view name, const HullProfile& profile);

}  // namespace voidhaul::game
