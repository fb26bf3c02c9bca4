#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// What the builders of generated mission files are handed: the star map as the mission
// generator sees it, the nav points already taken, and the pilot figures that set difficulty.
namespace voidhaul::misntext {

// The generator's view of the star map; its owner keeps it alive while missions are built.
struct MissionUniverse {};

// Nav points that accepted missions use: key = system number × 256 + claim number.
using NavPointClaims = std::set<std::uint16_t>;

struct DifficultyPilot {
    std::uint32_t credits = 0;
    std::int32_t missions_done = 0;
    std::uint8_t hull_class = 0;  // the save hull word: 0 Dozeva, 1 Zaziz, 2 Dazivazaz, 3 Zadave

    bool operator==(const DifficultyPilot&) const = default;
};

// The references belong to the caller and must outlive the context.
struct MissionFileContext {
    const MissionUniverse* universe = nullptr;
    NavPointClaims* claims = nullptr;
    const std::vector<std::string>* type_names = nullptr;
    bool expansion = false;
    DifficultyPilot pilot;
};

}  // namespace voidhaul::misntext
