#include "app/client_app.h"
#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"
#include "ui/fleet_options.h"
#include "ui/mod_ship_dealer.h"

using namespace voidhaul;

// The chat strip, servers window, control wheel, fleet selector, mod ship dealer, portrait
// picker and notification centre as the application drives them. Their drawing and their
// requests' effects arrive with their subsystems; none takes an event yet.

namespace {
void note(const char* call) { stand_ins::note(call); }
}  // namespace

bool ClientApp::chat_event(const platform::sdl::Event&, bool) { return false; }
bool ClientApp::servers_event(const platform::sdl::Event&, bool) { return false; }
void ClientApp::chat_frame(bool) {}
bool ClientApp::pilot_portrait_enabled() { return g_iExperienceMode != 0; }
void ClientApp::service_pilot_portrait() {}

std::optional<std::string> ClientApp::handle_portrait_request(const ui::PortraitRequest&) {
    note("ClientApp::handle_portrait_request");
    return std::nullopt;
}

bool ClientApp::control_wheel_event(const platform::sdl::Event&, bool) { return false; }

void ClientApp::open_fleet_selector() {
    note("ClientApp::open_fleet_selector");
    ui::fleet_selector_open(build_fleet_view(""));
}

void ClientApp::open_ship_dealer_list() {
    note("ClientApp::open_ship_dealer_list");
    ui::mod_ship_dealer_open();
}

void ClientApp::open_notification_center() {
    note("ClientApp::open_notification_center");
    ui::notification_center_open();
    notification_popup_pending = false;
    notification_wait_reason.clear();
}

void ClientApp::handle_fleet_request(const ui::FleetRequest&) { note("ClientApp::handle_fleet_request"); }
void ClientApp::handle_mod_ship_request(const std::string&) { note("ClientApp::handle_mod_ship_request"); }
void ClientApp::handle_notification_request(const ui::NotificationRequest&) {
    note("ClientApp::handle_notification_request");
}

void ClientApp::set_notification_popup_pending(bool pending, const std::string& reason) {
    notification_popup_pending = pending;
    notification_wait_reason = pending ? std::string() : reason;
}

game::OwnedShipWorld ClientApp::owned_ship_world() { return {}; }
void ClientApp::return_owned_ships(std::uint8_t, const std::string&) { note("ClientApp::return_owned_ships"); }

bool ClientApp::begin_hull_purchase(std::int32_t) {
    note("ClientApp::begin_hull_purchase");
    return false;
}

bool ClientApp::mod_ship_dealer_allowed() { return false; }
bool ClientApp::notification_center_allowed() { return g_iExperienceMode != 0; }
ui::FleetSelectorView ClientApp::build_fleet_view(const std::string& status) { return {status}; }
