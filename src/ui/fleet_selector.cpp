#include "ui/fleet_selector.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<FleetRequest> g_fleet_selector;
FleetSelectorView g_view;
}  // namespace

void fleet_selector_open(const FleetSelectorView& view) {
    g_fleet_selector.open();
    g_view = view;
}
void fleet_selector_close() { g_fleet_selector.close(); }
bool fleet_selector_visible() { return g_fleet_selector.visible; }
const FleetSelectorView& fleet_selector_view() { return g_view; }
bool fleet_selector_handle_event(const platform::sdl::Event&) { return false; }
void fleet_selector_post_request(const FleetRequest& request) { g_fleet_selector.post(request); }
std::optional<FleetRequest> fleet_selector_take_request() { return g_fleet_selector.take_request(); }

}  // namespace voidhaul::ui
