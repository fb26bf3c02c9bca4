#include "ui/mod_ship_dealer.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<std::string> g_mod_ship_dealer;
}  // namespace

void mod_ship_dealer_open() { g_mod_ship_dealer.open(); }
void mod_ship_dealer_close() { g_mod_ship_dealer.close(); }
bool mod_ship_dealer_visible() { return g_mod_ship_dealer.visible; }
bool mod_ship_dealer_handle_event(const platform::sdl::Event&) { return false; }
void mod_ship_dealer_post_request(const std::string& ship) { g_mod_ship_dealer.post(ship); }
std::optional<std::string> mod_ship_dealer_take_request() { return g_mod_ship_dealer.take_request(); }

}  // namespace voidhaul::ui
