#include "app/client_app.h"

using namespace voidhaul;

// The simulation phases of a frame. The flight frame, the multiplayer sync and the music
// arrive with their subsystems; these build and hand on the contexts those will read.

void ClientApp::flight_step(app::FrameArgs&, app::FrameLocals&) {
    screens::LocalShipLifecycleContext context = local_ship_lifecycle_context();
    screens::update_local_ship_lifecycle(context);
    // The flight frame takes the mouse look the event phase gathered.
    mouse_look_x = 0;
    mouse_look_y = 0;
}

void ClientApp::net_and_iteration_step(app::FrameArgs&, app::FrameLocals& locals) {
    std::int32_t steps = 0;
    std::int32_t snapshots = 0;
    { const screens::NetFrameContext sync = net_frame_context_now(*locals.mission_lookup, steps, snapshots); }
    if (flight.active) {
        screens::FlightIterationContext iteration = flight_iteration_context_now(*locals.frame_texts);
        screens::tick_scene_groups_and_missions(iteration);
    }
}

void ClientApp::music_step(app::FrameArgs&, app::FrameLocals&) {}

void ClientApp::after_flight_step(app::FrameArgs&, app::FrameLocals&) {}

void ClientApp::control_wheel_frame(bool, const screens::FlightKeyContext&, const screens::EscapeKeyContext&) {}
