#include "mods/session_mod_gate.h"

namespace voidhaul::game::session_mod_gate {

bool& process_session_open_universe() {
    static bool on = false;
    return on;
}

bool& process_session_interiors() {
    static bool on = false;
    return on;
}

std::uint8_t& process_source() {
    static std::uint8_t source = 0;
    return source;
}

}  // namespace voidhaul::game::session_mod_gate

namespace voidhaul::game::mod_handshake {

std::vector<std::string> server_set_held_notice_lines() {
    return {"The last server's mods stay in effect until the game is restarted."};
}

}  // namespace voidhaul::game::mod_handshake
