#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/bases/destroyed_base.h"
#include "net/codecs/reject_reason.h"

// The multiplayer client: one joined session. The transport and the session sync arrive with
// their subsystem; this holds what the application reads of a session.
namespace voidhaul::client {

inline constexpr int kSessionStateSpawned = 3;  // the server owns the player's transform

enum class NetClientState : std::uint8_t {
    idle = 0,
    connecting = 1,
    joining = 2,
    in_game = 3,
    refused_or_failed = 4,
    disconnected = 5,
};

struct GameClient {
    int state = 0;  // a NetClientState value
    bool kill_bounties = false;
    std::vector<game::DestroyedBase> destroyed_bases;
    std::vector<std::uint8_t> destroyed_base_codes;
    // Why the state last changed, as the client logs and shows it.
    std::string status_text;
    bool busy = false;                // a request waits for the server's answer
    bool own_ship_destroyed = false;  // requests are refused while set
    bool jump_in_transit = false;     // the server accepted a jump that has not arrived
    std::optional<game::netmsg::RejectReason> reject_reason;
    std::string reject_detail;  // the server's message, cleaned of control text

    // The requests the flight makes of the server; the answers come later.
    void request_autopilot(std::int32_t nav);
    void request_jump(std::uint8_t system);
    void request_landing(std::uint8_t base, std::uint8_t nav);
};

}  // namespace voidhaul::client
