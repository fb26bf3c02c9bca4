#include "ui/portrait_picker.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<PortraitRequest> g_portrait_picker;
}  // namespace

void portrait_picker_open() { g_portrait_picker.open(); }
void portrait_picker_close() { g_portrait_picker.close(); }
bool portrait_picker_visible() { return g_portrait_picker.visible; }
bool portrait_picker_handle_event(const platform::sdl::Event&) { return false; }
void portrait_picker_post_request(const PortraitRequest& request) { g_portrait_picker.post(request); }
std::optional<PortraitRequest> portrait_picker_take_request() { return g_portrait_picker.take_request(); }

}  // namespace voidhaul::ui
