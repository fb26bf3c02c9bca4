#include <algorithm>
#include <cmath>

#include "audio/sound_effects.h"
#include "screens/flight/base_comms.h"
#include "screens/cameras/flight.h"
#include "screens/flight/capture.h"
#include "screens/combat/ordnance_step.h"
#include "screens/flight/update_steps.h"
#include "screens/combat/player_ordnance_launch.h"
#include "screens/flight/player_ship_motion.h"
#include "screens/combat/weapon_fire.h"
#include "screens/combat/weapon_selection.h"
#include "sim/weapons/decoy.h"
#include "sim/world/factions.h"
#include "sim/world/flight_recording.h"
#include "sim/weapons/mine.h"
#include "sim/weapons/projectile.h"
#include "sim/weapons/projectile_flight.h"
#include "sim/values/rng.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

float spin_length(const std::array<float, 3>& spin) {
    return std::sqrt(spin[0] * spin[0] + spin[1] * spin[1] + spin[2] * spin[2]);
}

void keep_loop(std::int32_t& handle, bool wanted, const voc::Sample* sample) {
    if (wanted && handle < 0 && sample) {
        handle = audio::start_looping_sfx(*sample);
    } else if (!wanted && handle >= 0) {
        audio::stop_looping_sfx(handle);
        handle = -1;
    }
}

sim::WeaponCatalogs weapon_catalogs(const FlightRenderRefs& render) {
    return {render.gun_types, render.missile_types, render.launcher_types, render.projectile_art,
            vowfire_game_mode()};
}

// 1 only with an ordnance hold; 2 to 5 always; other ids by the hold's list.
bool ordnance_in_hold(std::int32_t id, const guns::OrdnanceHold* hold) {
    if (id >= 2 && id <= 5) return true;
    if (!hold) return false;
    if (id == 1) return true;
    return std::any_of(hold->mod_rounds.begin(), hold->mod_rounds.end(),
                       [id](const guns::OrdnanceHold::Entry& e) { return e.id == id; });
}

void keep_weapon_selection(FlightFrame& frame) {
    FlightState& s = frame.state;
    const FlightRenderRefs& r = frame.render;
    if (!frame.player.launchers || !r.missile_types || !r.launcher_types) return;
    const std::vector<savegame::LauncherMount>& launchers = *frame.player.launchers;
    const bool valid = weapon_selection_valid(s.selected_ordnance, s.selected_launcher, *r.missile_types, launchers,
                                              s.available_ordnance, s.hardpoint_layout, r.launcher_types);
    const bool missing = s.selected_launcher < 0 && !ordnance_in_hold(s.selected_ordnance, frame.player.ordnance_hold);
    if (valid && !missing) return;
    s.selected_launcher = -1;
    advance_weapon_selection(s.selected_ordnance, s.selected_launcher, *r.missile_types, launchers,
                             s.available_ordnance, s.hardpoint_layout, r.launcher_types);
    sync_launcher_cursor_to_ordnance(s, launchers, *r.missile_types, *r.launcher_types);
}

}  // namespace

void flight_frame_world_tick(FlightFrame& frame) {
    FlightState& s = frame.state;
    flight_world_tick(frame.world, frame.dt);
    flight_tick_external_camera(s, frame.world, frame.dt);
    sim::FlightCaptureSession& capture = flight_capture_session();
    if (capture.active)
        flight_capture_frame_end(capture, frame.world.player, spin_length(frame.spin_start), spin_length(s.spin_rates));
    if (frame.world.player) s.current_speed = sim::length(frame.world.player->velocity);

    const BaseCommsRefs bases{frame.render.comm_data, &frame.systems};
    frame.land = flight_base_comms_step(s, frame.world, bases, frame.dt);

    keep_loop(s.afterburner_loop_sfx, s.afterburner_on != 0, frame.render.afterburner_loop_sfx);

    const float recharge =
        s.turret_recharge_rate / std::max(s.turret_charge_capacity, 1.0f) * 100.0f * frame.dt;
    for (float& charge : s.turret_charge) charge = std::min(100.0f, charge + recharge);

    tick_weapon_cooldowns(s.fire_state, frame.dt);
}

void flight_frame_projectiles(FlightFrame& frame) {
    FlightState& s = frame.state;
    sim::ProjectilePool& pool = s.fire_state.projectiles;
    std::optional<sim::ShipDesignations> designations;
    if (sim::any_ship_guided_round(pool)) {
        designations.emplace();
        if (frame.alive())
            designations->items.push_back({frame.world.player->id, static_cast<std::uint32_t>(s.target_id),
                                           s.target_locked});
        sim::add_npc_ship_designations(frame.world, pool, *designations);
    }
    advance_projectiles(s.fire_state, frame.world, frame.dt, designations ? &*designations : nullptr);
    static const voc::Sample kSilent;
    const OrdnanceMissSfx misses{frame.render.torpedo_miss_sfx ? *frame.render.torpedo_miss_sfx : kSilent,
                                 frame.render.missile_miss_sfx ? *frame.render.missile_miss_sfx : kSilent};
    expire_projectiles(s.fire_state, misses, frame.now_ns);

    const sim::WeaponCatalogs catalogs = weapon_catalogs(frame.render);
    sim::run_mine_seek_pass(pool, {&frame.world, &catalogs, &sim::local_player_relations(), frame.now_ns});
    if (sim::decoy_pass_needed(pool)) {
        const sim::DecoyPassResult decoys = sim::run_decoy_pass(
            pool, {&frame.world, &catalogs, &sim::local_player_relations(), &sim::global_rng(), frame.now_ns,
                   frame.dt});
        if (frame.render.decoy_sfx)
            for (std::size_t i = 0; i < decoys.seduced.size(); ++i) audio::play_sfx(*frame.render.decoy_sfx);
    }

    flight_update_missile_warning(s, frame.world, frame.dt);
    keep_weapon_selection(frame);
}

}  // namespace voidhaul::screens
