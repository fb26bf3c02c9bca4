#include "app/client_app.h"
#include "platform/logging/client_log.h"

using namespace voidhaul;

void ClientApp::startup_network() {
    if (!connect_address.empty())
        screens::log_message(screens::Warning, "net", "joining %s is not built yet; playing alone",
                             connect_address.c_str());
    no_network = game_client == nullptr;
}
