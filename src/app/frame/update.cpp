#include "app/frame/after_flight_step.h"
#include "app/client_app.h"
#include "app/frame/flight_step.h"
#include "app/frame/music_step.h"
#include "app/frame/net_iteration_step.h"
#include "game/universe/asteroid_field_marks.h"
#include "game/universe/mod_base.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"
#include "platform/sdl/clock.h"
#include "screens/mfd/flight_step.h"
#include "screens/flight/update.h"
#include "screens/mod_layers_in_effect.h"
#include "sim/world/factions.h"
#include "sim/npc/ship.h"

using namespace voidhaul;

// The simulation phases of a frame: the flight step, the network sync and flight iteration,
// the combat music and the after-flight step. The rules live in the app step files; these
// build their records from the application.

namespace {

bool classic_rules() { return g_iExperienceMode == 0; }

// The deployed wingmen flying with the player.
std::uint64_t wingmen_flying(const sim::World& world) {
    std::uint64_t n = 0;
    for (const std::unique_ptr<sim::GameObject>& object : world.objects)
        if (const sim::NpcShip* ship = sim::as_npc(object.get()))
            n += ship->player_owned && ship->alive && !ship->destroyed ? 1 : 0;
    return n;
}

}  // namespace

void ClientApp::flight_step(app::FrameArgs&, app::FrameLocals& locals) {
    app::FlightStepContext c{flight, world, session, jump_registry};
    c.single_player = game_client == nullptr;
    c.classic = classic_rules();
    // A session's own open-universe switch arrives with the session sync; until then a
    // session has it off.
    c.open_universe_now = c.single_player && screens::open_universe_in_effect_now();
    c.on_flight_screen = current_screen == flight_screen;
    c.jump_sequence_showing = jump_sequence;
    c.midgame_freezes_clock = g_bMidgameFreezesClock;
    c.autopilot_flyby = flyby;
    c.clock = [] { return GameTicksNS(); };
    c.hooks.local_ship_lifecycle = [this] {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "update.local_ship_lifecycle");
        screens::LocalShipLifecycleContext context = local_ship_lifecycle_context();
        screens::update_local_ship_lifecycle(context);
    };
    c.hooks.update = [this](std::uint64_t now, bool active) {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "update.flight_state");
        const screens::FlightRenderRefs render = flight_render_refs();
        screens::FlightPlayerRefs player = flight_player_refs();
        // The frame's kills and standing changes land in the session's tallies.
        sim::PlayerFactionState factions = session_factions();
        player.factions = &factions;
        const bool land =
                screens::update_flight_state(flight, world, autopilot, now, active, player, render, star_systems);
        keep_session_factions(factions);
        return land;
    };
    c.hooks.wingmen_in_flight = [this] { return wingmen_flying(world); };
    c.hooks.wing_orders_in_effect = [this] { return wing_orders_in_effect(); };
    locals.land_now = app::run_flight_step(c);
    // The flight frame took the mouse look the event phase gathered.
    mouse_look_x = 0;
    mouse_look_y = 0;
}

void ClientApp::net_and_iteration_step(app::FrameArgs&, app::FrameLocals& locals) {
    std::int32_t steps = 0;
    std::int32_t snapshots = 0;
    screens::NetFrameContext sync = net_frame_context_now(*locals.mission_lookup, steps, snapshots);
    (void)sync;  // the sync functions take it when the session sync arrives

    app::NetIterationContext c{flight, world, flight_trace, death};
    c.multiplayer = game_client != nullptr;
    c.midgame_freezes_clock = g_bMidgameFreezesClock;
    c.classic = classic_rules();
    c.landing_or_jump_midgame =
        midgame_presenting(screens::ModalMidgameKind::launch) || midgame_presenting(screens::ModalMidgameKind::landing);
    c.hooks.in_flight = [this] { return current_screen == flight_screen; };
    c.hooks.poll_messages = [] {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "update.net_session");
        stand_ins::note("screens::poll_net_session_messages");
    };
    c.hooks.trace_sample = [this, &steps, &snapshots] {
        const bool cutscene = modal_midgame.running || flyby || jump_sequence || death;
        return app::flight_trace_sample_of(*world.player, GameTicksNS(), platform::ticks_ns(), flight.camera_view,
                                           cutscene, steps, snapshots);
    };
    c.hooks.apply_nav_route = [] { stand_ins::note("ClientApp::apply_nav_route_on_system_entry"); };
    c.hooks.tick_scene_groups_and_missions = [this, &locals] {
        screens::FlightIterationContext iteration = flight_iteration_context_now(*locals.frame_texts);
        screens::tick_scene_groups_and_missions(iteration);
    };
    c.hooks.record_asteroid_visits = [this]() -> std::vector<std::string> {
        if (!flight.current_system || *flight.current_system >= star_systems.size() || !world.player) return {};
        const std::uint8_t index = *flight.current_system;
        return game::record_asteroid_field_visits(session.visited_fields, star_systems[index], index, &jump_registry,
                                                  world.player->position);
    };
    c.hooks.start_death = [this] { trigger_death(); };
    app::run_net_and_iteration_step(c);
}

