#include "game/mod_records/mod_ordnance.h"

#include "game/fitting/mod_slot_sync.h"
#include "game/session/player_session.h"
#include "game/session/ship_loadout.h"
#include "sim/weapons/stock_ordnance.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

ModOrdnanceRegistry& registry_storage() {
    static ModOrdnanceRegistry registry;
    return registry;
}

bool& in_effect_storage() {
    static bool in_effect = false;
    return in_effect;
}

template <typename T>
const T* first_with_id(const std::vector<T>& list, int id) {
    for (const T& item : list) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

template <typename T>
const T* first_with_key(const std::vector<T>& list, std::string_view key) {
    for (const T& item : list) {
        if (item.key == key) return &item;
    }
    return nullptr;
}

constexpr std::uint8_t kMissileLauncher = 50;

}  // namespace

const ModOrdnance* ModOrdnanceRegistry::by_id(int id) const { return first_with_id(ordnance, id); }
const ModOrdnance* ModOrdnanceRegistry::by_key(std::string_view key) const { return first_with_key(ordnance, key); }
const ModLauncher* ModOrdnanceRegistry::launcher_by_id(int id) const { return first_with_id(launchers, id); }
const ModLauncher* ModOrdnanceRegistry::launcher_by_key(std::string_view key) const {
    return first_with_key(launchers, key);
}

const ModOrdnanceRegistry& mod_ordnance_registry() { return registry_storage(); }
void set_mod_ordnance_registry(ModOrdnanceRegistry registry) { registry_storage() = std::move(registry); }
bool mod_ordnance_in_effect() { return in_effect_storage(); }
void set_mod_ordnance_in_effect(bool in_effect) { in_effect_storage() = in_effect; }

std::string_view ordnance_family_of(int ordnance_id) {
    for (const guns::StockOrdnance& row : guns::kStockOrdnance) {
        if (row.id == ordnance_id) return row.family;
    }
    const ModOrdnance* round = mod_ordnance_registry().by_id(ordnance_id);
    return round ? std::string_view(round->family) : std::string_view();
}

std::string_view ordnance_family_empty_text(std::string_view family) {
    for (const ModOrdnanceFamilyText& text : mod_ordnance_registry().family_texts) {
        if (text.family == family) return text.empty_text;
    }
    return {};
}

int ammo_param_ordnance_id(int item_id) {
    if (item_id >= 0 && item_id < static_cast<int>(guns::kStockOrdnance.size())) {
        return guns::kStockOrdnance[static_cast<std::size_t>(item_id)].id;
    }
    return item_id >= 128 && item_id <= 254 ? item_id : -1;
}

std::string_view launcher_family_of(int launcher_type) {
    for (const guns::StockLauncher& row : guns::kStockLaunchers) {
        if (row.id == launcher_type && !row.family.empty()) return row.family;
    }
    const ModLauncher* launcher = mod_ordnance_registry().launcher_by_id(launcher_type);
    return launcher ? std::string_view(launcher->family) : std::string_view();
}

int launcher_alias_slot_id(int launcher_type) {
    if (launcher_type < 128) return launcher_type;
    const ModLauncher* launcher = mod_ordnance_registry().launcher_by_id(launcher_type);
    return launcher ? launcher->alias : -1;
}

const ModLauncher* dispenser_of(int launcher_type) {
    if (launcher_type < 128) return nullptr;
    const ModLauncher* launcher = mod_ordnance_registry().launcher_by_id(launcher_type);
    return launcher && launcher->dispenser ? launcher : nullptr;
}

void order_dispensers_last(ShipLoadout& loadout) {
    std::stable_partition(loadout.launchers.begin(), loadout.launchers.end(),
                          [](const savegame::LauncherMount& m) { return dispenser_of(m.type) == nullptr; });
}

void forget_mod_launcher_slot(ShipLoadout& loadout, std::uint8_t hardpoint) {
    std::erase_if(loadout.mod_launchers, [&](const auto& s) { return s.hardpoint == hardpoint; });
}

void note_launcher_mounted(ShipLoadout& loadout, std::uint8_t hardpoint, std::uint8_t launcher_type) {
    forget_mod_launcher_slot(loadout, hardpoint);
    if (const ModLauncher* launcher = mod_ordnance_registry().launcher_by_id(launcher_type)) {
        loadout.mod_launchers.push_back({hardpoint, launcher->key});
    }
}

bool sync_mod_launchers(ShipLoadout& loadout, bool on) {
    const ModOrdnanceRegistry& registry = mod_ordnance_registry();
    return detail::sync_mod_slots(
        loadout.launchers, loadout.mod_launchers,
        [&](const ShipLoadout::ModLauncherSlot& r) { return registry.launcher_by_key(r.launcher); },
        [&](std::uint8_t type) { return registry.launcher_by_id(type); }, [](const ModLauncher& l) { return l.id; },
        [&](const ModLauncher& l) { return on || l.dispenser; },  // a dispenser always holds its own id
        [](std::uint8_t hardpoint, const ModLauncher& l) { return ShipLoadout::ModLauncherSlot{hardpoint, l.key}; },
        kMissileLauncher);
}

bool sync_session_mod_launchers(PlayerSession& session, bool on) {
    bool changed = sync_mod_launchers(session.flown_ship, on);
    for (ParkedShip& parked : session.parked_ships) changed = sync_mod_launchers(parked.loadout, on) || changed;
    return changed;
}

}  // namespace voidhaul::game
