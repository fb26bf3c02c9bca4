#include "mods/weapons_live.h"

namespace voidhaul::weapons_mods {

namespace {
int wanted_source(const WeaponMods& mods, bool on) { return on && !(mods.guns.empty() && mods.new_guns.empty()) ? 1 : 0; }
}  // namespace

bool sync_live_gun_catalog(std::vector<guns::GunType>& in_effect, const std::vector<guns::GunType>& stock,
                           const WeaponMods& mods, bool on, int& source) {
    const int wanted = wanted_source(mods, on);
    if (wanted == source && in_effect.size() == stock.size()) return false;
    in_effect = stock;
    source = wanted;
    return true;
}

bool sync_live_ordnance(std::vector<guns::MissileType>& missiles, std::vector<guns::LauncherType>& launchers,
                        const guns::WeaponsCatalog& stock, const WeaponMods& mods, bool on, int& source) {
    const int wanted = wanted_source(mods, on);
    if (wanted == source && missiles.size() == stock.missiles.size() && launchers.size() == stock.launchers.size())
        return false;
    missiles = stock.missiles;
    launchers = stock.launchers;
    source = wanted;
    return true;
}

}  // namespace voidhaul::weapons_mods
