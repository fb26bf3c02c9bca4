#pragma once

#include "platform/sdl/events.h"

// The question that confirms deleting a save.
namespace voidhaul::ui {

void save_delete_confirm_open();
void save_delete_confirm_close();
bool save_delete_confirm_visible();
bool save_delete_confirm_handle_event(const platform::sdl::Event& event);
// The player answered yes (the window closes).
void save_delete_confirm_answer_yes();
// True once after a yes; cleared when taken.
bool save_delete_confirm_take_confirmed();

}  // namespace voidhaul::ui
