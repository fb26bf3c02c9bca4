#include "sim/weapons/gun_reach.h"

#include <algorithm>

namespace voidhaul::sim {

std::int32_t gun_mount_turret(std::int32_t hardpoint, const PlayerHardpointLayout& layout) {
    if (hardpoint >= 0 && hardpoint <= 31) {
        const std::uint8_t entry = layout.gun_turret[static_cast<std::size_t>(hardpoint)];
        if (entry != PlayerHardpointLayout::kAbsent) {
            return entry == PlayerHardpointLayout::kForward ? -1 : static_cast<std::int32_t>(entry);
        }
    }
    return hardpoint < 5 ? -1 : (hardpoint - 5) / 3;
}

bool is_forward_gun_mount(std::int32_t hardpoint, const PlayerHardpointLayout& layout) {
    if (hardpoint < 0 || hardpoint > 31) return false;
    const std::uint8_t entry = layout.gun_turret[static_cast<std::size_t>(hardpoint)];
    if (entry == PlayerHardpointLayout::kAbsent) return hardpoint >= 1 && hardpoint <= 4;
    return entry == PlayerHardpointLayout::kForward && hardpoint >= 1 && hardpoint <= 8;
}

float turret_gun_max_range(const std::vector<savegame::GunMount>& mounts, const WeaponCatalogs& catalogs,
                           int turret, const PlayerHardpointLayout& layout) {
    float reach = 0.0f;
    for (const auto& mount : mounts) {
        if (gun_mount_turret(mount.hardpoint, layout) != turret) continue;
        const guns::GunType* gun = gun_at(catalogs, gun_catalog_index(catalogs, mount.type));
        if (gun) reach = std::max(reach, gun->velocity * gun->lifetime_s);
    }
    return reach;
}

}  // namespace voidhaul::sim
