#pragma once

#include "formats/saves/savegame_ship.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The weapons mods' guns as the session sees them: type codes 128 and up, each standing in
// for a stock gun (its alias) in the stock save. The registry is built elsewhere from the
// weapons mods and the dealer rows and handed over whole; until then it is empty.
namespace voidhaul::game {

struct PlayerSession;
struct ShipLoadout;

struct ModGun {
    std::string key;  // "<mod>/<name>"
    std::uint8_t type = 0;  // 128 + its index
    std::uint8_t alias = 0;  // the stock gun type in the stock save
    bool wear_exempt = false;
    bool sellable = true;
    std::string label;
    std::int32_t buy_price = 0;
    std::int32_t sell_price = 0;
    std::int32_t repair_price = 0;
    bool has_dealer_row = false;
    std::array<bool, 4> stock_hulls{true, true, true, true};  // by save hull code
};

// Guns ordered by type, codes dense from 128.
struct ModGunRegistry {
    std::vector<ModGun> guns;

    const ModGun* by_type(int type) const;
    const ModGun* by_key(std::string_view key) const;
};

// Process-wide, created empty on first use (thread-safe); replaced whole, read and written
// only on the thread that owns the game state. Entry pointers die with a replacement.
const ModGunRegistry& mod_gun_registry();
void set_mod_gun_registry(ModGunRegistry registry);
// Whether the weapons mods' guns are in effect; false until the client says otherwise.
bool mod_guns_in_effect();
void set_mod_guns_in_effect(bool in_effect);

// The stock gun type of a gun type: below 128 unchanged, a registered mod gun's alias, else 0.
std::uint8_t stock_weapon_type(std::uint8_t type);

// The mounts as the stock save holds them: a mod gun becomes its alias, an unregistered mod
// gun type 0; stock guns, hardpoints and wear are copied.
std::vector<savegame::GunMount> stock_gun_mounts(const std::vector<savegame::GunMount>& mounts);

// Removes every mod-gun record of the hardpoint.
void forget_mod_gun_slot(ShipLoadout& loadout, std::uint8_t hardpoint);
// Forgets the hardpoint's record, then records a registered mod gun's key there.
void note_gun_mounted(ShipLoadout& loadout, std::uint8_t hardpoint, std::uint8_t gun_type);
// Adds the starting rounds of a gun that uses ammunition. Stock guns use none, and no
// weapons-mod gun catalogue is in effect yet, so this adds nothing for now.
void note_gun_rounds_mounted(ShipLoadout& loadout, std::uint8_t gun_type);

// Brings the mod-gun records and the mounts in line with the registry: with `on` a mount
// holds its mod gun's code, else the gun's alias. True when anything changed.
bool sync_mod_guns(ShipLoadout& loadout, bool on);
// The flown ship, then every parked ship.
bool sync_session_mod_guns(PlayerSession& session, bool on);

}  // namespace voidhaul::game
