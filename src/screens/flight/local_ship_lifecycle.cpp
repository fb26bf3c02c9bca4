#include "net/client/moderation_notice.h"
#include "platform/logging/client_log.h"
#include "screens/contexts.h"
#include "mods/session_mod_gate.h"

namespace voidhaul::screens {
namespace {

using client::NetClientState;
using game::netmsg::RejectReason;

void return_to_title(LocalShipLifecycleContext& context, const std::string& reason) {
    context.net_leave_session(reason);
    context.end_flight_audio();
    context.current_screen = 0;
    context.screen_history.clear();
}

}  // namespace

void update_local_ship_lifecycle(LocalShipLifecycleContext& context) {
    FlightState& flight = context.flight;
    if (!context.net_client) {
        flight.local_ship_destroyed = false;
        flight.local_ship_in_play = true;
        return;
    }

    const client::GameClient& net = *context.net_client;
    const bool dying = context.world.player != nullptr && context.world.player->destruction.active != 0;
    const bool out_of_play = dying || net.jump_in_transit || context.jump_transition_active ||
                             context.midgame_presenting(ModalMidgameKind::jump);
    if (net.own_ship_destroyed) {
        const bool was_destroyed = flight.local_ship_destroyed;
        flight.local_ship_in_play = false;
        flight.local_ship_destroyed = true;
        if (!was_destroyed) {
            log_message(Info, "net", "our ship was destroyed -- returning to the title menu");
            return_to_title(context, "this pilot was destroyed");
        }
    } else {
        flight.local_ship_destroyed = false;
        flight.local_ship_in_play = !out_of_play;
    }

    if (!context.net_client) return;
    const auto state = static_cast<NetClientState>(context.net_client->state);
    if (state != NetClientState::refused_or_failed && state != NetClientState::disconnected) return;
    const std::string status = context.net_client->status_text;  // the leave destroys the client
    log_message(Warning, "net", "the multiplayer session has ended: %s -- returning to the title menu",
                status.c_str());
    if (const std::optional<RejectReason> reason = context.net_client->reject_reason) {
        if (*reason == RejectReason::mods_differ) context.notice_lines = game::mod_handshake::mismatch_notice_lines();
        std::vector<std::string> lines = client::moderation_notice_lines(*reason, context.net_client->reject_detail);
        if (!lines.empty()) context.notice_lines = std::move(lines);
    }
    return_to_title(context, status);
}

}  // namespace voidhaul::screens
