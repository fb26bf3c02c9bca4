#pragma once

#include <string>
#include <utility>
#include <vector>

#include "formats/scenes/gameflow.h"
#include "formats/missions/mission.h"
#include "formats/archive/tre.h"
#include "game/universe/universe_mod_context.h"

// The stock bases the story needs, with the reasons a bases mod may not take them over.
namespace voidhaul::game {

// The plot missions named in PLOTMSNS.IFF (their files under \MISSIONS\) and GAMEFLOW.IFF of the
// archive. Absent or unreadable members are skipped; the exception tre::extract raises for a
// member lying outside the archive image is not caught.
std::vector<universe::PlotBase> plot_bases(const std::vector<tre::Entry>& entries,
                                           const std::vector<unsigned char>& archive);

// From (upper-case mission name, mission) pairs and the base-interior flow (may be null):
// one entry per base code, sorted by code.
std::vector<universe::PlotBase> plot_bases_from(const std::vector<std::pair<std::string, mission::Mission>>& missions,
                                                const gameflow::GameFlow* flow);

// The plot missions of the archive that read, as (upper-case name, mission) pairs in table
// order; members are extracted as plot_bases does.
std::vector<std::pair<std::string, mission::Mission>> plot_missions(const std::vector<tre::Entry>& entries,
                                                                    const std::vector<unsigned char>& archive);

}  // namespace voidhaul::game
