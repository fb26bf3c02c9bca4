#include "game/difficulty_pilot.h"

#include "game/player_session.h"

namespace voidhaul::game {

DifficultyPilot difficulty_pilot(const PlayerSession& session) {
    return {session.credits.value_or(0), session.missions_to_date.value_or(0), session.flown_ship.hull};
}

}  // namespace voidhaul::game
