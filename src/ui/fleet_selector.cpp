#include "ui/fleet_selector.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
struct Selector : StandInWindow<FleetRequest> {
    FleetSelectorView view;
};
Selector& window() {
    static Selector w;
    return w;
}
}  // namespace

void fleet_selector_open(const FleetSelectorView& view) {
    window().visible = true;
    window().view = view;
}
void fleet_selector_close() { window().visible = false; }
bool fleet_selector_visible() { return window().visible; }
const FleetSelectorView& fleet_selector_view() { return window().view; }
bool fleet_selector_handle_event(const platform::sdl::Event&) { return false; }
void fleet_selector_post_request(const FleetRequest& request) { window().request = request; }
std::optional<FleetRequest> fleet_selector_take_request() { return window().take_request(); }

}  // namespace voidhaul::ui
