#include "game/mod_guns.h"

#include "game/player_session.h"
#include "game/ship_loadout.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

ModGunRegistry& registry_storage() {
    static ModGunRegistry registry;
    return registry;
}

bool has_record(const std::vector<ShipLoadout::ModGunSlot>& slots, std::uint8_t hardpoint) {
    return std::any_of(slots.begin(), slots.end(), [&](const auto& s) { return s.hardpoint == hardpoint; });
}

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
    bool changed = false;
    std::vector<ShipLoadout::ModGunSlot> kept;
    for (const ShipLoadout::ModGunSlot& slot : loadout.mod_guns) {
        const ModGun* gun = registry.by_key(slot.weapon);
        const auto mount = std::find_if(loadout.guns.begin(), loadout.guns.end(),
                                        [&](const savegame::GunMount& m) { return m.hardpoint == slot.hardpoint; });
        if (!gun || mount == loadout.guns.end() || has_record(kept, slot.hardpoint)) {
            changed = true;
            continue;
        }
        if (mount->type == gun->type) {
            if (!on && gun->alias != mount->type) {
                mount->type = gun->alias;
                changed = true;
            }
        } else if (mount->type == gun->alias) {
            if (on) {
                mount->type = gun->type;
                changed = true;
            }
        } else {
            changed = true;
            continue;
        }
        kept.push_back(slot);
    }
    for (savegame::GunMount& mount : loadout.guns) {
        if (mount.type < 128 || has_record(kept, mount.hardpoint)) continue;
        if (const ModGun* gun = registry.by_type(mount.type)) {
            kept.push_back({mount.hardpoint, gun->key});
            mount.type = on ? gun->type : gun->alias;
        } else {
            mount.type = 0;
        }
        changed = true;
    }
    if (changed) loadout.mod_guns = std::move(kept);
    return changed;
}

bool sync_session_mod_guns(PlayerSession& session, bool on) {
    bool changed = sync_mod_guns(session.flown_ship, on);
    for (ParkedShip& parked : session.parked_ships) changed = sync_mod_guns(parked.loadout, on) || changed;
    return changed;
}

}  // namespace voidhaul::game
