#pragma once

#include <cstddef>
#include <optional>

#include "game/economy/mining_rules.h"

// The mining rules in effect for a star system, asked by the flight frame every frame.
namespace voidhaul::screens {

// The rules for the region (the current system's index, none without one). The reference
// stays valid for the process.
const game::MiningRules& mining_rules_now(std::optional<std::size_t> region);

}  // namespace voidhaul::screens
