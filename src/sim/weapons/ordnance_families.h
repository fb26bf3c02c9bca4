#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/tables/guns.h"
#include "sim/ship/equipment_condition.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/weapons/projectile.h"

// Which launcher fires which ordnance: family names compared byte for byte, and the hold's
// counter of an ordnance id.
namespace voidhaul::sim {

inline constexpr std::string_view kDecoyFamily = "decoy";
inline constexpr std::string_view kMineFamily = "mine";

bool is_decoy_type(const guns::MissileType& type);
bool is_mine_type(const guns::MissileType& type);

// Its own family name, else "decoy", "mine", "torpedo" (torpedo rule) or "missile".
std::string_view ordnance_family_name(const guns::MissileType& type);
// The stock launchers' families: 50 "missile", 51 "torpedo"; any other id none (empty).
std::string_view stock_launcher_family(std::uint8_t launcher_id);
// The first (or, with `last`, the last) catalogue entry with the id; null when none.
const guns::LauncherType* launcher_type(const WeaponCatalogs& catalogs, std::uint8_t launcher_id, bool last = false);
// The entry's family name, else the stock table's.
std::string_view launcher_family_name(const guns::LauncherType* type, std::uint8_t launcher_id);

// The launcher's family (catalogue entry, else the stock table; 52 and unknown ids none)
// equals the ordnance's.
bool launcher_fires(std::uint8_t launcher_id, const guns::MissileType& type,
                    const std::vector<guns::LauncherType>* launchers);
// A phase-decoding torpedo records decodes; decoys, mines and the classes above never do.
bool record_decodes(const guns::MissileType& type);

// The wear list covers the mount, its limit is above 0 and its wear has reached it.
bool mount_worn_out(const std::vector<MountWear>* wear, std::size_t mount);

// The hold's counter of an ordnance id: the stock counts for ids 1 to 5, else the mod list;
// null when the id is not held in the list.
std::int32_t* hold_counter(guns::OrdnanceHold& hold, std::int32_t id);
std::int32_t hold_count(const guns::OrdnanceHold& hold, std::int32_t id);

}  // namespace voidhaul::sim
