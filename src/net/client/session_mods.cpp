#include "net/client/session_mods.h"

namespace voidhaul::client {

namespace {
NetLogCallback& sink_slot() {
    static NetLogCallback sink;
    return sink;
}
}  // namespace

bool split_connect_address(const std::string& address, std::string& host, std::uint16_t& port) {
    host = address;
    const std::size_t colon = address.rfind(':');
    if (colon != std::string::npos) {
        std::uint32_t value = 0;
        for (std::size_t i = colon + 1; i < address.size() && address[i] >= '0' && address[i] <= '9'; ++i)
            value = value * 10u + static_cast<std::uint32_t>(address[i] - '0');
        port = static_cast<std::uint16_t>(value);
        host = address.substr(0, colon);
    }
    return !host.empty();
}

// The mod-set query travels over the multiplayer transport, which arrives with its subsystem:
// until then the run keeps this machine's own mods, as after a query that found no server.
SessionMods prepare_session_mods(const std::string&, const std::string&, const std::string& host, std::uint16_t port,
                                 std::uint32_t, const NetLogCallback& log, const std::string&) {
    if (log) log(1, "mod set of " + host + ":" + std::to_string(port) + " not asked: the network client is not built yet");
    return SessionMods{};
}

void set_log_sink(NetLogCallback sink) { sink_slot() = std::move(sink); }
const NetLogCallback& log_sink() { return sink_slot(); }

}  // namespace voidhaul::client
