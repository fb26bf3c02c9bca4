#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The mods a multiplayer session put in effect for this process.
namespace voidhaul::game::session_mod_gate {

// The mod source set by the pre-join mod query: 0 the player's own mods, 1 a server's set held.
std::uint8_t& process_source();
// The session's open-universe switch and interiors switch (set while a server's set is held).
bool& process_session_open_universe();
bool& process_session_interiors();

}  // namespace voidhaul::game::session_mod_gate

namespace voidhaul::game::mod_handshake {

// The title screen's notice lines while a server's mod set is held.
std::vector<std::string> server_set_held_notice_lines();
// The notice of a join refused over mods.
std::vector<std::string> mismatch_notice_lines();
// The notice of a mod of layer `layer` (weapons 0 ... npcs 7) that did not load.
std::vector<std::string> load_failure_notice_lines(std::uint8_t layer, const std::string& mod_name);

}  // namespace voidhaul::game::mod_handshake
