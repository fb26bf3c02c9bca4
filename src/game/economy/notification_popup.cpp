#include "game/economy/notification_popup.h"

#include <algorithm>

#include "game/session/player_session.h"

namespace voidhaul::game {

NotificationPopupAnswer decide_notification_popup(const NotificationPopupGate& gate) {
    if (gate.classic) return {NotificationPopupDecision::cancel, "Classic rules"};
    if (gate.network_session) return {NotificationPopupDecision::cancel, "network session"};
    const struct {
        bool holds;
        const char* reason;
    } kWaits[] = {
        {!gate.launch_pad_screen, "not on a launch pad screen"},
        {gate.midgame_running, "midgame running"},
        {gate.intro_running, "intro running"},
        {gate.conversation_active, "conversation active"},
        {gate.sprite_click_pending, "sprite click pending"},
        {gate.flyby_showing, "fly-by showing"},
        {gate.death_showing, "death sequence showing"},
        {gate.calibration_active, "joystick calibration"},
        {gate.fleet_or_portrait_visible, "fleet selector or portrait picker open"},
        {gate.controls_settings_visible, "controls settings open"},
        {gate.notification_center_visible, "notification centre open"},
    };
    for (const auto& w : kWaits)
        if (w.holds) return {NotificationPopupDecision::wait, w.reason};
    return {NotificationPopupDecision::open, ""};
}

std::size_t unread_notification_count(const PlayerSession& session) {
    return static_cast<std::size_t>(
        std::count_if(session.notifications.begin(), session.notifications.end(), [](const Notification& n) { return !n.read; }));
}

}  // namespace voidhaul::game
