#include "screens/flight/base_comms.h"

#include <limits>

#include "game/universe/base_hosts.h"
#include "game/universe/mod_base.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "screens/flight/landing_requests.h"
#include "sim/comms/behaviour.h"

namespace voidhaul::screens {
namespace {

bool classic_mode() { return g_iExperienceMode == 0; }
bool hail_to_land() { return g_bHailToLand && !classic_mode(); }

// Bases beyond the marks are open.
bool base_open(const std::vector<bool>& marks, std::int64_t record) {
    return record < 0 || static_cast<std::uint64_t>(record) >= marks.size() || marks[static_cast<std::size_t>(record)];
}

void reset_reply(game::LandingReplyState& reply) {
    reply.cleared = 0;
    reply.pending = 0;
    reply.timer = 0.0f;
}

// The refusal of a hosted base, spoken by its host ship; false when it did not reach the channel.
bool offer_refusal(FlightState& state, const sim::World& world, const sim::comms::CommData* data,
                   const game::HostedBase& base) {
    const game::BaseCommBinding* binding =
        game::binding_for_record(state.base_comm_bindings, static_cast<std::int32_t>(base.record_index));
    if (binding == nullptr || binding->voice == game::kNoVoice || binding->comm_profile.empty() || base.ship_id == 0 ||
        data == nullptr || data->find(binding->comm_profile) == nullptr)
        return false;
    const sim::NpcShip* host = world.find_npc(base.ship_id);
    const std::int16_t face = host != nullptr ? host->comm.unit.face : -1;
    const auto line = sim::comms::resolve_line(*data, sim::comms::SpeakerKind::kShip, base.ship_id, -1,
                                               binding->comm_profile, kBaseRefusalLine, sim::comms::kCategoryNeutral,
                                               face, game::event_voice(*binding, kBaseRefusalLine));
    return line && state.comm_channel.offer(*line) != 2;
}

void report_docking_refusals(FlightState& state, sim::World& world, const BaseCommsRefs& refs) {
    bool unspoken = false;
    for (game::HostedBase* base :
         game::update_hosted_bases(state.hosted_bases, world, state.base_open_marks, world.player->position)) {
        log_message(Info, "comms", "docking refused at %s: its ship %s is hostile", base->name.c_str(),
                    base->variant.c_str());
        if (!offer_refusal(state, world, refs.comm_data, *base)) unspoken = true;
    }
    if (unspoken) show_message_line_notice(state, docking_refused_notice());
}

// The nearest open base of the system; true when it is a landing zone that lands by itself.
bool find_nearest_open_base(FlightState& state, const sim::World& world, const BaseCommsRefs& refs) {
    if (!state.current_system || refs.systems == nullptr || *state.current_system >= refs.systems->size()) return false;
    const std::vector<sectors::BaseRecord>& bases = (*refs.systems)[*state.current_system].bases;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (!base_open(state.base_open_marks, static_cast<std::int64_t>(i))) continue;
        const float d = sim::distance(game::base_record_position(bases[i]), world.player->position);
        if (d < state.nearest_base_distance) {
            state.nearest_base_distance = d;
            state.nearest_base_index = static_cast<std::int32_t>(i);
        }
    }
    return !hail_to_land() && state.nearest_base_index >= 0 && state.nearest_base_distance < kLandingZoneRange;
}

void reset_closed_bases(FlightState& state) {
    for (game::BaseCommBinding& binding : state.base_comm_bindings)
        if (!base_open(state.base_open_marks, binding.base_record)) reset_reply(binding.reply);
    if (!hail_to_land()) {
        state.landing_replies.clear();
        return;
    }
    std::erase_if(state.landing_replies,
                  [&](const auto& entry) { return !base_open(state.base_open_marks, entry.first); });
}

game::LandingReplyState* stock_reply(FlightState& state, std::int32_t base_record) {
    const auto it = state.landing_replies.find(base_record);
    return it == state.landing_replies.end() ? nullptr : &it->second;
}

// One base body's comm frame; true when it lands the player.
bool body_comm_frame(FlightState& state, sim::World& world, const BaseCommsRefs& refs, sim::NavigableBody& body,
                     float dt) {
    const float d = sim::distance(body.position, world.player->position);
    game::BaseCommBinding* binding = game::binding_for_record(state.base_comm_bindings, body.base_id);
    if (binding != nullptr && binding->comm_profile != body.comm_profile) binding = nullptr;
    const std::int16_t sent = body.comms.unit.pending_reply;

    bool accepted = false;
    if (state.server_authoritative) {
        if (d >= kBaseCommRange && body.comms.in_range) {
            body.comms.stage = 0;
            body.comms.in_range = 0;
            body.comms.offered = 0;
        }
        body.comms.unit.pending_reply = -1;
        body.comms.unit.pending_reply_from = 0;
    } else {
        const bool speak = binding != nullptr ? binding->landing != 0 : !hail_to_land();
        const bool may_speak = !state.autopilot_hold && speak;
        accepted = game::base_landing_zone_tick(body.comms, d, may_speak, [&]() {
            return offer_base_line(state, refs.comm_data, body, binding, kBaseOwnLine, speak);
        });
    }
    if (hail_to_land() && body.comms.in_range && body.comms.offered) body.comms.stage = d < kHailAcceptRange ? 3 : 2;

    if (sent == kLandingRequestLine && !classic_mode() && d < kBaseCommRange) {
        if (binding != nullptr) {
            flight_request_landing(state, world, *binding, "the request line");
        } else if (hail_to_land()) {
            flight_request_stock_landing(state, body.base_id, "the request line");
        }
    }

    game::LandingReplyState* stock = stock_reply(state, body.base_id);
    if (d >= kBaseCommRange) {
        if (binding != nullptr) reset_reply(binding->reply);
        if (stock != nullptr) reset_reply(*stock);
    }
    game::LandingReplyState* reply = binding != nullptr ? &binding->reply : stock;
    const char* name = binding != nullptr ? binding->base_name.c_str() : body.name.c_str();
    if (reply != nullptr && reply->pending) {
        const std::uint16_t event = reply->clearance_line ? kBaseRefusalLine : static_cast<std::uint16_t>(reply->event);
        if (offer_base_line(state, refs.comm_data, body, binding, event, true)) {
            reply->pending = 0;
            reply->timer = 0.0f;
            log_message(Debug, "comms", "%s: reply line %u on the channel", name, static_cast<unsigned>(event));
        } else {
            reply->timer += dt;
            if (reply->timer >= kReplyRetrySeconds) {
                reply->pending = 0;
                reply->timer = 0.0f;
            }
        }
    }

    bool land = false;
    if (reply != nullptr && reply->cleared == 1 && d < kClearedLandingRange && !classic_mode()) {
        log_message(Info, "comms", "%s: cleared pilot within %.0f of the dock -- landing", name,
                    static_cast<double>(kClearedLandingRange));
        if (binding != nullptr) state.landing_base_name = binding->base_name;
        land = true;
    }
    if (accepted && d < (hail_to_land() ? kHailAcceptRange : kBaseCommRange)) {
        log_message(Info, "comms", "docking request accepted by %s -- automatic landing", name);
        if (binding != nullptr) state.landing_base_name = binding->base_name;
        land = true;
    }
    return land;
}

}  // namespace

