#include "ui/controls_settings.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<bool>& window() {
    static StandInWindow<bool> w;
    return w;
}
}  // namespace

void controls_settings_open() { window().visible = true; }
void controls_settings_close() { window().visible = false; }
bool controls_settings_visible() { return window().visible; }
void controls_settings_update() {}
bool controls_settings_handle_event(const platform::sdl::Event&) { return false; }

}  // namespace voidhaul::ui
