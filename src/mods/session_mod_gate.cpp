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

std::vector<std::string> mismatch_notice_lines() {
    return {"Join refused.", "Server mods differ.", "Click to dismiss."};
}

std::vector<std::string> load_failure_notice_lines(std::uint8_t layer, const std::string& mod_name) {
    static const char* const kLayers[] = {"weapons", "items", "universe", "missions", "init", "ships", "interiors", "npcs"};
    const std::string kind = layer < 8 ? kLayers[layer] : "unknown";
    return {"A " + kind + " mod did not load:", mod_name, "See the log for the missing files."};
}

}  // namespace voidhaul::game::mod_handshake
