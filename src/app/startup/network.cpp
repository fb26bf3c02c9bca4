#include <ctime>
#include <filesystem>

#include "app/client_app.h"
#include "net/client/session_mods.h"
#include "platform/logging/client_log.h"
#include "platform/logging/session_log.h"

using namespace voidhaul;

namespace {

void log_net_line(int severity, const std::string& text) {
    screens::log_message(static_cast<screens::LogSeverity>(severity), "net", "%s", text.c_str());
}

void log_trace_line(const char* line) { screens::log_message(screens::Info, "net trace", "%s", line); }

}  // namespace

void ClientApp::startup_network() {
    game_client.reset();
    net_objects.clear();
    server_host.clear();
    if (!connect_address.empty()) {
        client::split_connect_address(connect_address, server_host, server_port);
        client::set_log_sink(&log_net_line);
    }
    no_network = game_client == nullptr;

    flight_trace = screens::FlightTrace{};
    if (!flight_trace_requested) return;
    std::error_code ec;
    std::filesystem::create_directories(client_log::kLogsDir, ec);
    const std::string tag = client::flight_trace_tag(!server_host.empty(), callsign);
    const std::string path =
        client::flight_trace_path(client_log::kLogsDir, tag, static_cast<std::uint64_t>(std::time(nullptr)));
    if (client::open_flight_trace(flight_trace, path, &log_trace_line))
        screens::log_message(screens::Info, "net trace", "recording the cockpit camera to %s", path.c_str());
    else
        screens::log_message(screens::Warning, "net trace", "the flight trace %s could not be opened; no CSV rows are written",
                             path.c_str());
}
