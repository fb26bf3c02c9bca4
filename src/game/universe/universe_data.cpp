#include "game/universe/universe_data.h"

#include <utility>

#include "game/universe/star_map_table.h"

namespace voidhaul::universe {

namespace detail {

// Sectors, then quadrants, then star systems, each in table order. The one reference
// resolved here is a star system's quadrant, and every quadrant is in place before the
// first star system arrives; all other ids are stored as given. Nothing is checked: the
// compiled rows are the table's whole content. Should an allocation throw, the temporaries
// and the partly built object unwind and the exception reaches the accessor.
UniverseData build_fictional_universe() {
    UniverseData data;

    for (const SectorRow& row : star_map_sectors()) {
        UniverseSector sector;
        sector.id = row.id;
        sector.name = row.name;
        sector.quadrant_ids.assign(row.quadrant_ids, row.quadrant_ids + row.quadrant_count);
        data.sectors.push_back(std::move(sector));
        data.sector_index.insert_or_assign(row.id, data.sectors.size() - 1);
    }

    for (const QuadrantRow& row : star_map_quadrants()) {
        UniverseQuadrant quadrant;
        quadrant.id = row.id;
        quadrant.name = row.name;
        quadrant.sector_id = row.sector_id;
        if (row.stock_name != nullptr) {
            quadrant.stock_name.emplace(row.stock_name);
        }
        data.quadrants.push_back(std::move(quadrant));
        data.quadrant_index.insert_or_assign(row.id, data.quadrants.size() - 1);
    }

    const auto links = star_map_links();
    const auto bases = star_map_bases();
    const auto base_types = star_map_base_types();
    std::size_t next_link = 0;
    std::size_t next_base = 0;
    for (const SystemRow& row : star_map_systems()) {
        UniverseSystem system;
        system.id = row.id;
        system.name = row.name;
        system.quadrant_id = row.quadrant_id;
        const auto row_links = links.subspan(next_link, row.link_count);
        system.links.assign(row_links.begin(), row_links.end());
        next_link += row.link_count;
        system.x = row.x;
        system.y = row.y;
        system.faction = row.faction;
        system.bases.reserve(row.base_count);
        for (const BaseRow& base : bases.subspan(next_base, row.base_count)) {
            UniverseSystemBase entry;
            entry.name = base.name;
            entry.type = base_types[base.type_index];
            system.bases.push_back(std::move(entry));
        }
        next_base += row.base_count;
        data.systems.push_back(std::move(system));
        data.system_index.insert_or_assign(row.id, data.systems.size() - 1);
        data.quadrants[data.quadrant_index.at(row.quadrant_id)].system_ids.push_back(row.id);
    }
    // Copies of the table share these records; each copy takes its own of a record it changes.
    data.sectors.share();
    data.quadrants.share();
    data.systems.share();
    return data;
}

}  // namespace detail

const UniverseData& fictional_universe_data() {
    // Built in place under the static's one-time guard: waiting callers block until it is
    // done, and a build that throws leaves the guard open for the next call.
    static const UniverseData data = [] { return detail::build_fictional_universe(); }();
    return data;
}

}  // namespace voidhaul::universe
