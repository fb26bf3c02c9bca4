#pragma once

#include <optional>
#include <string>

#include "platform/sdl/events.h"

// The fleet selector: the owned ships at the launch pad and which one to fly.
namespace voidhaul::ui {

struct FleetSelectorView {
    std::string status;  // a line shown above the list, e.g. why a portrait could not be read
};

struct FleetRequest {
    std::int32_t ship_id = 0;
};

void fleet_selector_open(const FleetSelectorView& view);
void fleet_selector_close();
bool fleet_selector_visible();
const FleetSelectorView& fleet_selector_view();
bool fleet_selector_handle_event(const platform::sdl::Event& event);
void fleet_selector_post_request(const FleetRequest& request);
std::optional<FleetRequest> fleet_selector_take_request();

}  // namespace voidhaul::ui
