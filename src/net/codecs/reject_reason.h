#pragma once

#include <cstdint>

// Why a server refuses a join; the values travel in the refusal message.
namespace voidhaul::game::netmsg {

enum class RejectReason : std::uint8_t {
    protocol_version = 1,
    game_mode = 2,
    experience_mode = 3,
    server_full = 4,
    base_not_in_universe = 5,
    mods_differ = 6,
    all_equipment = 7,
    open_universe = 8,
    password_required = 9,
    wrong_password = 10,
    kicked = 11,
    banned = 12,
};

}  // namespace voidhaul::game::netmsg
