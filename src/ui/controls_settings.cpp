#include "ui/controls_settings.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<bool> g_controls_settings;
}  // namespace

void controls_settings_open() { g_controls_settings.open(); }
void controls_settings_close() { g_controls_settings.close(); }
bool controls_settings_visible() { return g_controls_settings.visible; }
void controls_settings_update() {}
bool controls_settings_handle_event(const platform::sdl::Event&) { return false; }

}  // namespace voidhaul::ui
