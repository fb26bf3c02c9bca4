#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/session/player_session.h"
#include "game/universe/jump_registry.h"
#include "screens/flight/state.h"
#include "screens/space/system_bodies.h"
#include "sim/world/flight_world.h"

// The flight phase of a client frame, over plain records and callables so that it runs
// without the application: role flags, the one flight update, and carrying its results into
// the pilot's session. Main thread.
namespace voidhaul::app {

// What only the application can do, for the flight step. An empty callable does nothing
// (answers false or 0).
struct FlightStepHooks {
    std::function<void()> local_ship_lifecycle;
    // The jump sequence's fly-by holds the game clock this frame.
    std::function<bool()> flyby_holds_clock;
    // Runs the flight frame update once; true when the player is to land now.
    std::function<bool(std::uint64_t now_ns, bool active)> update;
    std::function<void()> record_owned_ship_combat;
    std::function<void()> park_returned_wingmen;
    std::function<std::uint64_t()> wingmen_in_flight;
    std::function<bool()> wing_orders_in_effect;
    std::function<bool()> piracy_offered_now;
    std::function<void()> show_destroyed_base_ruins;
};

struct FlightStepContext {
    screens::FlightState& flight;
    sim::World& world;
    game::PlayerSession& session;
    const game::JumpRegistry& jump_registry;
    std::vector<screens::BaseBodyGpu>* base_bodies = nullptr;  // the system's bases; null: none
    bool single_player = true;
    bool classic = false;
    bool open_universe_now = false;
    bool on_flight_screen = false;
    bool jump_sequence_showing = false;
    bool midgame_freezes_clock = false;
    bool autopilot_flyby = false;
    std::function<std::uint64_t()> clock;  // the game clock, ns
    FlightStepHooks hooks;
};

// Role flags and the no-fire zone of this frame: the test is emptied and installed again only
// outside Classic with the open universe in effect and a current system.
void prepare_flight_roles(FlightStepContext& c);

// Logs, records and clears the bases destroyed in this frame. A key already in the session's
// list is neither recorded nor logged again; its marks, bodies and navigable bodies are
// cleared either way.
void apply_base_destructions(FlightStepContext& c);

// The whole phase; returns the landing decision the after-flight step acts on, rewritten
// every frame.
bool run_flight_step(FlightStepContext& c);

}  // namespace voidhaul::app
