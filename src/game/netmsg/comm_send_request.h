#pragma once

#include <cstdint>

// A comm line the pilot chose, sent to the server (message 26).
namespace voidhaul::game::netmsg {

struct CommSendRequest {
    bool to_base = false;
    std::uint32_t ship_id = 0;  // the server's id of the ship spoken to; 0 for a base
    std::uint8_t base_record = 0;
    std::uint16_t line = 0;

    bool operator==(const CommSendRequest&) const = default;
};

}  // namespace voidhaul::game::netmsg
