#include "screens/combat/mining_rules_now.h"

namespace voidhaul::screens {

// The item mods carry no mining table yet, so every region mines by the built-in rules,
// whether or not item mods are in effect.
const game::MiningRules& mining_rules_now(std::optional<std::size_t>) { return game::default_mining_rules(); }

}  // namespace voidhaul::screens
