#include "ui/notification_center.h"

#include "ui/stand_in_window.h"

namespace voidhaul::ui {

namespace {
StandInWindow<NotificationRequest> g_notification_center;
}  // namespace

void notification_center_open() { g_notification_center.open(); }
void notification_center_close() { g_notification_center.close(); }
bool notification_center_visible() { return g_notification_center.visible; }
bool notification_center_handle_event(const platform::sdl::Event&) { return false; }
void notification_center_post_request(const NotificationRequest& request) { g_notification_center.post(request); }
std::optional<NotificationRequest> notification_center_take_request() { return g_notification_center.take_request(); }

}  // namespace voidhaul::ui
