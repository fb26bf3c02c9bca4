#pragma once

#include <cstdint>
#include <optional>

#include "platform/sdl/events.h"

// The notification centre: the pilot's inbox.
namespace voidhaul::ui {

struct NotificationRequest {
    std::uint32_t notification_id = 0;
    bool mark_read = false;
    bool remove = false;
};

void notification_center_open();
void notification_center_close();
bool notification_center_visible();
bool notification_center_handle_event(const platform::sdl::Event& event);
void notification_center_post_request(const NotificationRequest& request);
std::optional<NotificationRequest> notification_center_take_request();

}  // namespace voidhaul::ui
