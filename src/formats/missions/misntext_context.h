#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/missions/mission.h"
#include "formats/missions/nav_anchor.h"
#include "formats/tables/comodtyp.h"
#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"

// What the builders of generated mission files are handed: the star map as the mission
// generator sees it, the nav points already taken, and the pilot figures that set difficulty.
namespace voidhaul::misntext {

// The generator's view of the star map. Nothing is owned: the client points these at its
// start-up tables after the stock tables and the mod layers are loaded and keeps them alive;
// a null pointer reads as an empty table.
struct MissionUniverse {
    const std::vector<sectors::System>* systems = nullptr;  // by system number
    const std::vector<quadrant::Quadrant>* quadrants = nullptr;
    const std::unordered_map<std::uint8_t, std::uint8_t>* base_systems = nullptr;  // base code to system
    const comodtyp::MissionDestinationTables* destinations = nullptr;
    const sectors::JumpDistances* jump_distances = nullptr;  // generator_jump_distances(systems, skipped_links)
    const std::vector<NavAnchor>* nav_anchors = nullptr;
    const std::vector<mission::JumpInfo>* skipped_links = nullptr;  // former story legs, left out
    const sectors::JumpDistances* stock_jump_distances = nullptr;

    std::size_t system_count() const { return systems != nullptr ? systems->size() : 0; }
};

// Nav points that accepted missions use: key = system number × 256 + claim number.
using NavPointClaims = std::set<std::uint16_t>;

struct DifficultyPilot {
    std::uint32_t credits = 0;
    std::int32_t missions_to_date = 0;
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
