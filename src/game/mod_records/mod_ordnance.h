#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The weapons mods' rounds and launchers (ids 128 and up) as the session sees them, and the
// family and alias look-ups that answer for stock and mod ids alike. The registry is built
// elsewhere from the weapons mods and handed over whole; until then it is empty, and every
// answer is the stock one.
namespace voidhaul::game {

struct PlayerSession;
struct ShipLoadout;

struct ModOrdnance {
    std::string key;
    std::uint8_t id = 0;
    std::uint8_t alias = 0;  // stock ordnance id 1-5; 0 for a decoy or mine like none
    std::string family;
    std::uint8_t kind = 0;  // 0 missile, 1 torpedo, 2 decoy, 3 mine
    std::string label;
    std::int32_t sell_price = 0;
    bool has_dealer_row = false;
    std::string short_name;  // up to 8 characters
};

struct ModLauncher {
    std::string key;
    std::uint8_t id = 0;
    std::uint8_t alias = 0;  // 50 or 51 for a launcher
    std::string family;
    std::optional<std::int32_t> rounds;
    std::optional<std::vector<std::uint8_t>> positions;  // forward positions it may sit on
    std::uint16_t wear_limit = 0;
    std::uint16_t alias_wear_limit = 0;
    std::string label;
    std::int32_t buy_price = 0;
    std::int32_t sell_price = 0;
    std::int32_t repair_price = 0;
    bool has_dealer_row = false;
    std::array<bool, 4> stock_hulls{true, true, true, true};  // by save hull code
    bool dispenser = false;
    bool internal = false;  // a dispenser without a position: hardpoint 255
    std::int32_t max_live = 6;
};

struct ModOrdnanceFamilyText {
    std::string family;
    std::string empty_text;
};

// Every look-up takes the first match.
struct ModOrdnanceRegistry {
    std::vector<ModOrdnance> ordnance;
    std::vector<ModOrdnanceFamilyText> family_texts;
    std::vector<ModLauncher> launchers;

    const ModOrdnance* by_id(int id) const;
    const ModOrdnance* by_key(std::string_view key) const;
    const ModLauncher* launcher_by_id(int id) const;
    const ModLauncher* launcher_by_key(std::string_view key) const;
};

// Process-wide, created empty on first use (thread-safe), with its in-effect flag (false);
// replaced whole, read and written only on the thread that owns the game state.
const ModOrdnanceRegistry& mod_ordnance_registry();
void set_mod_ordnance_registry(ModOrdnanceRegistry registry);
bool mod_ordnance_in_effect();
void set_mod_ordnance_in_effect(bool in_effect);

// Ids 1-5: "torpedo" for 1, "missile" for 2-5; else the registered round's family; else empty.
std::string_view ordnance_family_of(int ordnance_id);
// The empty text of the first registered family text of that family; else empty.
std::string_view ordnance_family_empty_text(std::string_view family);
// A stock missile item id 0-4 gives 1, 4, 2, 5, 3; 128-254 unchanged; anything else -1.
int ammo_param_ordnance_id(int item_id);
// 50 "missile", 51 "torpedo"; any other id the registered launcher's family; else empty.
std::string_view launcher_family_of(int launcher_type);
// Below 128 unchanged; a registered launcher's alias; else -1.
int launcher_alias_slot_id(int launcher_type);
// The registered launcher of that id when it is a dispenser.
const ModLauncher* dispenser_of(int launcher_type);

// Non-dispensers first, dispensers after them, each in its old order.
void order_dispensers_last(ShipLoadout& loadout);
void forget_mod_launcher_slot(ShipLoadout& loadout, std::uint8_t hardpoint);
// Forgets the hardpoint's record, then records a registered launcher's key there.
void note_launcher_mounted(ShipLoadout& loadout, std::uint8_t hardpoint, std::uint8_t launcher_type);

// As the gun sync, but a dispenser always holds its own id and an unregistered id of 128 or
// more becomes the missile launcher (50). True when anything changed.
bool sync_mod_launchers(ShipLoadout& loadout, bool on);
// The flown ship, then every parked ship.
bool sync_session_mod_launchers(PlayerSession& session, bool on);

}  // namespace voidhaul::game
