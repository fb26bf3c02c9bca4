#include "support/flight_rig.h"

#include <cmath>

#include "screens/flight/update.h"
#include "sim/world/digest_writer.h"
#include "sim/world/digest.h"
#include "util/sha256.h"

namespace voidhaul::test {

FlightRig::FlightRig(int hostiles) {
    sfx = sounds.sfx();
    for (int i = 0; i < 20; ++i) gun_sfx.push_back(voc::Sample{"gun" + std::to_string(i)});
    canisters.class_of_type.fill(-1);
    game::NpcHullStats& hull = w.assets.hull_set.hulls[0];
    hull.gun_mounts = {{0, 1, 0}};
    hull.gun_hardpoints = {{1, 0, 20, 0, 2, 0, false, 0, 0}};
    gun_rounds.resize(guns.size());

    screens::FlightState& s = *state;
    s.flight_model_base = {300.0f, 120.0f, 120.0f, 240.0f, 500.0f};
    s.yaw_rate = 1.2f;
    s.pitch_rate = 1.2f;
    s.roll_rate = 1.6f;
    s.set_speed = 150.0f;
    s.energy_pool_capacity = 1000.0f;
    s.energy_recharge_rate = 60.0f;
    s.shield_recharge_rate = 5.0f;
    s.gun_cooling_factor = 1.0f;
    s.afterburner_fitted = 1;
    s.ship_radius = 40.0f;
    s.shields.armour.fill(2000.0f);
    s.shields.armour_capacity.fill(2000.0f);
    s.shields.shield.fill(100.0f);
    s.shields.shield_capacity.fill(100.0f);
    s.shields.has_shield = 1;
    s.current_system = 0;

    w.add_player({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < hostiles; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(hostiles > 0 ? hostiles : 1);
        sim::NpcShip& ship = w.add_ship({2500.0f * std::sin(a), 200.0f * static_cast<float>(i % 3),
                                         2500.0f * std::cos(a) + 500.0f});
        ship.relation.tier = 0;
        ship.energy = 1000.0f;
        ship.energy_capacity = 1000.0f;
        ship.energy_recharge = 50.0f;
        ship.flight.max_speed = 200.0f;
        ship.flight.afterburner_speed = 300.0f;
        ship.flight.yaw_rate = 1.0f;
        ship.flight.pitch_rate = 1.0f;
        ship.flight.roll_rate = 1.4f;
    }
    systems.resize(1);

    devices.keyboard = keys;
    devices.window = true;
    devices.window_width = 640.0f;
    devices.window_height = 400.0f;
    devices.mouse_x = 320.0f;
    devices.mouse_y = 200.0f;
}

screens::FlightPlayerRefs FlightRig::player_refs() {
    screens::FlightPlayerRefs p;
    p.guns = &guns;
    p.launchers = &launchers;
    p.cargo = &cargo;
    p.ordnance_hold = &hold;
    p.gun_rounds = &gun_rounds;
    p.cargo_hold = &cargo;
    p.ordnance_spend = &hold;
    p.gun_rounds_spend = &gun_rounds;
    p.factions = &factions;
    p.mining_allowed = mining_allowed;
    return p;
}

screens::FlightRenderRefs FlightRig::render_refs() {
    screens::FlightRenderRefs r;
    r.scanner_range = 6000.0f;
    r.missile_types = &weapons.missiles;
    r.launcher_types = &weapons.launchers;
    r.world = &w.world;
    r.gun_types = &weapons.guns;
    r.encounter_ships = &w.assets;
    r.devices = &devices;
    r.projectile_art = &weapons.art;
    r.pilot_assets = &pilots;
    r.canister_assets = &canisters;
    r.combat_sfx = &sfx;
    r.gun_sounds = &gun_sfx;
    r.scanner_identify_chance = 200;
    r.asteroid_field = asteroid_field;
    return r;
}

bool FlightRig::frame(std::uint64_t step_ns) {
    now += step_ns;
    return screens::update_flight_state(*state, w.world, autopilot, now, true, player_refs(), render_refs(), systems);
}

std::string FlightRig::digest() const {
    const screens::FlightState& s = *state;
    sim::DigestWriter out;
    for (const float v : {s.set_speed, s.current_speed, s.energy_pool_percent, s.sim_step_accum, s.ai_step_accum,
                          s.energy_clock.step_debt, s.repair_progress, s.identify_accum, s.scanner_static_accum})
        out.f32(v);
    for (const float v : s.spin_rates) out.f32(v);
    for (const float v : s.turret_charge) out.f32(v);
    for (const float v : s.shields.shield) out.f32(v);
    for (const float v : s.shields.armour) out.f32(v);
    const sim::ShipControlInput& c = s.last_control_input;
    for (const float v : {c.pitch, c.roll, c.yaw, c.set_speed}) out.f32(v);
    for (const std::int32_t v : {static_cast<std::int32_t>(c.flag_a), static_cast<std::int32_t>(c.flag_b),
                                 s.target_id, static_cast<std::int32_t>(s.target_locked), s.combat_hit_count,
                                 s.hit_effect.level, s.hit_effect.time, static_cast<std::int32_t>(s.afterburner_on),
                                 static_cast<std::int32_t>(s.sim_step_due), static_cast<std::int32_t>(s.player_killed),
                                 static_cast<std::int32_t>(s.missile_incoming)})
        out.i32(v);
    out.text(s.speed_readout_text);
    out.text(s.message_line_text);
    return sha256::to_hex(out.finish()) + sim::world_digest_hex(w.world, s.fire_state.projectiles);
}

}  // namespace voidhaul::test
