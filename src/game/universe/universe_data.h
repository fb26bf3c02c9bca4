#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/universe/id_index.h"
#include "game/universe/real_system_encounters.h"
#include "game/universe/record_list.h"
#include "game/universe/star_map_records.h"
#include "sim/values/vector3.h"

namespace voidhaul::quadrant {
struct Quadrant;
}
namespace voidhaul::sectors {
struct System;
}

namespace voidhaul::universe {

using FactionId = std::uint16_t;

struct FactionColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

struct FactionInfo {
    FactionId id = 0;
    std::string key;
    std::string name;
    FactionColor color;
    std::int32_t pilots_like = -1;  // pilot faction its ships fly as, -1 for none
};

// A cell of the Sector Overview grid (rows 0-3, columns 0-4).
struct SectorCell {
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// One stock nav point of a real system whose sphere record exists: the zone its squads fly in.
struct RealNavZone {
    std::int32_t nav = 0;
    std::uint8_t sphere = 0;
    sim::Vector3 center;
    std::int32_t radius = 0;
    std::uint64_t record_count = 0;  // WAND records of the system with this sphere tag
};

// The star map in effect. Records are only ever appended to the three lists, never removed
// or reordered, because the id maps hold positions in them; so a member-wise copy is a
// correct, independent universe. The built-in table's records sit in the shared part of its
// lists: a copy shares them and copies only the records it changes, so a session universe
// costs a few allocations, not one per record. Members are released in reverse order, the
// record lists last.
struct UniverseData {
    RecordList<UniverseSector> sectors;
    RecordList<UniverseQuadrant> quadrants;
    RecordList<UniverseSystem> systems;
    IdIndex sector_index;
    IdIndex quadrant_index;
    IdIndex system_index;

    // Per real system, by system id: the highest stock nav number (0 when it has none), its
    // stock nav zones and its stock encounter records.
    std::unordered_map<std::uint16_t, std::int32_t> highest_stock_nav;
    std::unordered_map<std::uint16_t, std::vector<RealNavZone>> nav_zones;
    std::unordered_map<std::uint16_t, std::vector<RealStockRecord>> stock_records;

    // Flight index given to a star system that is not from the stock archive, by system id.
    std::unordered_map<std::uint16_t, std::uint8_t> placements;
    std::vector<FactionInfo> factions;
    std::unordered_map<std::uint16_t, SectorCell> sector_cells;
    // Keys of the sectors and systems that universe mods add, where the key is not the name.
    std::unordered_map<std::uint16_t, std::string> sector_keys;
    std::unordered_map<std::uint16_t, std::string> system_keys;
};

// The stock archive's star systems take the ids below the built-in table's first one.
inline constexpr std::uint16_t kFirstBuiltinSystemId = 200;

// The star map of a session: a copy of the built-in table with the built-in factions, the
// sector grid cells, and the archive's quadrants merged in (archive quadrant i into quadrant
// id i; its systems numbered from 0 in archive order, named and labelled from SECTORS.IFF
// by their 8-bit number, linked by every JUMP and OJMP record). Archive systems past the ids
// the table leaves free are left out with a warning: they would take the table's ids. The
// warnings go to `warnings` when given, else to the log.
UniverseData load_universe(const std::vector<quadrant::Quadrant>& quadrants,
                           const std::vector<sectors::System>& systems,
                           std::vector<std::string>* warnings = nullptr);

// Terran, Vorrakin, Outmarch, Stavenmark, Neutral, Unexplored: ids 0-5.
std::vector<FactionInfo> builtin_factions();
const FactionInfo* find_faction(const UniverseData& data, FactionId id);
const FactionInfo* find_faction_by_key(const UniverseData& data, const std::string& key);  // case-sensitive
// Through the id maps; null for an id they do not hold.
const UniverseSystem* system_by_id(const UniverseData& data, std::uint16_t id);
const UniverseQuadrant* quadrant_by_id(const UniverseData& data, std::uint16_t id);
std::optional<SectorCell> sector_cell(const UniverseData& data, std::uint16_t sector_id);
std::optional<std::uint16_t> sector_at_cell(const UniverseData& data, SectorCell cell);
// The mod key of the sector when it has one, else its name.
std::string sector_key(const UniverseData& data, const UniverseSector& sector);
// One zone per stock nav point whose sphere tag has a sphere record, in nav-point order.
std::vector<RealNavZone> real_nav_zones(const sectors::System& system);

// The built-in star map, built on the first call (thread-safe; a build that throws is tried
// again by the next call) and only read afterwards. Session universes start from a copy,
// which shares its records until it changes them.
const UniverseData& fictional_universe_data();

namespace detail {
// The built-in table's initialiser: appends every row of the compiled table, in table order,
// then puts the three record lists in their shared part. The accessor runs it once; tests
// build a second table with it to compare.
UniverseData build_fictional_universe();
}  // namespace detail

}  // namespace voidhaul::universe
