#pragma once

#include <cstddef>
#include <vector>

#include "formats/saves/savegame_cargo.h"

namespace voidhaul::game {

// Groups the hold's stacks into canisters, each group a list of stack positions, in the order
// of their first stacks. Stacks coded '*' or in the hidden compartment start no group; a
// stack of another class and category digit joins the first free stack of its kind; pilots
// (code 41) and stacks without a canister class stay alone.
std::vector<std::vector<std::size_t>> plan_cargo_canisters(const std::vector<savegame::CargoEntry>& stacks,
                                                           const savegame::CanisterClasses& class_of_type);

}  // namespace voidhaul::game
