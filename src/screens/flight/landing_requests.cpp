#include "screens/flight/landing_requests.h"

#include <algorithm>
#include <string>

#include "formats/texts/i18n.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "sim/npc/ship.h"

namespace voidhaul::screens {
namespace {

constexpr std::int16_t kEventDockingReply = 5;
constexpr std::int16_t kEventRefusal = 7;
constexpr std::int16_t kEventLandingRequest = 10;
constexpr float kEscLandingRange = 5000.0f;

bool channel_busy(const FlightState& state) { return state.comm_channel.state != sim::comms::CommChannel::kIdle; }

// The channel shows a base line of that record whose event is one of the two.
bool base_line_on_show(const FlightState& state, std::int32_t base_record, std::int16_t event, std::int16_t other) {
    if (!channel_busy(state)) return false;
    const sim::comms::CommLine& line = state.comm_channel.line;
    return line.kind == sim::comms::SpeakerKind::kBase && line.base_id == base_record &&
           (line.code == static_cast<std::uint16_t>(event) || line.code == static_cast<std::uint16_t>(other));
}

bool hostile_near(const sim::World& world, const sim::Vector3& point, float radius) {
    for (const auto& object : world.objects) {
        const sim::NpcShip* ship = sim::as_npc(object.get());
        if (ship == nullptr || !ship->alive || ship->destroyed || ship->dying || ship->passive) continue;
        if (ship->relation.tier >= 2) continue;
        if (sim::distance(ship->position, point) <= radius) return true;
    }
    return false;
}

void arm_reply(game::LandingReplyState& reply, bool cleared) {
    if (cleared) reply.cleared = 1;
    reply.clearance_line = cleared ? 0 : 1;
    reply.pending = 1;
    reply.timer = 0.0f;
}

}  // namespace

const std::string& docking_refused_notice() {
    static const std::string text = i18n::get("spaceflight_dockingrefused", "Docking refused");
    return text;
}

void show_message_line_notice(FlightState& state, const std::string& text) {
    // A line offered this frame is not on show yet: a refusal spoken by one base still lets
    // the notice of another through.
    if (state.comm_channel.state == sim::comms::CommChannel::kShowing) return;
    if (state.message_line_timer > 0.0f && state.message_line_text != text && !state.message_line_text.empty()) return;
    state.message_line_text = text;
    state.message_line_voiced = 0;
    state.message_line_timer = 2.0f;
}

void flight_request_landing(FlightState& state, const sim::World& world, game::BaseCommBinding& binding,
                            const char* requester) {
    const char* name = binding.base_name.c_str();
    if (state.server_authoritative) {
        state.comm_send_queue.push_back({0, 1, binding.base_record, binding.comm_profile, kEventLandingRequest});
        log_message(Info, "comms", "%s: landing request by %s sent to the server", name, requester);
        return;
    }
    game::LandingReplyState& reply = binding.reply;
    const bool on_show = base_line_on_show(state, binding.base_record, reply.event, kEventRefusal);
    const bool waiting = reply.pending || on_show;
    if (binding.hostiles_within > 0 && world.player != nullptr && !reply.cleared &&
        hostile_near(world, binding.position, static_cast<float>(binding.hostiles_within))) {
        if (waiting) {
            log_message(Debug, "comms", "%s: landing request by %s ignored, a reply is still on its way", name,
                        requester);
            return;
        }
        arm_reply(reply, false);
        log_message(Info, "comms", "%s: landing request by %s -- denied, a hostile ship is near the dock", name,
                    requester);
        return;
    }
    if (waiting) {
        log_message(Debug, "comms", "%s: landing request by %s ignored, a reply is still on its way", name, requester);
        return;
    }
    arm_reply(reply, true);
    log_message(Info, "comms", "%s: landing request by %s -- cleared", name, requester);
}

void flight_request_stock_landing(FlightState& state, std::int32_t base_record, const char* requester) {
    game::LandingReplyState& reply = state.landing_replies[base_record];
    reply.event = kEventDockingReply;
    const auto& refusing = state.refusing_base_records;
    if (std::find(refusing.begin(), refusing.end(), base_record) != refusing.end()) {
        show_message_line_notice(state, docking_refused_notice());
        log_message(Info, "comms", "base record %d: landing request by %s refused, its ship is hostile", base_record,
                    requester);
        return;
    }
    if (base_line_on_show(state, base_record, kEventDockingReply, kEventRefusal) || reply.pending) {
        log_message(Debug, "comms", "base record %d: landing request by %s ignored, a reply is on its way",
                    base_record, requester);
        return;
    }
    arm_reply(reply, true);
    log_message(Info, "comms", "base record %d: landing request by %s -- cleared", base_record, requester);
}

int flight_esc_landing(FlightState& state, const sim::World& world) {
    const std::int32_t base = state.nearest_base_index;
    game::BaseCommBinding* binding = game::binding_for_record(state.base_comm_bindings, base);
    if (binding != nullptr && binding->comm_profile.empty()) binding = nullptr;
    bool cleared = false;
    if (binding != nullptr) {
        cleared = binding->reply.cleared == 1;
    } else if (const auto it = state.landing_replies.find(base); it != state.landing_replies.end()) {
        cleared = it->second.cleared == 1;
    }
    if (!(state.nearest_base_distance < kEscLandingRange) || g_iExperienceMode == 0) return kEscNotHandled;
    if (g_bHailToLand && !cleared) {
        if (binding != nullptr) {
            flight_request_landing(state, world, *binding, "Esc");
        } else if (base >= 0) {
            flight_request_stock_landing(state, base, "Esc");
        }
        return kEscRequested;
    }
    if (binding != nullptr) state.landing_base_name = binding->base_name;
    return kEscLandNow;
}

bool flight_landing_cleared(const FlightState& state, const std::function<bool(std::int32_t)>& accepts) {
    for (const game::BaseCommBinding& binding : state.base_comm_bindings) {
        if (binding.reply.cleared == 1 && (!accepts || accepts(binding.base_record))) return true;
    }
    for (const auto& [record, reply] : state.landing_replies) {
        if (reply.cleared == 1 && (!accepts || accepts(record))) return true;
    }
    return false;
}

}  // namespace voidhaul::screens
