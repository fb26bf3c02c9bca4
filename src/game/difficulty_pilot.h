#pragma once

#include <cstdint>

#include "formats/saves/savegame_entry.h"

// The pilot figures that set how hard generated missions are.
namespace voidhaul::game {

struct PlayerSession;

struct DifficultyPilot {
    std::int64_t credits = 0;
    std::int32_t missions_done = 0;
    savegame::HullClass hull_class = savegame::HullClass::none;
    bool operator==(const DifficultyPilot&) const = default;
};

DifficultyPilot difficulty_pilot(const PlayerSession& session);

}  // namespace voidhaul::game
