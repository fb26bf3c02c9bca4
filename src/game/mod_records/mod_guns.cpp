#include "game/mod_records/mod_guns.h"

#include "game/fitting/mod_slot_sync.h"
#include "game/session/player_session.h"
#include "game/session/ship_loadout.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

ModGunRegistry& registry_storage() {
    static ModGunRegistry registry;
    return registry;
}

// What a mount of an unregistered mod gun becomes.
constexpr std::uint8_t kStockGunFallback = 0;

}  // namespace

const ModGun* ModGunRegistry::by_type(int type) const {
    if (type < 128) return nullptr;
    const auto index = static_cast<std::size_t>(type - 128);
    return index < guns.size() ? &guns[index] : nullptr;
}

const ModGun* ModGunRegistry::by_key(std::string_view key) const {
    for (const ModGun& gun : guns) {
        if (gun.key == key) return &gun;
    }
    return nullptr;
}

const ModGunRegistry& mod_gun_registry() { return registry_storage(); }

void set_mod_gun_registry(ModGunRegistry registry) { registry_storage() = std::move(registry); }

std::uint8_t stock_weapon_type(std::uint8_t type) {
    if (type < 128) return type;
    const ModGun* gun = mod_gun_registry().by_type(type);
    return gun ? gun->alias : std::uint8_t{0};
}

std::vector<savegame::GunMount> stock_gun_mounts(const std::vector<savegame::GunMount>& mounts) {
    const ModGunRegistry& registry = mod_gun_registry();
    std::vector<savegame::GunMount> out = mounts;
    for (savegame::GunMount& m : out) {
        if (m.type < 128) continue;
        const ModGun* gun = registry.by_type(m.type);
        m.type = gun ? gun->alias : kStockGunFallback;
    }
    return out;
}

namespace {
bool& guns_in_effect_storage() {
    static bool in_effect = false;
    return in_effect;
}
}  // namespace

bool mod_guns_in_effect() { return guns_in_effect_storage(); }
void set_mod_guns_in_effect(bool in_effect) { guns_in_effect_storage() = in_effect; }

void forget_mod_gun_slot(ShipLoadout& loadout, std::uint8_t hardpoint) {
    std::erase_if(loadout.mod_guns, [&](const auto& s) { return s.hardpoint == hardpoint; });
}

void note_gun_mounted(ShipLoadout& loadout, std::uint8_t hardpoint, std::uint8_t gun_type) {
    forget_mod_gun_slot(loadout, hardpoint);
    if (const ModGun* gun = mod_gun_registry().by_type(gun_type)) {
        loadout.mod_guns.push_back({hardpoint, gun->key});
    }
}

void note_gun_rounds_mounted(ShipLoadout&, std::uint8_t) {}

bool sync_mod_guns(ShipLoadout& loadout, bool on) {
    const ModGunRegistry& registry = mod_gun_registry();
    return detail::sync_mod_slots(
        loadout.guns, loadout.mod_guns, [&](const ShipLoadout::ModGunSlot& r) { return registry.by_key(r.weapon); },
        [&](std::uint8_t type) { return registry.by_type(type); }, [](const ModGun& g) { return g.type; },
        [&](const ModGun&) { return on; },
        [](std::uint8_t hardpoint, const ModGun& g) { return ShipLoadout::ModGunSlot{hardpoint, g.key}; },
        kStockGunFallback);
}

bool sync_session_mod_guns(PlayerSession& session, bool on) {
    bool changed = sync_mod_guns(session.flown_ship, on);
    for (ParkedShip& parked : session.parked_ships) changed = sync_mod_guns(parked.loadout, on) || changed;
    return changed;
}

}  // namespace voidhaul::game