bool offer_base_line(FlightState& state, const sim::comms::CommData* data, sim::NavigableBody& body,
                     const game::BaseCommBinding* binding, std::uint16_t event, bool own_clips) {
    if (data == nullptr) return false;
    const aids::DialogueProfile* profile = data->find(body.comm_profile);
    if (profile == nullptr) return false;
    sim::comms::ensure_face(body.comms.unit, *profile, sim::global_rng());
    const std::uint8_t voice = game::base_line_voice(binding, event, own_clips, body.comms.unit.voice);
    const auto line = sim::comms::resolve_line(*data, sim::comms::SpeakerKind::kBase, body.id, body.base_id,
                                               body.comm_profile, event, sim::comms::kCategoryNeutral,
                                               body.comms.unit.face, voice);
    return line && state.comm_channel.offer(*line) != 2;
}

bool flight_base_comms_step(FlightState& state, sim::World& world, const BaseCommsRefs& refs, float dt) {
    state.nearest_base_distance = std::numeric_limits<float>::max();
    state.nearest_base_index = -1;
    bool land = false;

    if (!state.hosted_bases.empty() && !state.server_authoritative) {
        for (const game::HostedBase* base : game::hosted_base_deaths(state.hosted_bases, world, {}))
            state.base_destructions.push_back(game::base_destruction(*base));
    }
    if (world.player != nullptr) {
        report_docking_refusals(state, world, refs);
        land = find_nearest_open_base(state, world, refs);
    }
    reset_closed_bases(state);
    if (world.player == nullptr) return land;

    for (const auto& object : world.objects) {
        if (!object || object->kind != sim::ObjectKind::kNavigableBody || !object->alive) continue;
        if (body_comm_frame(state, world, refs, static_cast<sim::NavigableBody&>(*object), dt)) land = true;
    }
    return land;
}

bool offer_npc_line(FlightState& state, const sim::World& world, std::uint32_t speaker,
                    const sim::comms::CommLine& line, const NpcLinePresenter& present) {
    const sim::NpcShip* ship = world.find_npc(speaker);
    if (ship != nullptr && present) {
        if (const auto shown = present(*ship, line)) return state.comm_channel.offer(*shown) != 2;
    }
    return state.comm_channel.offer(line) != 2;
}

std::uint8_t flight_player_armour_tier(const FlightState& state) {
    return sim::comms::armour_damage_tier(state.shields);
}

}  // namespace voidhaul::screens
