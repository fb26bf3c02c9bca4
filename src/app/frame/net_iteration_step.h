#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/client/flight_trace.h"
#include "screens/flight/state.h"
#include "sim/world/flight_world.h"

// The network and iteration phase of a client frame: the multiplayer sync, the flight trace's
// sample, the scene groups and missions on simulation ticks, asteroid-field visits and the
// start of the death sequence. Plain records and callables, so it runs headless. Main thread.
namespace voidhaul::app {

struct NetIterationHooks {
    std::function<bool()> in_flight;         // asked again after each call that may change the screen
    std::function<void()> poll_messages;     // multiplayer: every frame, on any screen
    std::function<void()> sync_flight;       // multiplayer, in flight with a player object
    std::function<client::FlightTraceSample()> trace_sample;
    std::function<void()> apply_nav_route;   // on entering a system
    std::function<void()> tick_scene_groups_and_missions;
    // Records the visits of the current system's asteroid fields; the keys new to the session.
    std::function<std::vector<std::string>()> record_asteroid_visits;
    std::function<void()> start_death;  // the death sequence; its flag is set by the step
};

struct NetIterationContext {
    screens::FlightState& flight;
    const sim::World& world;
    client::FlightTrace& trace;
    bool& death_showing;
    bool multiplayer = false;
    bool midgame_freezes_clock = false;
    bool classic = false;
    bool landing_or_jump_midgame = false;  // a modal midgame of kind 2 or 3 presents
    NetIterationHooks hooks;
};

void run_net_and_iteration_step(NetIterationContext& c);

// The frame's trace sample of the player object; the prediction values stay 0 without a
// session.
client::FlightTraceSample flight_trace_sample_of(const sim::GameObject& player, std::uint64_t game_ns,
                                                 std::uint64_t real_ns, std::int32_t camera_view, bool cutscene,
                                                 std::int32_t steps, std::int32_t snapshots);

}  // namespace voidhaul::app
