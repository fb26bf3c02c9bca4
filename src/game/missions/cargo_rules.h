#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/missions/mission.h"
#include "formats/saves/savegame_cargo.h"

// The rules the landing outcome applies to the pilot's mission cargo. Lists of missions are
// indexes into the side-mission list, last mission first.
namespace voidhaul::game {

struct PlayerSession;
class JumpRegistry;

// At a mod base only a mission for that mod base (its key byte for byte) is delivered; in the
// expansion a destination base 60 counts as 59.
bool side_cargo_requirement_met(const mission::Mission& mission, const std::string& mission_mod_base_key,
                                std::uint8_t landed_base, const std::string& landed_mod_base_key,
                                const std::vector<savegame::CargoEntry>& holds, bool expansion);
// Takes back up to the terms' quantity of their commodity; the units taken, 0 when the removal refuses.
std::uint32_t take_back_remaining_mission_cargo(PlayerSession& pilot, const mission::CargoInfo& terms);
std::vector<std::size_t> missions_with_lost_cargo(const PlayerSession& pilot);
std::vector<std::size_t> missions_to_destroyed_bases(const PlayerSession& pilot, const JumpRegistry& registry,
                                                     const std::function<bool(std::uint8_t)>& stock_base_destroyed);

}  // namespace voidhaul::game
