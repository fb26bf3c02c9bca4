#pragma once

#include <string>
#include <utility>
#include <vector>

#include "formats/tables/sectors.h"

namespace voidhaul::game {

// The (ship type, class) pairs the systems' WAND records fly, both upper-cased (ASCII), each
// once, in system and record order of first appearance.
std::vector<std::pair<std::string, std::string>> encounter_ship_types(const std::vector<sectors::System>& systems);

}  // namespace voidhaul::game
