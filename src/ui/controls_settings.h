#pragma once

#include "platform/sdl/events.h"

// The controls settings window (key bindings, controllers and joystick calibration).
namespace voidhaul::ui {

void controls_settings_open();
void controls_settings_close();
bool controls_settings_visible();
// Once a frame.
void controls_settings_update();
// True when the window took the event.
bool controls_settings_handle_event(const platform::sdl::Event& event);

}  // namespace voidhaul::ui
