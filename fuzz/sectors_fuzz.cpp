// Star map: SECTORS.IFF parsed and every query run over what it gives; the same bytes also
// read as TEAMS.IFF and QUADRANT.IFF.
#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using namespace voidhaul;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void query(const std::vector<sectors::System>& systems, const sectors::TeamFormation& teams) {
    // The table covers only the first kMaxJumpSystems; systems past it read as unreachable.
    const auto distances = sectors::build_jump_distances(systems);
    const std::size_t covered = std::min(systems.size(), sectors::kMaxJumpSystems);
    check(distances.count == covered && distances.hops.size() == covered * covered);
    for (std::size_t i = 0; i < covered; ++i) {
        check(distances.at(i, i) == 0);
        for (std::size_t j = 0; j < covered; ++j) check(distances.at(i, j) == distances.at(j, i));
    }
    if (covered < systems.size()) {
        check(distances.at(covered, covered) == sectors::JumpDistances::kUnreachable);
        check(distances.at(0, covered) == sectors::JumpDistances::kUnreachable);
    }
    const std::vector<mission::JumpInfo> legs{{0, 1}, {1, 2}};
    const sectors::RouteLocks lock_sets[] = {{}, {true, {}}, sectors::route_locks_from_legs(&legs, mission::JumpInfo{1, 0})};
    for (const auto& s : systems) {
        const auto points = sectors::nav_points(s);
        for (std::size_t i = 1; i < points.size(); ++i) check(points[i - 1].nav_number <= points[i].nav_number);
        for (const auto& slot : sectors::reserved_nav_slots(s)) check(slot.sphere != nullptr && slot.sphere->number <= 8);
        for (std::uint64_t count = 0; count < 4; ++count) {
            for (std::uint64_t slot = 0; slot <= count; ++slot) sectors::base_slot_nav_number(s, slot, count);
        }
        for (std::size_t i = 0; i <= s.spheres.size(); ++i) sectors::sphr_has_asteroid_field(s, i);
        for (const auto& sphere : s.spheres) {
            sectors::sphr_radius(s, sphere);
            sectors::sphr_for_nav_key(s, static_cast<std::uint16_t>(sphere.system << 8 | sphere.number));
            sectors::highest_priority_zone_at(
                s, {static_cast<float>(sphere.x), static_cast<float>(sphere.y), static_cast<float>(sphere.z)});
        }
        for (const auto& base : s.bases) sectors::base_nav_number(s, base.code);
        for (const auto& locks : lock_sets) {
            const auto live = sectors::live_jumps(s, locks);
            check(live.size() <= s.jumps.size() + s.optional_jumps.size());
            for (const auto& j : live) sectors::find_arrival_point(s, j.destination, locks);
        }
        for (const auto& w : s.wanders) {
            std::int32_t x = 0, y = 0, z = 0;
            sectors::wand_spawn_position(s, w, x, y, z);
            sectors::wand_pilot_template(s, w);
            for (const std::int32_t roll : {1, 50, 100}) {
                check(!sectors::wand_roll(s, w.sphere, roll, w.group).empty());
            }
            sectors::team_formation_offset(teams, w.formation, 0);
        }
    }
    // Each destination once, not once per system: the query walks every system's jumps.
    for (const auto& locks : lock_sets) {
        for (unsigned destination = 0; destination < 256; ++destination) {
            sectors::route_locked_destination(static_cast<std::uint8_t>(destination), systems, locks);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto teams = sectors::parse_team_formations(bytes);
    try {
        query(sectors::iter_systems(bytes), teams);
    } catch (const std::runtime_error&) {
    }
    try {
        const auto quadrants = quadrant::iter_quadrants(bytes);
        quadrant::build_base_to_sector_index(quadrants);
        for (int sector = 0; sector < 4; ++sector) {
            const auto q = quadrant::find_quadrant_index_for_sector(quadrants, static_cast<std::uint8_t>(sector));
            check(q == -1 || quadrant::find_system_for_sector(quadrants, static_cast<std::uint8_t>(sector)) != nullptr);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
