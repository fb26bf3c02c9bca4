#pragma once

#include <cstddef>
#include <string>

namespace voidhaul::game {

struct PlayerSession;

// What stands between a new notice and the notification centre opening by itself, in the
// order the client fills it.
struct NotificationPopupGate {
    bool classic = false;
    bool network_session = false;
    bool launch_pad_screen = false;
    bool midgame_running = false;
    bool intro_running = false;
    bool conversation_active = false;
    bool sprite_click_pending = false;
    bool flyby_showing = false;
    bool death_showing = false;
    bool calibration_active = false;
    bool fleet_or_portrait_visible = false;
    bool controls_settings_visible = false;
    bool notification_center_visible = false;
};

enum class NotificationPopupDecision : int { open = 0, wait = 1, cancel = 2 };

struct NotificationPopupAnswer {
    NotificationPopupDecision decision = NotificationPopupDecision::wait;
    std::string reason;
};

// Never under Classic rules or in a network session (cancel); waits while the pilot is not on
// a launch pad screen or anything else holds the screen, naming the first such reason; opens
// otherwise.
NotificationPopupAnswer decide_notification_popup(const NotificationPopupGate& gate);

std::size_t unread_notification_count(const PlayerSession& session);

}  // namespace voidhaul::game
