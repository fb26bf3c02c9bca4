#include <string>

#include "game/universe/base_hosts.h"
#include "input/flight_frame_settings.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "screens/space/asteroid_field.h"
#include "screens/combat/asteroid_mining.h"
#include "screens/flight/capture.h"
#include "screens/flight/energy.h"
#include "screens/combat/mining.h"
#include "screens/flight/settings_log.h"
#include "screens/flight/update_steps.h"
#include "screens/combat/hull_contacts.h"
#include "screens/combat/mining_rules_now.h"
#include "screens/combat/player_hull_target.h"
#include "screens/combat/projectile_hits.h"
#include "screens/flight/player_ship_motion.h"
#include "screens/combat/turret_crews.h"
#include "sim/world/flight_recording.h"
#include "sim/values/rng.h"

namespace voidhaul::screens {

namespace {

PlayerHullTarget player_hull_target(FlightFrame& frame, sim::Vector3& tumble, bool& exempt) {
    FlightState& s = frame.state;
    PlayerHullTarget target;
    target.shield_armour = &s.shields;
    target.hull_size = s.ship_radius;
    target.sub_volumes = &s.hull_sub_volumes;
    exempt = s.player_killed != 0;
    target.exempt = &exempt;
    target.cockpit_damage = &s.cockpit_damage;
    target.crack_slots = static_cast<std::int32_t>(frame.damage_slots);
    target.hit_flash = &s.hit_effect;
    tumble = {s.spin_rates[0], s.spin_rates[1], s.spin_rates[2]};
    target.contact_state = &tumble;
    target.condition = &s.equipment_condition;
    target.cargo = frame.player.cargo_hold;
    target.hit_counter = &s.combat_hit_count;
    return target;
}

void store_tumble(FlightState& s, const sim::Vector3& tumble) { s.spin_rates = {tumble.x, tumble.y, tumble.z}; }

const std::string& capture_path() {
    static const std::string path = flight_capture_path();
    return path;
}

}  // namespace

AsteroidFieldState* flight_frame_collidable_field(const FlightFrame& frame) {
    AsteroidFieldState* field = frame.render.asteroid_field;
    return field && asteroid_collision_enabled(*field, g_bNoAsteroidCollision) ? field : nullptr;
}

sim::FlightCaptureSession& flight_capture_session() {
    static sim::FlightCaptureSession session;
    return session;
}

bool flight_frame_hull_target_ready(const FlightFrame& frame) {
    const FlightRenderRefs& r = frame.render;
    return r.encounter_ships && r.pilot_assets && r.canister_assets && r.combat_sfx;
}

sim::PlayerFactionState& flight_frame_factions(const FlightFrame& frame) {
    static sim::PlayerFactionState none;
    return frame.player.factions ? *frame.player.factions : none;
}

void flight_frame_hull_contacts(FlightFrame& frame) {
    if (!flight_frame_hull_target_ready(frame)) return;
    const FlightRenderRefs& r = frame.render;
    sim::Vector3 tumble;
    bool exempt = false;
    PlayerHullTarget target = player_hull_target(frame, tumble, exempt);
    resolve_hull_contacts(frame.world, *r.encounter_ships, *r.pilot_assets, *r.canister_assets, *r.combat_sfx, target,
                          flight_frame_factions(frame), frame.state.explosion_effects, frame.state.debris_effects,
                          frame.now_ns, frame.dt, &frame.state.owned_ship_combat_events, flight_frame_collidable_field(frame),
                          frame.classic);
    store_tumble(frame.state, tumble);
}

void flight_frame_projectile_hits_with_target(FlightFrame& frame, const ProjectileHitExtras& extras) {
    const FlightRenderRefs& r = frame.render;
    if (!flight_frame_hull_target_ready(frame) || !r.gun_types || !r.missile_types || !r.projectile_art) return;
    sim::Vector3 tumble;
    bool exempt = false;
    PlayerHullTarget target = player_hull_target(frame, tumble, exempt);
    resolve_projectile_hits(frame.world, frame.state.fire_state, *r.gun_types, *r.missile_types, *r.projectile_art,
                            *r.encounter_ships, *r.pilot_assets, *r.canister_assets, *r.combat_sfx, target,
                            flight_frame_factions(frame), frame.state.explosion_effects, frame.state.debris_effects,
                            frame.now_ns, frame.dt, extras);
    store_tumble(frame.state, tumble);
}

void flight_frame_controls(FlightFrame& frame) {
    FlightState& s = frame.state;
    game::pin_hosted_ships(s.hosted_bases, frame.world);

    FlightDeviceSnapshot devices;
    if (frame.render.devices) devices = *frame.render.devices;
    devices.frame_time = frame.dt;
    devices.autopilot_on = frame.autopilot.active;
    devices.player_object = frame.world.player != nullptr;
    frame.controls = read_flight_controls(s, devices);

    const FlightGunRefs guns{frame.player.guns, frame.render.gun_types, frame.player.gun_rounds_spend};
    frame.energy = flight_advance_energy(s, guns, frame.controls.afterburner_request, frame.dt, sim::global_rng());
    log_flight_settings_and_frames(s, devices.stick.throttle_absolute, devices.stick.lever_calibrated, frame.dt);

    frame.aimed_speed = s.set_speed;
    if (s.max_speed > 0.0f && frame.aimed_speed > s.max_speed) frame.aimed_speed = s.max_speed;
    if (s.afterburner_on && s.afterburner_fitted) frame.aimed_speed = s.afterburner_speed;

    const std::int32_t seat = s.camera_view - 4;
    frame.manned_seat = seat >= 0 && seat <= 7 && seat < s.turret_seat_count ? seat : -1;

    const ControlLaunchWindow window{frame.render.missile_types, frame.previous_ns, frame.now_ns};
    frame.input = frame.alive() ? make_ship_control_input(s, frame.controls, window) : neutral_ship_control_input();
    s.last_control_input = frame.input;

    sim::GameObject* ship = frame.world.player;
    sim::FlightCaptureSession& capture = flight_capture_session();
    if (g_bFlightCapture || capture.active) {
        const sim::ShipFlightModel model = flight_rotation_model(s, frame.input, s.afterburner_on != 0);
        const sim::ShipControlContext context{static_cast<std::uint8_t>(frame.autopilot.active ? 1 : 0),
                                              static_cast<std::uint8_t>(frame.manned_seat >= 0 ? 1 : 0)};
        flight_capture_frame_start(capture, g_bFlightCapture, s, ship, model, frame.input, context, frame.dt,
                                   capture_path());
    }

    if (!frame.alive()) return;
    // A manned turret takes the axes; the ship holds its heading.
    const ThrottleRequest throttle{frame.controls.throttle_change, false, frame.controls.lever_speed};
    flight_turn_and_throttle(s, *ship, frame.input, throttle, frame.autopilot.active, frame.manned_seat >= 0,
                             s.afterburner_on != 0, frame.dt);
    flight_tumble(s, *ship, frame.dt);
}

void flight_frame_crews_and_motion(FlightFrame& frame) {
    FlightState& s = frame.state;
    const AsteroidFieldState* rocks = flight_frame_collidable_field(frame);
    if (frame.player.mining_allowed) {
        const bool wanted = turret_mining_wanted(g_iExperienceMode, s.server_authoritative != 0, g_iTurretMining);
        frame.mining_enabled =
            asteroid_mining_enabled(wanted, s.server_authoritative != 0, s.local_combat != 0, rocks != nullptr);
    }
    const std::optional<std::size_t> region =
        s.current_system ? std::optional<std::size_t>(*s.current_system) : std::nullopt;
    frame.mining_rules = &mining_rules_now(region);
    if (frame.mining_enabled && frame.world.player)
        frame.mining_field = flight_mining_field(s, frame.systems, frame.world.player->position);

    if (frame.world.player) {
        TurretCrewFrame crews;
        crews.rules.crews = !frame.classic && s.local_combat != 0;
        crews.rules.hold_fire = g_bTurretsHoldFire;
        crews.rules.shoot_rocks = g_bTurretsShootRocks && !g_bTurretsHoldFire && rocks != nullptr;
        crews.manned_seat = frame.alive() ? frame.manned_seat : -1;
        crews.control_yaw = frame.input.yaw;
        crews.control_pitch = frame.input.pitch;
        crews.dt = frame.dt;
        crews.guns = frame.player.guns;
        crews.gun_types = frame.render.gun_types;
        crews.rules.mine = autonomous_turret_mining(crews.rules.crews, frame.mining_enabled, g_bTurretsHoldFire,
                                                    flight_frame_mining_live(frame));
        if (crews.rules.crews && (crews.rules.shoot_rocks || crews.rules.mine) && rocks)
            crews.rocks = turret_rocks(*rocks, frame.now_ns);
        if (crews.rules.mine) crews.obstacles = turret_obstacles(frame.world);
        frame.crew_fire = update_turret_crews(s, frame.world, crews);
    }

    if (frame.alive()) flight_move_ship(s, *frame.world.player, frame.autopilot, frame.aimed_speed, frame.dt);
}

}  // namespace voidhaul::screens
