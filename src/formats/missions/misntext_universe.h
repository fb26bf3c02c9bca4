#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "formats/missions/misntext_context.h"

// The generator's star-map tables: undirected jump links, jump counts between systems and the
// nav points of a system in the generator's order.
namespace voidhaul::misntext {

using SystemLink = std::pair<std::uint8_t, std::uint8_t>;

// One pair per jump point sphere (nav kind 2) in system and sphere order, each unordered
// pair once; pairs in `skipped` (either direction) are left out.
std::vector<SystemLink> generator_link_table(const std::vector<sectors::System>& systems,
                                             const std::vector<mission::JumpInfo>* skipped);

// Breadth-first jump counts over those links: 0 on the diagonal, 255 for no way. Links that
// name a system at or past the count are not walked.
sectors::JumpDistances generator_jump_distances(const std::vector<sectors::System>& systems,
                                                const std::vector<mission::JumpInfo>* skipped);

// The stock nav points of the system by nav number; a system without any lists its mission
// anchors (a base anchor as a base nav point) by nav number. Empty past the system list.
std::vector<sectors::NavPoint> generator_nav_points(const MissionUniverse& universe, std::uint8_t system);

// The first anchor with that system and nav number, or null.
const NavAnchor* find_nav_anchor(const MissionUniverse& universe, std::uint8_t system, std::uint8_t nav);

}  // namespace voidhaul::misntext
