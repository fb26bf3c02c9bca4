#include "sim/weapons/ordnance_families.h"

#include "sim/weapons/projectile_flight.h"
#include "sim/weapons/stock_ordnance.h"

namespace voidhaul::sim {

bool is_decoy_type(const guns::MissileType& type) { return type.has_family && type.family == guns::kFamilyDecoy; }
bool is_mine_type(const guns::MissileType& type) { return type.has_family && type.family == guns::kFamilyMine; }

std::string_view ordnance_family_name(const guns::MissileType& type) {
    if (!type.family_name.empty()) return type.family_name;
    if (is_decoy_type(type)) return kDecoyFamily;
    if (is_mine_type(type)) return kMineFamily;
    if (is_torpedo(type)) return guns::kTorpedoFamily;
    return guns::kMissileFamily;
}

std::string_view stock_launcher_family(std::uint8_t launcher_id) {
    for (const guns::StockLauncher& stock : guns::kStockLaunchers)
        if (stock.id == launcher_id) return stock.family;
    return {};
}

const guns::LauncherType* launcher_type(const WeaponCatalogs& catalogs, std::uint8_t launcher_id, bool last) {
    if (!catalogs.launchers) return nullptr;
    const guns::LauncherType* found = nullptr;
    for (const guns::LauncherType& type : *catalogs.launchers) {
        if (type.id != launcher_id) continue;
        found = &type;
        if (!last) break;
    }
    return found;
}

std::string_view launcher_family_name(const guns::LauncherType* type, std::uint8_t launcher_id) {
    if (type && !type->family.empty()) return type->family;
    return stock_launcher_family(launcher_id);
}

bool launcher_fires(std::uint8_t launcher_id, const guns::MissileType& type,
                    const std::vector<guns::LauncherType>* launchers) {
    const guns::LauncherType* entry = nullptr;
    if (launchers)
        for (const guns::LauncherType& l : *launchers)
            if (l.id == launcher_id) {
                entry = &l;
                break;
            }
    const std::string_view family = launcher_family_name(entry, launcher_id);
    return !family.empty() && family == ordnance_family_name(type);
}

bool record_decodes(const guns::MissileType& type) {
    if (type.has_family && type.family >= guns::kFamilyDecoy) return false;
    return type.phase_decode.present;
}

bool mount_worn_out(const std::vector<MountWear>* wear, std::size_t mount) {
    if (!wear || mount >= wear->size()) return false;
    const MountWear& w = (*wear)[mount];
    return w.limit > 0 && w.wear >= static_cast<float>(w.limit);
}

std::int32_t* hold_counter(guns::OrdnanceHold& hold, std::int32_t id) {
    for (std::size_t slot = 0; slot < guns::kStockOrdnance.size(); ++slot)
        if (guns::kStockOrdnance[slot].id == id) return &hold.counts[slot];
    for (guns::OrdnanceHold::Entry& e : hold.mod_rounds)
        if (e.id == id) return &e.count;
    return nullptr;
}

std::int32_t hold_count(const guns::OrdnanceHold& hold, std::int32_t id) {
    std::int32_t* counter = hold_counter(const_cast<guns::OrdnanceHold&>(hold), id);
    return counter ? *counter : 0;
}

}  // namespace voidhaul::sim
