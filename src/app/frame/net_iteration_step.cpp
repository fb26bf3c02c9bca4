#include "app/frame/net_iteration_step.h"

#include "audio/combat_music.h"
#include "platform/logging/client_log.h"

namespace voidhaul::app {

namespace {

bool ask(const std::function<bool()>& hook) { return hook && hook(); }
void run(const std::function<void()>& hook) {
    if (hook) hook();
}

// Death situation piece of the combat music.
constexpr int kDeathMusicPiece = 6;

}  // namespace

void run_net_and_iteration_step(NetIterationContext& c) {
    screens::FlightState& flight = c.flight;
    const NetIterationHooks& h = c.hooks;
    flight.server_authoritative = c.multiplayer ? 1 : 0;
    if (c.multiplayer) {
        run(h.poll_messages);
        if (ask(h.in_flight) && c.world.player) run(h.sync_flight);
    }
    if (!ask(h.in_flight)) return;
    if (c.trace.enabled && c.world.player && h.trace_sample) client::flight_trace_add_sample(c.trace, h.trace_sample());
    if (!ask(h.in_flight)) return;
    run(h.apply_nav_route);
    if (!ask(h.in_flight)) return;

    if (c.world.player && !c.midgame_freezes_clock && flight.sim_step_due) {
        run(h.tick_scene_groups_and_missions);
        const bool recorded = !c.classic;
        if (recorded && !c.landing_or_jump_midgame && !c.death_showing && !flight.player_killed &&
            h.record_asteroid_visits)
            for (const std::string& key : h.record_asteroid_visits())
                screens::log_message(screens::Info, "asteroids", "asteroid field visited: %s", key.c_str());
        if (!ask(h.in_flight)) return;
    }

    if (flight.player_killed && !c.death_showing && !flight.server_authoritative) {
        audio::combat_music_hard_start(kDeathMusicPiece);
        run(h.start_death);
        c.death_showing = true;
    }
}

client::FlightTraceSample flight_trace_sample_of(const sim::GameObject& player, std::uint64_t game_ns,
                                                 std::uint64_t real_ns, std::int32_t camera_view, bool cutscene,
                                                 std::int32_t steps, std::int32_t snapshots) {
    client::FlightTraceSample s;
    s.sample_s = static_cast<double>(game_ns) * 1e-9;
    s.real_s = static_cast<double>(real_ns) * 1e-9;
    s.camera_position = {player.position.x, player.position.y, player.position.z};
    for (std::size_t i = 0; i < 9; ++i) s.camera_orientation[i] = player.orientation.m[i];
    s.steps = steps;
    s.snapshots = snapshots;
    s.cutscene = cutscene ? 1 : 0;
    s.view = static_cast<std::uint8_t>(camera_view & 0xFF);
    return s;
}

}  // namespace voidhaul::app
