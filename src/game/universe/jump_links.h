#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/tables/sectors.h"
#include "sim/values/vector3.h"

namespace voidhaul::game {

// The jump points and usable links of every system with a flight record (handles 0-255), as
// the registry lists them, gathered once so that route planning walks arrays instead of
// asking for lists. What the story's locks and the open universe decide is kept as a kind per
// jump point and as flags per link, settled by each question: the same arrays serve every
// set of locks.
struct JumpLinks {
    static constexpr std::uint32_t kSystems = 256;

    enum PointKind : std::uint8_t {
        stock_jump,          // listed always
        optional_jump,       // listed while the locks leave it open
        added_jump,          // from an engine-built system: listed always
        open_universe_jump,  // added to a SECTORS.IFF system: listed while the open universe applies
    };

    // One jump point, in the order the registry lists them: the record's jumps, its optional
    // jumps (both only with a sphere record), then the added jumps in registration order.
    struct Point {
        std::uint32_t to = 0;
        std::int32_t nav = 0;
        sim::Vector3 position;
        PointKind kind = stock_jump;
    };

    // Flags of a link's ways out (jump points of this system toward `to`) and back (jump
    // points of `to` toward this system that an arrival counts).
    static constexpr std::uint8_t kAlways = 1;
    static constexpr std::uint8_t kOptional = 2;
    static constexpr std::uint8_t kOpenUniverse = 4;

    // A neighbour with a record, that is no map-only system and has some way back; one per
    // neighbour, ascending.
    struct Link {
        std::uint32_t to = 0;
        std::uint8_t out = 0;
        std::uint8_t back = 0;
    };

    // By handle: the record real_system gives, null for none.
    std::array<const sectors::System*, kSystems> records{};
    // By handle: whether a ship can arrive there (a record, and not a map-only system's handle).
    std::array<bool, kSystems> arrivals{};
    std::vector<std::uint32_t> point_start;  // by handle, one more entry
    std::vector<Point> points;
    std::vector<std::uint32_t> link_start;  // by handle, one more entry
    std::vector<Link> links;

    std::span<const Point> points_of(std::uint32_t system) const {
        return {points.data() + point_start[system], points.data() + point_start[system + 1]};
    }
    std::span<const Link> links_of(std::uint32_t system) const {
        return {links.data() + link_start[system], links.data() + link_start[system + 1]};
    }
};

}  // namespace voidhaul::game
