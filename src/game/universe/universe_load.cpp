#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "game/universe/universe_data.h"
#include "platform/logging/client_log.h"

namespace voidhaul::universe {

namespace {

// The first fifteen sectors' places on the Sector Overview grid, in table order.
constexpr std::array<SectorCell, 15> kBakedSectorCells = {{
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4},
    {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},
    {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 1},
}};

std::uint8_t low_byte(std::int32_t id) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(id) & 0xFFu); }

}  // namespace

std::vector<FactionInfo> builtin_factions() {
    return {
        {0, "terran", "Terran", {45, 70, 205}, -1},
        {1, "vorrakin", "Vorrakin", {230, 50, 50}, -1},
        {2, "outmarch", "Outmarch", {200, 170, 20}, -1},
        {3, "stavenmark", "Stavenmark", {230, 110, 230}, -1},
        {4, "neutral", "Neutral", {140, 140, 140}, -1},
        {5, "unexplored", "Unexplored", {235, 235, 235}, -1},
    };
}

const UniverseSystem* system_by_id(const UniverseData& data, std::uint16_t id) {
    const auto it = data.system_index.find(id);
    if (it == data.system_index.end() || it->second >= data.systems.size()) return nullptr;
    return &data.systems[it->second];
}

const UniverseQuadrant* quadrant_by_id(const UniverseData& data, std::uint16_t id) {
    const auto it = data.quadrant_index.find(id);
    if (it == data.quadrant_index.end() || it->second >= data.quadrants.size()) return nullptr;
    return &data.quadrants[it->second];
}