void ClientApp::music_step(app::FrameArgs&, app::FrameLocals&) {
    const std::optional<std::uint64_t> fixed = platform::fixed_frame_clock();
    app::MusicStepContext c{flight, world, music_clock};
    c.now_ns = fixed ? *fixed : platform::ticks_ns();
    c.death_showing = death;
    c.midgame_freezes_clock = g_bMidgameFreezesClock;
    c.landing.landing_midgame = midgame_presenting(screens::ModalMidgameKind::landing);
    c.landing.classic = classic_rules();
    c.landing.hail_to_land = g_bHailToLand;
    c.landing.nearest_base_distance = flight.nearest_base_distance;
    // Which landing movies bring their own track arrives with the interior flow.
    app::run_music_step(c);
}

void ClientApp::after_flight_step(app::FrameArgs&, app::FrameLocals& locals) {
    app::SessionLink link;
    if (game_client) {
        link.state = game_client->state;
        link.server_ids = &net_objects;
        link.send_comm_line = [](const game::netmsg::CommSendRequest&) {
            stand_ins::note("client::GameClient::send_comm_line");
        };
        link.request_landing = [](std::uint8_t, std::uint8_t) { stand_ins::note("client::GameClient::request_landing"); };
        link.report_jump_charge_up_complete = [] {
            stand_ins::note("client::GameClient::report_jump_charge_up_complete");
        };
    }
    app::AfterFlightContext c{flight, world, session,
                              app::FlightSequences{death, flyby, jump_sequence, death_start_ns, death_duration_ns,
                                                   flyby_start_ns, jump_end_ns, &jump_charge_up_reported}};
    c.now_ns = GameTicksNS();
    c.land_now = locals.land_now;
    c.landing_midgame = midgame_presenting(screens::ModalMidgameKind::landing);
    c.landing_requested = &net_landing_requested;
    c.link = game_client ? &link : nullptr;
    c.asteroid_field = &asteroid_field;
    c.asteroid_warning = &asteroid_warning_sound;
    c.ship_warning = &ship_warning_sound;
    c.stock_armour_maxima = stock_armour_maxima;
    c.hooks.in_flight = [this] { return current_screen == flight_screen; };
    c.hooks.rebuild_mfds = [this](std::uint64_t now) {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "update.mfd_rebuild");
        const screens::FlightRenderRefs render = flight_render_refs();
        const screens::FlightPlayerRefs player = flight_player_refs();
        screens::rebuild_flight_mfds(flight, player, render, now, flight_mfd_step_hooks());
    };
    c.hooks.give_wing_orders = [] { stand_ins::note("ClientApp::give_comm_menu_wing_orders"); };
    c.hooks.landing_cutscene = [this, &locals] { trigger_landing_cutscene(*locals.mission_lookup, std::nullopt); };
    c.hooks.landing_target = [this]() -> std::optional<app::LandingTarget> {
        const std::uint8_t system = *flight.current_system;
        if (!jump_registry.engine_built(system) || system >= star_systems.size()) return std::nullopt;
        const auto target =
            game::mod_base_landing_target(jump_registry, system, star_systems[system], flight.nearest_base_index);
        if (!target) return std::nullopt;
        return app::LandingTarget{target->base_code, target->record_index};
    };
    c.hooks.dismiss_death = [this] { dismiss_death(); };
    c.hooks.dismiss_flyby = [this] { dismiss_flyby(); };
    c.hooks.begin_jump_midgame = [this] {
        return begin_modal_midgame("MIDGAMES.IFF", 0, {}, screens::ModalMidgameKind::jump);
    };
    c.hooks.complete_jump_transition = [] { stand_ins::note("ClientApp::complete_jump_transition"); };
    app::run_after_flight_step(c);

    // The update part of the frame ends here.
    if (locals.update_timer.bound() && locals.update_timer->index >= 0) locals.update_timer->end();
    locals.update_timer.reset();
    locals.update_end_ns = platform::ticks_ns();
}

void ClientApp::control_wheel_frame(bool, const screens::FlightKeyContext&, const screens::EscapeKeyContext&) {}
