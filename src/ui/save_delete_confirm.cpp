#include "ui/save_delete_confirm.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<bool>& window() {
    static StandInWindow<bool> w;
    return w;
}
}  // namespace

void save_delete_confirm_open() { window().visible = true; }
void save_delete_confirm_close() { window().visible = false; }
bool save_delete_confirm_visible() { return window().visible; }
bool save_delete_confirm_handle_event(const platform::sdl::Event&) { return false; }
void save_delete_confirm_answer_yes() {
    window().visible = false;
    window().request = true;
}
bool save_delete_confirm_take_confirmed() { return window().take_request().value_or(false); }

}  // namespace voidhaul::ui
