#include "ui/notification_center.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<NotificationRequest>& window() {
    static StandInWindow<NotificationRequest> w;
    return w;
}
}  // namespace

void notification_center_open() { window().visible = true; }
void notification_center_close() { window().visible = false; }
bool notification_center_visible() { return window().visible; }
bool notification_center_handle_event(const platform::sdl::Event&) { return false; }
void notification_center_post_request(const NotificationRequest& request) { window().request = request; }
std::optional<NotificationRequest> notification_center_take_request() { return window().take_request(); }

}  // namespace voidhaul::ui
