#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/universe/jump_registry.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_records.h"

// Registration of the universe mods in effect into the session's jump registry, after the
// engine-built flight records are placed: mod factions and sectors, the systems, nav points
// and jumps, then the zones, then the encounter tables. The registry checks and words every
// refusal; each refusal's message is appended to `warnings` when it is given.
namespace voidhaul::game {

// The registry's kind of a navpoints-document kind; nothing for a jump, which the registry
// keeps apart. Kinds past "nav" keep their distance from it.
std::optional<std::uint8_t> registry_nav_kind(universe::NavPointType type);

// Registry handle of a universe system: a real system's stock flight index, else its placement,
// else the id itself (a system on the map only).
std::uint32_t registry_handle(const universe::UniverseData& universe, std::uint16_t system_id);

void register_universe_mods(JumpRegistry& registry, const universe::UniverseData& universe,
                            const universe::SystemsMod& systems, const universe::NavPointsMod& nav_points,
                            std::vector<std::string>* warnings);
void register_universe_zones(JumpRegistry& registry, const universe::UniverseData& universe,
                             const universe::ZonesMod& zones, std::vector<std::string>* warnings);
void register_universe_encounters(JumpRegistry& registry, const universe::UniverseData& universe,
                                  const universe::EncountersMod& encounters, std::vector<std::string>* warnings);

}  // namespace voidhaul::game
