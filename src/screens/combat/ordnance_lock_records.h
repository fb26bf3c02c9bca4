#pragma once

#include <cstdint>
#include <string>

// Records of the player's ordnance lock and of the comm requests the flight queues for the
// server.
namespace voidhaul::screens {

// A lock event the server reported, for its cue.
struct NetLockEvent {
    enum : std::uint8_t { kLocked = 2, kLost = 3 };
    std::uint8_t kind = 0;
    std::int32_t ordnance = -1;
};

// A comm line the player sends; in a multiplayer session it goes to the server.
struct CommSendIntent {
    std::int32_t contact = 0;
    std::uint8_t base = 0;
    std::int32_t base_record = -1;
    std::string comm_profile;
    std::int16_t event = 0;
};

}  // namespace voidhaul::screens
