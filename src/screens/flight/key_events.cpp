#include "screens/flight/key_events.h"

#include <cmath>
#include <limits>

#include "audio/combat_music.h"
#include "audio/sound_effects.h"
#include "formats/texts/i18n.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "platform/logging/log_gates.h"
#include "platform/sdl/clock.h"
#include "screens/space/cargo_canisters.h"
#include "screens/dialogue/flight_comm_menu.h"
#include "screens/cockpit/flight_sync.h"
#include "screens/flight/keys.h"
#include "screens/flight/readiness.h"
#include "screens/flight/landing_requests.h"
#include "screens/mfd/pages.h"
#include "game/universe/mod_base.h"

namespace voidhaul::screens {
namespace {

using input::ActionId;
using platform::sdl::Event;

bool is_virtual(const Event& event) { return event.key.keyboard_id == platform::sdl::kVirtualKeyboardId; }

bool triggers(const Event& event, ActionId action) { return input::key_event_is(action, event); }

bool is_flight_action(ActionId action) {
    const auto n = static_cast<std::uint16_t>(action);
    return n >= static_cast<std::uint16_t>(ActionId::Autopilot) &&
           n <= static_cast<std::uint16_t>(ActionId::TauntTarget);
}

bool is_wing_order(ActionId action) {
    return static_cast<std::uint16_t>(action) >= static_cast<std::uint16_t>(ActionId::WingAttackTarget) &&
           static_cast<std::uint16_t>(action) <= static_cast<std::uint16_t>(ActionId::TauntTarget);
}

// Actions of the map, conversation, menu, pointer and mission-computer groups do not compete
// with the flight's, save the three that also work in flight.
bool counted(ActionId action) {
    if (action == ActionId::CrtToggle || action == ActionId::ClickRegionOverlay) return false;
    if (action == ActionId::NavMap || action == ActionId::NavPlotMissionRoute || action == ActionId::Options)
        return true;
    const auto group = static_cast<std::uint8_t>(input::action_group(action));
    return group < 4 || group > 8;
}

struct BoundActions {
    int count = 0;
    bool shared_with_other = false;  // a counted action outside the flight's own shares the key
};

BoundActions bound_actions(const Event& event) {
    BoundActions out;
    for (std::size_t i = 0; i < input::kActionCount; ++i) {
        const auto action = static_cast<ActionId>(i);
        if (!counted(action) || !triggers(event, action)) continue;
        ++out.count;
        if (!is_flight_action(action)) out.shared_with_other = true;
    }
    return out;
}

bool jump_blocked(const FlightKeyContext& context) {
    return context.jump_transition_active || context.midgame_presenting(ModalMidgameKind::jump);
}

void trace_event(const FlightKeyContext& context, const char* text) {
    if (context.flight_trace.enabled) log_message(Info, "net", "event: %s", text);
}

void toggle_pause(const FlightKeyContext& context) {
    g_bPaused = !g_bPaused;
    PlaqueText& plaque = context.pause_plaque.plaque;
    release_owned_textures(context.device, plaque.textures);
    plaque = PlaqueText{};
    if (g_bPaused) plaque = build_pause_plaque_text(context.device, context.pause_plaque_assets, context.palette);
    context.pause_plaque.shown = g_bPaused;
}

void jump_attempt(const FlightKeyContext& context, std::uint64_t now_ns) {
    const FlightJumpTarget target =
        flight_check_jump_ready(context.flight, context.world, context.jumps, context.current_route_locks(), now_ns);
    if (target.ready != 1) return;
    if (context.net_client) {
        context.net_client->request_jump(target.system);
        trace_event(context, "hyperjump requested");
        return;
    }
    context.begin_jump_chargeup(target, true);
}

// The base record of the system nearest the point.
std::optional<std::uint8_t> nearest_base_code_in_system(std::uint8_t system, const sim::Vector3& position,
                                                        const std::vector<sectors::System>& systems) {
    if (system >= systems.size()) return std::nullopt;
    std::optional<std::uint8_t> best;
    double best_distance = std::numeric_limits<double>::infinity();
    for (const sectors::BaseRecord& base : systems[system].bases) {
        const double dx = base.x - position.x, dy = base.y - position.y, dz = base.z - position.z;
        const double distance = dx * dx + dy * dy + dz * dz;
        if (distance < best_distance) {
            best_distance = distance;
            best = base.code;
        }
    }
    return best;
}

void landing_attempt(const FlightKeyContext& context) {
    FlightState& flight = context.flight;
    if (context.midgame_presenting(ModalMidgameKind::landing) || g_iExperienceMode == 0 ||
        !(flight.nearest_base_distance < kLandingReach))
        return;
    if (flight_esc_landing(flight, context.world) != 1) return;
    if (!context.net_client) {
        context.trigger_landing_cutscene(std::nullopt);
        return;
    }
    const client::GameClient& net = *context.net_client;
    if (context.landing_requested || net.busy || net.state != static_cast<int>(client::NetClientState::in_game) ||
        !flight.local_ship_in_play || !flight.current_system || context.world.player == nullptr)
        return;
    const std::uint8_t system = *flight.current_system;
    if (context.jumps.engine_built(system) != nullptr) {
        if (system >= context.systems.size()) return;
        const auto target = game::mod_base_landing_target(context.jumps, system, context.systems[system],
                                                          flight.nearest_base_index);
        if (!target) return;
        context.landing_requested = 1;
        context.net_client->request_landing(target->base_code, target->record_index);
        return;
    }
    const auto base = nearest_base_code_in_system(system, context.world.player->position, context.systems);
    if (!base) return;
    context.landing_requested = 1;
    context.net_client->request_landing(*base, 255);
}

void autopilot(const FlightKeyContext& context, std::uint64_t now_ns) {
    if (!context.net_server_owns_player_transform()) {
        context.trigger_flyby(false);
        return;
    }
    flight_show_autopilot_destination_page(context.flight);
    if (const std::optional<std::int32_t> nav = selected_navpoint_nav_number(context.navmap)) {
        if (context.net_client) context.net_client->request_autopilot(*nav);
        trace_event(context, "autopilot requested, awaiting the server's answer");
        return;
    }
    context.flight.nav_notice = i18n::get("spaceflight_selectdestination", "Select a destination");
    context.flight.nav_notice_until = now_ns + kNavNoticeNs;
    context.net_refuse_local_action("autopilot without a selected nav point");
}

void jettison(const FlightKeyContext& context, std::uint64_t now_ns) {
    sim::World& world = context.world;
    FlightState& flight = context.flight;
    if (world.player == nullptr || flight.player_killed || flight.ship_lost) return;
    ObjectList objects;
    const bool dropped = jettison_player_cargo(objects, *world.player, flight.ship_radius, context.session.cargo,
                                               context.cargo_canister_assets, context.ejected_pilot_assets,
                                               sim::global_rng(), now_ns, &context.session.piracy);
    for (auto& object : objects) world.add(std::move(object));
    if (dropped) audio::play_sfx(context.jettison_sound);
}

void run_action(const FlightKeyContext& context, const Event& event, ActionId action, std::uint64_t now_ns) {
    if ((action == ActionId::Autopilot || action == ActionId::Jump || action == ActionId::Land ||
         action == ActionId::SelfDestruct) &&
        !is_virtual(event))
        context.action_key_scancode = event.key.scancode;
    switch (action) {
        case ActionId::Autopilot: autopilot(context, now_ns); return;
        case ActionId::Jump: jump_attempt(context, now_ns); return;
        case ActionId::Land: landing_attempt(context); return;
        case ActionId::JettisonCargo: jettison(context, now_ns); return;
        case ActionId::SelfDestruct:
            audio::combat_music_hard_start(6);
            context.trigger_death();
            return;
        case ActionId::Pause: toggle_pause(context); return;
        default:
            if (is_wing_order(action) && !event.key.repeat) context.give_wing_order(action);
            return;
    }
}

void to_flight_screen(const FlightKeyContext& context, const Event& event) {
    const std::int32_t key = input::key_event_keycode(input::active_bindings(), event);
    if (key >= '0' && key <= '9' && event.key.repeat && flight_comm_menu_owns_digits(context.flight)) return;
    const FlightRenderRefs render = context.flight_render_refs();
    const FlightPlayerRefs player = context.flight_player_refs();
    if (const voc::Sample* sound = flight_handle_key(event, context.flight, player, render, context.world))
        audio::play_sfx(*sound);
    flight_sync_cockpit_index(context.flight, g_iExperienceMode == 0);
}

}  // namespace

void handle_flight_key(const FlightKeyContext& context, const Event& event, std::uint64_t now_ns) {
    const BoundActions bound = bound_actions(event);
    std::optional<ActionId> chosen;

    if (bound.count <= 1) {
        for (const ActionId action : input::kFlightPressOrder) {
            if (!triggers(event, action)) continue;
            if (action == ActionId::Pause) {
                if (!context.flight.pause_gate) continue;
            } else if (action == ActionId::Jump) {
                if (jump_blocked(context)) continue;
            } else if (action == ActionId::Autopilot) {
                if (context.flyby_active) continue;
            } else if (is_wing_order(action)) {
                if (!context.wing_orders_in_effect()) continue;
            }
            chosen = action;
            break;
        }
        if (!chosen) {
            to_flight_screen(context, event);
            return;
        }
        run_action(context, event, *chosen, now_ns);
        return;
    }

    // Several actions on one key: a possible action runs at once, the others are remembered
    // in press order and the first remembered runs when no other kind of action shares it.
    std::optional<ActionId> remembered;
    const auto remember = [&remembered](ActionId action) {
        if (!remembered) remembered = action;
    };
    for (const ActionId action : input::kFlightPressOrder) {
        if (!triggers(event, action)) continue;
        switch (action) {
            case ActionId::Pause:
                if (context.flight.pause_gate) {
                    run_action(context, event, action, now_ns);
                    return;
                }
                break;
            case ActionId::Jump:
                if (jump_blocked(context)) break;
                if (flight_inside_jump_point(context.flight, context.world, context.jumps,
                                             context.current_route_locks())) {
                    run_action(context, event, action, now_ns);
                    return;
                }
                remember(action);
                break;
            case ActionId::Land:
                if (!context.midgame_presenting(ModalMidgameKind::landing) && g_iExperienceMode != 0 &&
                    context.flight.nearest_base_distance < kLandingReach) {
                    run_action(context, event, action, now_ns);
                    return;
                }
                remember(action);
                break;
            case ActionId::Autopilot:
                if (context.flyby_active) break;
                run_action(context, event, action, now_ns);
                return;
            case ActionId::JettisonCargo:
            case ActionId::SelfDestruct:
                run_action(context, event, action, now_ns);
                return;
            default:
                if (context.wing_orders_in_effect()) {
                    run_action(context, event, action, now_ns);
                    return;
                }
                break;
        }
    }
    if (bound.shared_with_other || !remembered) {
        to_flight_screen(context, event);
        return;
    }
    run_action(context, event, *remembered, now_ns);
}

void handle_flight_key_event(const FlightKeyContext& context, const Event& event) {
    handle_flight_key(context, event, platform::ticks_ns());
}

}  // namespace voidhaul::screens
