#include "screens/flight/update.h"

#include "input/flight_frame_settings.h"
#include "input/graphics_settings.h"
#include "screens/combat/frame.h"
#include "screens/cockpit/flight_sync.h"
#include "screens/flight/launch_reset.h"
#include "screens/flight/update_steps.h"
#include "screens/hud/twins.h"

namespace voidhaul::screens {

bool update_flight_state(FlightState& state, sim::World& world, sim::AutopilotState& autopilot, std::uint64_t now_ns,
                         bool active, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                         const std::vector<sectors::System>& systems) {
    const std::uint64_t previous_ns = state.last_update_ns;
    const std::optional<float> dt = flight_frame_time(state, now_ns, active);
    if (!dt) return false;

    FlightFrame frame{state, world, autopilot, player, render, systems};
    frame.now_ns = now_ns;
    frame.previous_ns = previous_ns;
    frame.dt = *dt;
    frame.classic = g_iExperienceMode == 0;

    flight_apply_drive_damage(state);
    flight_sync_cockpit_index(state, frame.classic);
    flight_tick_sim_step(state, frame.dt);
    frame.damage_slots = render.cockpits ? cockpit_damage_slot_count(*render.cockpits,
                                                                     static_cast<std::int64_t>(state.cockpit_index))
                                         : 0;
    frame.spin_start = state.spin_rates;
    if (world.player) frame.orientation_start = world.player->orientation;

    // The combat steps keep their fixed order; the player's own steps run between them.
    CombatFrameSteps steps;
    steps.hull_contacts = [&](float) {
        flight_frame_hull_contacts(frame);
        flight_frame_controls(frame);
        flight_frame_crews_and_motion(frame);
    };
    steps.npc_ai = [&](float ai_dt) { flight_frame_npc_ai(frame, ai_dt); };
    steps.npc_deflections = [&](float) { flight_frame_npc_deflections(frame); };
    steps.projectile_hits = [&](float) { flight_frame_projectile_hits(frame); };
    steps.ship_destructions = [&](float) { flight_frame_ship_destructions(frame); };
    steps.world_tick = [&](float) { flight_frame_world_tick(frame); };
    steps.projectiles_advance = [&](float) { flight_frame_projectiles(frame); };
    run_combat_frame(steps, frame.dt, g_bAiTick35ms, state.ai_step_accum);

    flight_frame_weapons(frame);
    flight_frame_readouts(frame);
    return frame.land;
}

}  // namespace voidhaul::screens
