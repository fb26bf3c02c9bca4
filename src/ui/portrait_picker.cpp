#include "ui/portrait_picker.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<PortraitRequest>& window() {
    static StandInWindow<PortraitRequest> w;
    return w;
}
}  // namespace

void portrait_picker_open() { window().visible = true; }
void portrait_picker_close() { window().visible = false; }
bool portrait_picker_visible() { return window().visible; }
bool portrait_picker_handle_event(const platform::sdl::Event&) { return false; }
void portrait_picker_post_request(const PortraitRequest& request) { window().request = request; }
std::optional<PortraitRequest> portrait_picker_take_request() { return window().take_request(); }

}  // namespace voidhaul::ui
