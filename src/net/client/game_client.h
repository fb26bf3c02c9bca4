#pragma once

#include <cstdint>
#include <vector>

#include "game/destroyed_base.h"

// The multiplayer client: one joined session. The transport and the session sync arrive with
// their subsystem; this holds what the application reads of a session.
namespace voidhaul::client {

inline constexpr int kSessionStateSpawned = 3;  // the server owns the player's transform

struct GameClient {
    int state = 0;
    bool kill_bounties = false;
    std::vector<game::DestroyedBase> destroyed_bases;
    std::vector<std::uint8_t> destroyed_base_codes;
};

}  // namespace voidhaul::client
