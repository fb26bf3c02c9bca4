#include "input/text_input.h"

void voidhaul_text_input_note_event(const voidhaul::platform::sdl::Event&) {}
