#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/missions/nav_anchor.h"
#include "formats/tables/sectors.h"
#include "formats/archive/tre.h"
#include "game/universe/jump_registry.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_records.h"
#include "sim/values/vector3.h"

// Mission anchors: every nav point of an engine-built system gets a sphere in its flight record
// (or shares the one a zone or table put at its position), so stock-style missions can name it
// by flight index and nav number. Also the notes on how mod encounter tables meet the plot
// missions of real systems.
namespace voidhaul::game {

struct MissionAnchor {
    std::uint8_t flight_index = 0;
    std::uint32_t nav_number = 0;  // 1-255
    std::uint8_t sphere_tag = 0;
    sim::Vector3 position;
    bool is_base = false;         // a base or station with a base type
    std::uint8_t base_code = 0;   // stock base standing in; 0 when not a base
    std::int32_t base_type = 0;   // category
    std::string nav_key;          // "<system key>#<nav key>", or empty
    std::string nav_name;
};

struct MissionAnchors {
    std::vector<MissionAnchor> anchors;  // in the order built
    std::vector<std::string> problems;

    const MissionAnchor* find(std::uint8_t flight_index, int nav_number) const;
    const MissionAnchor* find_key(const std::string& nav_key) const;
    bool has(std::uint8_t flight_index) const;
    std::vector<misntext::NavAnchor> nav_anchors() const;
};

// The engine-built systems in ascending flight index, their registered nav points in
// registration order. Needs the nav points registered.
MissionAnchors add_mission_anchors(std::vector<sectors::System>& records, const universe::UniverseData& universe,
                                   const JumpRegistry& registry);

// Flight index to the upper-case names of the plot missions flying there (participants, then
// scenes), each once per system, in the order found.
using PlotMissionSystems = std::map<std::uint8_t, std::vector<std::string>>;

// Reads PLOTMSNS.IFF and the mission files; missing or unreadable ones are left out. The
// exception tre::extract raises for a member outside the archive image passes through.
PlotMissionSystems plot_mission_systems(const std::vector<tre::Entry>& entries,
                                        const std::vector<unsigned char>& archive);

// One note per table of a real system where plot missions fly, in document order.
std::vector<std::string> plot_mission_notes(const universe::EncountersMod& encounters,
                                            const PlotMissionSystems& systems);

}  // namespace voidhaul::game
