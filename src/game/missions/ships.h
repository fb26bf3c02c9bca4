#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sim/npc/ship.h"
#include "sim/values/rng.h"
#include "sim/values/vector3.h"

// Ships that missions (and the hosts of ship-hosted bases) ask to place.
namespace voidhaul::sim {
struct PlayerFactionState;
}

namespace voidhaul::game {

struct NpcHullSet;

struct MissionShipSpawn {
    std::string hull_class;
    std::string hull_variant;  // may be empty
    std::string pilot_template;
    sim::Vector3 position;
    float heading = 0.0f;  // degrees about the vertical axis
    std::uint16_t cast = 0;
};

// A hull and variant whose art a flight needs.
struct MissionHull {
    std::string hull_class;
    std::string hull_variant;

    bool operator==(const MissionHull&) const = default;
};

// The ship of the spawn's hull and variant, flown as its pilot template says, at the spawn's
// position and heading, moving forward at 250; null when the set has no such hull.
std::unique_ptr<sim::NpcShip> build_mission_ship(const MissionShipSpawn& spawn, const NpcHullSet& hulls,
                                                 const sim::PlayerFactionState* standings, sim::Rng& rng);

}  // namespace voidhaul::game
