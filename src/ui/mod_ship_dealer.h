#pragma once

#include <optional>
#include <string>

#include "platform/sdl/events.h"

// The mod ship dealer: the ships mods' hulls for sale at this base.
namespace voidhaul::ui {

void mod_ship_dealer_open();
void mod_ship_dealer_close();
bool mod_ship_dealer_visible();
bool mod_ship_dealer_handle_event(const platform::sdl::Event& event);
// The request is the name of the ship chosen.
void mod_ship_dealer_post_request(const std::string& ship);
std::optional<std::string> mod_ship_dealer_take_request();

}  // namespace voidhaul::ui
