#pragma once

#include "platform/sdl/events.h"

// The tracked text field of the toolkit windows. None is tracked yet, so clicks and touches
// inside it are only noted once there is one.
void voidhaul_text_input_note_event(const voidhaul::platform::sdl::Event& event);