const FactionInfo* find_faction(const UniverseData& data, FactionId id) {
    for (const FactionInfo& f : data.factions) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

const FactionInfo* find_faction_by_key(const UniverseData& data, const std::string& key) {
    for (const FactionInfo& f : data.factions) {
        if (f.key == key) return &f;
    }
    return nullptr;
}

std::optional<SectorCell> sector_cell(const UniverseData& data, std::uint16_t sector_id) {
    auto found = data.sector_cells.find(sector_id);
    if (found == data.sector_cells.end()) return std::nullopt;
    return found->second;
}

std::optional<std::uint16_t> sector_at_cell(const UniverseData& data, SectorCell cell) {
    // Walk the sectors, not the map, so the answer never depends on the map's order.
    for (const UniverseSector& sector : data.sectors) {
        auto found = data.sector_cells.find(sector.id);
        if (found != data.sector_cells.end() && found->second.row == cell.row && found->second.column == cell.column) {
            return sector.id;
        }
    }
    return std::nullopt;
}

std::string sector_key(const UniverseData& data, const UniverseSector& sector) {
    auto found = data.sector_keys.find(sector.id);
    return found != data.sector_keys.end() ? found->second : sector.name;
}

std::vector<RealNavZone> real_nav_zones(const sectors::System& system) {
    std::vector<RealNavZone> zones;
    // A nav point's sphere tag is its slot: the body sphere its companion sphere stands for.
    for (const sectors::NavPoint& nav : sectors::nav_points(system)) {
        const sectors::SphrRecord* sphere = nullptr;
        for (const auto& s : system.spheres) {
            if (s.number == nav.body_sphere) {
                sphere = &s;
                break;
            }
        }
        if (sphere == nullptr) continue;
        RealNavZone zone;
        zone.nav = nav.nav_number;
        zone.sphere = nav.body_sphere;
        zone.center = {static_cast<float>(sphere->x), static_cast<float>(sphere->y), static_cast<float>(sphere->z)};
        zone.radius = sphere->radius;
        zone.record_count = static_cast<std::uint64_t>(std::count_if(
            system.wanders.begin(), system.wanders.end(), [&](const auto& w) { return w.sphere == nav.body_sphere; }));
        zones.push_back(zone);
    }
    return zones;
}

UniverseData load_universe(const std::vector<quadrant::Quadrant>& quadrants,
                           const std::vector<sectors::System>& systems, std::vector<std::string>* warnings) {
    UniverseData data = fictional_universe_data();
    data.factions = builtin_factions();
    // Read through const: a non-const look-up would give this universe its own sector records.
    const auto& sectors = std::as_const(data).sectors;
    for (std::size_t i = 0; i < sectors.size() && i < kBakedSectorCells.size(); ++i) {
        data.sector_cells.insert_or_assign(sectors[i].id, kBakedSectorCells[i]);
    }

    // SECTORS.IFF records by 8-bit number; a later record with the same number wins. The
    // record's LABL text is the name, its English stock name the label.
    std::unordered_map<std::uint8_t, const sectors::System*> by_number;
    for (const sectors::System& s : systems) by_number.insert_or_assign(low_byte(s.index), &s);

    // Ids from 0 up, but never into the table's: those systems would replace the table's
    // rows in every id lookup. They are left out instead.
    std::uint16_t first_taken = kFirstBuiltinSystemId;
    for (const UniverseSystem& s : data.systems) first_taken = std::min(first_taken, s.id);
    std::unordered_map<std::uint8_t, std::uint16_t> universe_id;
    std::uint32_t n = 0;
    std::uint64_t left_out = 0;
    for (std::size_t q = 0; q < quadrants.size(); ++q) {
        if (q > 0xFFFF) break;
        auto quadrant = data.quadrant_index.find(static_cast<std::uint16_t>(q));
        if (quadrant == data.quadrant_index.end()) continue;
        for (const quadrant::System& entry : quadrants[q].systems) {
            if (n >= first_taken || data.system_index.count(static_cast<std::uint16_t>(n)) != 0) {
                ++left_out;
                continue;
            }
            UniverseSystem system;
            system.id = static_cast<std::uint16_t>(n);
            auto record = by_number.find(entry.number);
            system.name = record != by_number.end() ? record->second->label : entry.name;
            if (record != by_number.end()) system.stock_label = record->second->name;
            system.quadrant_id = static_cast<std::uint16_t>(q);
            system.x = static_cast<float>(entry.x);
            system.y = static_cast<float>(entry.y);
            system.stock_number = entry.number;
            system.is_stock = true;
            universe_id.insert_or_assign(entry.number, system.id);
            data.systems.push_back(std::move(system));
            data.system_index.insert_or_assign(static_cast<std::uint16_t>(n), data.systems.size() - 1);
            data.quadrants[quadrant->second].system_ids.push_back(static_cast<std::uint16_t>(n));
            ++n;
        }
    }
    if (left_out > 0) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "stock archive: %llu star systems left out: the built-in star map holds the ids from %u",
                      static_cast<unsigned long long>(left_out), static_cast<unsigned>(first_taken));
        if (warnings != nullptr) {
            warnings->emplace_back(text);
        } else {
            screens::log_message(screens::Warning, "engine", "%s", text);
        }
    }

    // Only the record that the number lookup holds fills a system: a second record with the
    // same number would add its jumps to the first one's.
    for (const sectors::System& record : systems) {
        const std::uint8_t number = low_byte(record.index);
        auto id = universe_id.find(number);
        if (id == universe_id.end() || by_number.at(number) != &record) continue;
        auto index = data.system_index.find(id->second);
        if (index == data.system_index.end()) continue;

        std::int32_t highest = 0;
        for (const auto& s : record.spheres) {
            if (s.nav_number != 255) highest = std::max<std::int32_t>(highest, s.nav_number);
        }
        data.highest_stock_nav.insert_or_assign(id->second, highest);
        data.nav_zones.insert_or_assign(id->second, real_nav_zones(record));
        data.stock_records.insert_or_assign(id->second, real_stock_records(record));

        UniverseSystem& system = data.systems[index->second];
        for (const auto* list : {&record.jumps, &record.optional_jumps}) {
            for (const sectors::JumpRecord& jump : *list) {
                auto to = universe_id.find(jump.destination);
                if (to != universe_id.end()) system.links.push_back(to->second);
            }
        }
    }
    return data;
}

}  // namespace voidhaul::universe
