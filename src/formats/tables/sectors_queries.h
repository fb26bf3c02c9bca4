#pragma once

#include "formats/missions/mission.h"
#include "formats/tables/sectors.h"
#include "sim/values/vector3.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Queries over parsed star systems: nav points and base slots, jump links under the story's
// route locks, arrival points, jump counts, zones, asteroid fields, wander encounters and the
// team formations of TEAMS.IFF. Pure functions; a returned pointer refers into the system
// passed in and is null for "none".
namespace voidhaul::sectors {

struct NavPoint {
    std::int32_t nav_number = 0;
    std::uint8_t body_sphere = 0;  // sphere number - 10, in 8 bits: companions name their body
    std::uint8_t nav_kind = 0;
    std::uint8_t nav_object = 0;
    bool operator==(const NavPoint&) const = default;
};

// A body sphere that a base can occupy.
struct ReservedNavSlot {
    const SphrRecord* sphere = nullptr;
    std::uint8_t base_code = 0;
    bool has_base = false;
    std::uint8_t nav_kind = 255;
    std::uint8_t nav_object = 255;
};

// The story's locks on optional jumps: all of them, or those between the systems of a pair.
struct RouteLocks {
    bool all = false;
    std::vector<mission::JumpInfo> pairs;
    bool operator==(const RouteLocks&) const = default;
};

struct JumpDistances {
    static constexpr std::uint8_t kUnreachable = 255;
    std::uint64_t count = 0;
    std::vector<std::uint8_t> hops;  // from * count + to

    // Systems the table does not cover are unreachable.
    std::uint8_t at(std::uint64_t from, std::uint64_t to) const {
        return from < count && to < count ? hops[from * count + to] : kUnreachable;
    }
};

struct TeamFormation {
    struct Offset {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t z = 0;
        bool operator==(const Offset&) const = default;
    };
    std::vector<std::vector<Offset>> teams;
};

// Nav points and slots.
std::vector<NavPoint> nav_points(const System& system);
std::optional<std::int32_t> base_nav_number(const System& system, std::uint8_t base_code);
std::vector<ReservedNavSlot> reserved_nav_slots(const System& system);
std::optional<std::int32_t> base_slot_nav_number(const System& system, std::uint64_t slot, std::uint64_t count);

// Spheres and zones.
const SphrRecord* jump_point_position(const System& system, const JumpRecord& jump);
const SphrRecord* sphr_for_nav_key(const System& system, std::uint16_t key);
std::int32_t sphr_zone_radius(const SphrRecord& sphere);
std::optional<std::int32_t> sphr_radius(const System& system, const SphrRecord& sphere);
// Zone distance: the fast length (sim::fast_length) from the sphere's centre to the point; inside
// when the sphere's zone radius, read as signed 16 bits, is strictly greater.
bool inside_zone(const SphrRecord& sphere, const sim::Vector3& point);
const SphrRecord* highest_priority_zone_at(const System& system, const sim::Vector3& point);
bool sphr_has_asteroid_field(const System& system, std::uint64_t sphere_index);

// Jumps and route locks.
std::vector<JumpRecord> live_jumps(const System& system, const RouteLocks& locks);
bool optional_jump_open(const System& system, const JumpRecord& jump, const RouteLocks& locks);
const SphrRecord* find_arrival_point(const System& system, std::uint8_t from, const RouteLocks& locks);
bool route_locked_destination(std::uint8_t destination, std::span<const System> systems, const RouteLocks& locks);
RouteLocks route_locks_from_legs(const std::vector<mission::JumpInfo>* legs,
                                 std::optional<mission::JumpInfo> current);
RouteLocks story_route_locks(bool unlocked, const std::vector<mission::JumpInfo>* legs,
                             std::optional<mission::JumpInfo> current);
// Covers the first kMaxJumpSystems systems: jumps name their destination in 8 bits, and a
// hostile file with a huge table must not make the count-squared table unbounded.
inline constexpr std::size_t kMaxJumpSystems = 256;
JumpDistances build_jump_distances(std::span<const System> systems);
// Breadth-first jump counts over an adjacency list (one list of neighbours per system, at
// most kMaxJumpSystems systems); neighbours past the list are not walked.
JumpDistances jump_distances_over(const std::vector<std::vector<std::size_t>>& neighbours);

// Wander encounters and formations.
const SphrRecord* wand_nav_point(const System& system, const WandRecord& wander);
void wand_spawn_position(const System& system, const WandRecord& wander, std::int32_t& x, std::int32_t& y,
                         std::int32_t& z);
std::optional<std::string> wand_pilot_template(const System& system, const WandRecord& wander);
std::vector<const WandRecord*> wand_group(const System& system, std::uint8_t sphere, std::uint16_t group);
std::vector<const WandRecord*> wand_roll(const System& system, std::uint8_t sphere, std::int32_t roll,
                                         std::uint16_t group);
TeamFormation parse_team_formations(std::span<const std::uint8_t> data);
TeamFormation::Offset team_formation_offset(const TeamFormation& formations, std::int32_t team, std::int32_t slot);

}  // namespace voidhaul::sectors
