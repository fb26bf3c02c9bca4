#include "ui/mod_ship_dealer.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<std::string>& window() {
    static StandInWindow<std::string> w;
    return w;
}
}  // namespace

void mod_ship_dealer_open() { window().visible = true; }
void mod_ship_dealer_close() { window().visible = false; }
bool mod_ship_dealer_visible() { return window().visible; }
bool mod_ship_dealer_handle_event(const platform::sdl::Event&) { return false; }
void mod_ship_dealer_post_request(const std::string& ship) { window().request = ship; }
std::optional<std::string> mod_ship_dealer_take_request() { return window().take_request(); }

}  // namespace voidhaul::ui
