#include "game/universe/synthetic_sectors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "game/universe/base_dock.h"

namespace voidhaul::game {

namespace {

constexpr std::uint16_t kNoCast = 0xFFFF;

sectors::System engine_built_record(std::size_t index, const universe::UniverseSystem& system) {
    sectors::System record;
    record.index = static_cast<std::int32_t>(index);
    record.label = system.name;
    record.race = {0xFF, 0xFF};
    record.cast = {"PLAYER"};
    return record;
}

// The first stock base record of the code, in flight-index order; engine-built records are no
// templates.
std::pair<const sectors::System*, const sectors::BaseRecord*> base_template(
    const std::vector<sectors::System>& records, const std::array<bool, kMaxFlightRecords>& engine_built,
    std::uint8_t code) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i < engine_built.size() && engine_built[i]) continue;
        for (const sectors::BaseRecord& base : records[i].bases) {
            if (base.code == code) return {&records[i], &base};
        }
    }
    return {nullptr, nullptr};
}

std::int32_t wrapping_sum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

std::int32_t flight_coordinate(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

std::optional<std::uint8_t> placement_of(const universe::UniverseData& universe, std::uint16_t system_id) {
    const auto it = universe.placements.find(system_id);
    if (it == universe.placements.end()) return std::nullopt;
    return it->second;
}

FlightPlacements synthesize_flight_systems(std::vector<sectors::System>& records, universe::UniverseData& universe,
                                           const universe::NavPointsMod& nav_points) {
    FlightPlacements out;
    for (const universe::ModNavPoint& nav : nav_points.nav_points) {
        const universe::UniverseSystem* system = universe::system_by_id(universe, nav.system);
        if (system == nullptr || system->is_stock || universe.placements.contains(nav.system)) continue;
        if (records.size() >= kMaxFlightRecords) {
            std::string line = "\"" + nav.system_key + "\": no flight index left, the system cannot be flown";
            if (std::find(out.problems.begin(), out.problems.end(), line) == out.problems.end()) {
                out.problems.push_back(std::move(line));
            }
            continue;
        }
        const auto index = static_cast<std::uint8_t>(records.size());
        records.push_back(engine_built_record(records.size(), *system));
        universe.placements[nav.system] = index;
        out.placed.push_back({nav.system, index});
    }

    std::array<bool, kMaxFlightRecords> engine_built{};
    for (const auto& [id, index] : universe.placements) engine_built[index] = true;
    std::array<bool, kMaxFlightRecords> placed_here{};
    for (const FlightPlacement& p : out.placed) placed_here[p.flight_index] = true;

    for (const universe::ModNavPoint& nav : nav_points.nav_points) {
        if (nav.type == universe::NavPointType::jump || nav.category == 0) continue;
        const std::optional<std::uint8_t> index = placement_of(universe, nav.system);
        if (!index || !placed_here[*index] || *index >= records.size()) continue;
        const std::uint8_t code = base_alias_code(nav);
        const auto [template_record, template_base] = base_template(records, engine_built, code);
        if (template_base == nullptr) continue;

        sectors::System& record = records[*index];
        sectors::BaseRecord base;
        base.name = template_base->name;
        base.x = flight_coordinate(nav.x);
        base.y = flight_coordinate(nav.y);
        base.z = flight_coordinate(nav.z);
        if (nav.host) {
            const sim::Vector3 dock = host_dock_offset({nav.host->dock_x, nav.host->dock_y, nav.host->dock_z});
            base.x = wrapping_sum(base.x, flight_coordinate(dock.x));
            base.y = wrapping_sum(base.y, flight_coordinate(dock.y));
            base.z = wrapping_sum(base.z, flight_coordinate(dock.z));
        }
        base.cast_index = kNoCast;
        if (template_base->cast_index < template_record->cast.size()) {
            const std::string& name = template_record->cast[template_base->cast_index];
            auto at = std::find(record.cast.begin(), record.cast.end(), name);
            if (at == record.cast.end()) at = record.cast.insert(record.cast.end(), name);
            base.cast_index = static_cast<std::uint16_t>(at - record.cast.begin());
        }
        base.code = code;
        base.placed = true;
        record.bases.push_back(std::move(base));
    }
    return out;
}

bool is_engine_built_index(const universe::UniverseData& universe, std::size_t flight_index) {
    return std::any_of(universe.placements.begin(), universe.placements.end(),
                       [&](const auto& entry) { return entry.second == flight_index; });
}

const universe::UniverseSystem* universe_system_for_flight_index(const universe::UniverseData& universe,
                                                                 std::size_t flight_index) {
    for (const universe::UniverseSystem& system : universe.systems) {
        if (system.is_stock && system.stock_number == flight_index) return &system;
    }
    // Each flight index is given once, so which entry is met first does not matter.
    for (const auto& [id, index] : universe.placements) {
        if (index == flight_index) return universe::system_by_id(universe, id);
    }
    return nullptr;
}

std::optional<std::uint16_t> flight_quadrant(const universe::UniverseData& universe, std::size_t flight_index) {
    const universe::UniverseSystem* system = universe_system_for_flight_index(universe, flight_index);
    if (system == nullptr) return std::nullopt;
    return system->quadrant_id;
}

}  // namespace voidhaul::game
