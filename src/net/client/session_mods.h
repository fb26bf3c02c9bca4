#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The mods a multiplayer session runs, as the pre-join query settles them, and the split of
// a connect address.
namespace voidhaul::client {

// Mod layers by bit: weapons 0, items 1, universe 2, missions 3, init 4, ships 5, interiors 6,
// npcs 7.
inline constexpr std::uint8_t kDefaultSessionLayerMask = 0x2f;
inline constexpr std::uint16_t kDefaultServerPort = 24601;

struct SessionModLoad {
    std::uint8_t layer = 0;
    std::string mod_name;
};

struct SessionMods {
    std::uint8_t layer_mask = kDefaultSessionLayerMask;
    bool open_universe = false;
    std::uint8_t source = 0;  // 0 no query made, 1 the server's set is held, 2 and 3 matched
    bool join_refused = false;
    bool load_failed = false;
    std::vector<SessionModLoad> loads;
};

// Severity (the log call's values) and text.
using NetLogCallback = std::function<void(int severity, const std::string& text)>;

// The host becomes the address; when it holds a ':', the text after the last ':' is read as a
// base-10 number (0 without digits), truncated to 16 bits, into `port`, and the host is cut
// before that ':'. True when the host is not empty.
bool split_connect_address(const std::string& address, std::string& host, std::uint16_t& port);

// Asks the server for its mod set and resolves it against this machine's mods. Never ends the
// process; its reasons go through the callback.
SessionMods prepare_session_mods(const std::string& mods_dir, const std::string& override_dir, const std::string& host,
                                 std::uint16_t port, std::uint32_t timeout_ms, const NetLogCallback& log,
                                 const std::string& mods_config);

// Where the network client's own log lines go; none installed: they are dropped.
void set_log_sink(NetLogCallback sink);
const NetLogCallback& log_sink();

}  // namespace voidhaul::client
