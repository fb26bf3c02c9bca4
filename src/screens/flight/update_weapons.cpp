#include <algorithm>
#include <string>

#include "audio/sound_effects.h"
#include "formats/texts/i18n.h"
#include "screens/combat/ordnance_step.h"
#include "screens/flight/update_steps.h"
#include "screens/combat/gun_groups.h"
#include "screens/combat/gun_presentation.h"
#include "screens/flight/landing_requests.h"
#include "screens/combat/ordnance_lock.h"
#include "screens/combat/ordnance_refs.h"
#include "screens/combat/player_guns.h"
#include "screens/combat/tractor_pickup.h"
#include "screens/combat/weapon_fire.h"
#include "sim/weapons/turret_aiming.h"

namespace voidhaul::screens {

namespace {

const std::string& no_fire_zone_notice() {
    static const std::string text = i18n::get("spaceflight_nofirezone", "No weapons fire zone");
    return text;
}

OrdnancePlayerRefs ordnance_player(const FlightFrame& frame) {
    return {frame.render.missile_types, frame.render.launcher_types, frame.player.launchers,
            &frame.state.fire_state.launcher_hardpoints, frame.render.projectile_art, frame.player.ordnance_spend};
}

OrdnanceRenderRefs ordnance_render(const FlightFrame& frame) {
    return {frame.render.ordnance_sounds,     frame.render.cockpits,           frame.state.cockpit_index,
            frame.render.torpedo_launch_sfx, frame.render.missile_launch_sfx, frame.render.decoy_launch_sfx};
}

void play_gun_sound(const FlightFrame& frame, int index) {
    const std::vector<voc::Sample>* sounds = frame.render.gun_sounds;
    if (sounds && index >= 0 && static_cast<std::size_t>(index) < sounds->size())
        audio::play_sfx((*sounds)[static_cast<std::size_t>(index)]);
}

// A forward charge gun still charging or holding a release keeps the guns stepping after the
// trigger is let go, so the charge fires.
bool forward_guns_busy(const FlightFrame& frame) {
    const std::vector<savegame::GunMount>& mounts = *frame.player.guns;
    const auto& charges = frame.state.fire_state.charges;
    for (std::size_t i = 0; i < mounts.size() && i < charges.size(); ++i)
        if (classify_hardpoint(frame.state.hardpoint_layout, mounts[i].hardpoint).role == HardpointRole::kForward &&
            (charges[i].charging || charges[i].release_queued))
            return true;
    return false;
}

// Each gun that fired sounds (a crew's more quietly) and marks its mount firing.
void sound_fired_guns(const FlightFrame& frame, GunSoundFrame& sounds, const std::array<int, 24>& fired,
                      const sim::GunFireResult& result, bool quiet) {
    for (int i = 0; i < result.guns_fired && i < 24; ++i) {
        const int index = gun_fire_sfx_index(fired[static_cast<std::size_t>(i)]);
        play_gun_sound(frame, quiet ? quiet_gun_fire_sfx_index(index) : index);
        const std::int32_t mount = result.mount_indices[static_cast<std::size_t>(i)];
        if (mount >= 0 && mount < 24) sounds.slots[static_cast<std::size_t>(mount)].firing = true;
    }
}

void pilot_guns(FlightFrame& frame, GunSoundFrame& sounds) {
    FlightState& s = frame.state;
    const bool trigger = frame.input.flag_a != 0;
    s.trigger_held = trigger ? 1 : 0;
    s.guns_live = frame.fire_allowed && s.local_combat && frame.alive() ? 1 : 0;
    if (s.pending_gun_sfx >= 0) {
        if (const GunPresentationOverride* o = gun_presentation_override(s.pending_gun_sfx)) play_gun_sound(frame, o->charged);
        s.pending_gun_sfx = -1;
    }
    const FlightRenderRefs& r = frame.render;
    if (!s.guns_live || frame.manned_seat >= 0 || !frame.player.guns || !r.gun_types || !r.projectile_art) return;
    if (!trigger && !forward_guns_busy(frame)) return;
    std::array<bool, 8> enabled{};
    for (std::size_t i = 0; i < enabled.size(); ++i) enabled[i] = s.gun_toggles[i] != 0;
    std::array<int, 24> fired{};
    sim::GunFireResult result;
    const float capacity = std::max(s.energy_pool_capacity, 1.0f);
    fire_guns(s.fire_state, *frame.world.player, *frame.player.guns, *r.gun_types, *r.projectile_art, enabled,
              s.energy_pool_percent, capacity, s.gun_cooling_factor, frame.now_ns, &fired,
              s.local_ship_damage ? &s.equipment_condition.gun_wear : nullptr, &result, trigger,
              frame.player.gun_rounds_spend);
    s.dry_fire_mask |= result.no_rounds_mask;
    sound_fired_guns(frame, sounds, fired, result, false);
}

// Each present seat that fires this frame: the manned one on the trigger, any seat whose crew
// would fire. Turret charge pays outside Classic, the pool in Classic.
void turret_guns(FlightFrame& frame, GunSoundFrame& sounds) {
    FlightState& s = frame.state;
    const FlightRenderRefs& r = frame.render;
    if (!s.guns_live || !frame.player.guns || !r.gun_types || !r.projectile_art) return;
    const bool trigger = frame.input.flag_a != 0;
    const sim::GameObject& ship = *frame.world.player;
    for (std::size_t seat = 0; seat < s.turrets.size(); ++seat) {
        const sim::Turret& turret = s.turrets[seat];
        const bool manned = static_cast<std::int32_t>(seat) == frame.manned_seat;
        if (turret.kind == 0 || !turret_seat_fires(manned, trigger, false, frame.crew_fire[seat])) continue;
        const std::array<bool, 2> toggles{s.turret_gun_toggles[seat][0] != 0, s.turret_gun_toggles[seat][1] != 0};
        float& energy = frame.classic ? s.energy_pool_percent : s.turret_charge[seat];
        const float capacity =
            std::max(frame.classic ? s.energy_pool_capacity : s.turret_charge_capacity, 1.0f);
        std::array<int, 24> fired{};
        sim::GunFireResult result;
        const bool player_fired = manned && trigger;
        fire_turret_guns(s.fire_state, ship, sim::turret_world_position(turret, ship), turret.aim, turret.offset,
                         sim::turret_rest_frame_in_ship(turret), static_cast<int>(seat), *frame.player.guns,
                         *r.gun_types, *r.projectile_art, energy, capacity, s.gun_cooling_factor, frame.now_ns,
                         &toggles, &fired, s.local_ship_damage ? &s.equipment_condition.gun_wear : nullptr,
                         player_fired, &result, frame.player.gun_rounds_spend);
        if (player_fired) s.dry_fire_mask |= result.no_rounds_mask;
        sound_fired_guns(frame, sounds, fired, result, !manned);
    }
}

void gun_sounds(FlightFrame& frame, GunSoundFrame& sounds) {
    FlightState& s = frame.state;
    if (frame.player.guns) {
        const std::vector<savegame::GunMount>& mounts = *frame.player.guns;
        for (std::size_t i = 0; i < mounts.size() && i < sounds.slots.size(); ++i) {
            sounds.slots[i].gun = gun_catalog_index(mounts[i].type);
            sounds.slots[i].charging = s.fire_state.charges[i].charging;
        }
    }
    sounds.sounds = frame.render.gun_sounds;
    update_gun_sounds(s, sounds);
}

}  // namespace

void flight_frame_weapons(FlightFrame& frame) {
    FlightState& s = frame.state;
    const bool launch_edge = frame.input.flag_b != 0;
    const bool launch_held = frame.alive() && frame.controls.launch_held;
    const OrdnancePlayerRefs oplayer = ordnance_player(frame);
    const OrdnanceRenderRefs orender = ordnance_render(frame);

    if (frame.world.player)
        frame.lock = update_player_ordnance_lock(s, frame.world, *frame.world.player, oplayer, orender,
                                                 frame.orientation_start, frame.manned_seat >= 0, frame.now_ns,
                                                 frame.dt);

    frame.fire_allowed = s.in_no_fire_zone == 0;
    if (frame.alive() && !frame.fire_allowed &&
        (frame.input.flag_a != 0 || (launch_edge && frame.manned_seat < 0 && s.selected_launcher < 0)))
        show_message_line_notice(s, no_fire_zone_notice());

    refresh_gun_groups(s, frame.manned_seat, frame.now_ns);
    GunSoundFrame sounds;
    pilot_guns(frame, sounds);
    if (s.local_combat && frame.alive()) turret_guns(frame, sounds);
    gun_sounds(frame, sounds);

    if (frame.world.player && frame.player.launchers) {
        TractorFrame tractor;
        tractor.launch_edge = launch_edge && frame.fire_allowed;
        tractor.manned_seat = frame.manned_seat;
        tractor.dt = frame.dt;
        tractor.launchers = frame.player.launchers;
        tractor.cargo = frame.player.cargo_hold;
        tractor.cargo_capacity = frame.player.cargo_capacity;
        tractor.hidden_hold = frame.player.hidden_hold;
        tractor.ledger = frame.player.piracy_ledger;
        tractor.loop_sample = frame.render.tractor_loop_sfx;
        tractor.capture_sample = frame.render.tractor_capture_sfx;
        update_tractor_beams(s, frame.world, tractor);
    }

    if (frame.lock && frame.render.missile_types && frame.render.launcher_types && frame.player.launchers) {
        const OrdnanceLaunchInput launch{launch_edge, launch_held, frame.fire_allowed, frame.manned_seat >= 0};
        flight_ordnance_launch_step(s, frame.world, oplayer, orender, *frame.lock, launch, frame.now_ns, frame.dt);
        flight_decoy_step(s, frame.world, oplayer, orender, frame.now_ns, frame.dt);
    }
}

}  // namespace voidhaul::screens
