#include "ui/save_delete_confirm.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
// The request is the confirmation.
StandInWindow<bool> g_save_delete_confirm;
}  // namespace

void save_delete_confirm_open() { g_save_delete_confirm.open(); }
void save_delete_confirm_close() { g_save_delete_confirm.close(); }
bool save_delete_confirm_visible() { return g_save_delete_confirm.visible; }
bool save_delete_confirm_handle_event(const platform::sdl::Event&) { return false; }
void save_delete_confirm_answer_yes() {
    g_save_delete_confirm.close();
    g_save_delete_confirm.post(true);
}
bool save_delete_confirm_take_confirmed() { return g_save_delete_confirm.take_request().value_or(false); }

}  // namespace voidhaul::ui
