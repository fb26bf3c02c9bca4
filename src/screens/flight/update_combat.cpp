#include <cmath>
#include <cstdio>

#include "input/flight_frame_settings.h"
#include "screens/space/asteroid_field.h"
#include "screens/flight/base_comms.h"
#include "screens/space/encounter_ship_update.h"
#include "screens/flight/update_steps.h"
#include "screens/flight/player_ship_motion.h"
#include "screens/combat/projectile_hits.h"
#include "screens/combat/scanner_condition.h"
#include "screens/space/ship_explosions.h"
#include "screens/combat/target_selection.h"
#include "sim/comms/behaviour.h"
#include "sim/world/factions.h"
#include "sim/log.h"
#include "sim/npc/ship.h"
#include "sim/npc/turning.h"

namespace voidhaul::screens {

namespace {

// The taunt chance the comm behaviour starts a flight with.
constexpr std::int32_t kDefaultTauntChance = 30;
// The hit flash steps at 15 frames a second and ends past its 46th frame; its gathered time
// is kept in whole microseconds.
constexpr std::int32_t kHitFlashFrameMicros = 66'667;
constexpr std::int32_t kHitFlashLastFrame = 46;

// The "aitick" trace's window: kept only while trace lines are written.
struct AiTimingWindow {
    float seconds = 0.0f;
    std::int32_t frames = 0;
    std::int32_t ai_steps = 0;
    std::int32_t commanded = 0;
    std::int32_t refused = 0;
    bool ai_step_this_frame = false;
};

AiTimingWindow& ai_timing_window() {
    static AiTimingWindow window;
    return window;
}

}  // namespace

void flight_frame_npc_ai(FlightFrame& frame, float ai_dt) {
    ai_timing_window().ai_step_this_frame = true;
    const FlightRenderRefs& r = frame.render;
    if (!r.encounter_ships || !r.gun_types || !r.projectile_art || !r.gun_sounds || !r.missile_types ||
        !r.launcher_types || !r.canister_assets || !r.pilot_assets)
        return;
    FlightState& s = frame.state;
    sim::comms::CommSimContext comms;
    const bool with_comms = r.comm_data != nullptr;
    if (with_comms) {
        comms.data = r.comm_data;
        comms.relations = &sim::local_player_relations();
        comms.say = [&frame](std::uint32_t, const sim::comms::CommLine& line) {
            return offer_npc_line(frame.state, frame.world, line.speaker_id, line, {});
        };
        comms.player_armour_tier = [&s](std::uint32_t) { return flight_player_armour_tier(s); };
        comms.taunt_chance = s.npc_ai_carry < 0 ? kDefaultTauntChance : s.npc_ai_carry;
    }
    const NpcCombatContext context{s.fire_state,
                                   *r.gun_types,
                                   *r.projectile_art,
                                   *r.encounter_ships,
                                   *r.gun_sounds,
                                   s.ship_radius,
                                   s.ecm_percent,
                                   *r.missile_types,
                                   *r.launcher_types,
                                   r.missile_launch_sfx,
                                   r.torpedo_launch_sfx,
                                   *r.canister_assets,
                                   *r.pilot_assets,
                                   frame.classic,
                                   g_bAiTurretLead,
                                   g_bAiTurretTracking,
                                   !frame.classic && g_bAiMissileLocks && s.local_combat != 0,
                                   with_comms ? &comms : nullptr,
                                   s.no_fire_zone_test ? &s.no_fire_zone_test : nullptr,
                                   &s.shields};
    update_encounter_ships(frame.world, context, frame.now_ns, ai_dt);
    if (with_comms) s.npc_ai_carry = comms.taunt_chance;
}

void flight_frame_npc_deflections(FlightFrame& frame) {
    std::int32_t commanded = 0;
    std::int32_t refused = 0;
    for (const std::unique_ptr<sim::GameObject>& object : frame.world.objects) {
        sim::NpcShip* ship = sim::as_npc(object.get());
        if (!ship || !ship->alive) continue;
        const auto [given, denied] = sim::apply_npc_deflections(*ship, frame.dt);
        commanded += given;
        refused += denied;
    }

    AiTimingWindow& w = ai_timing_window();
    const bool ai_step = w.ai_step_this_frame;
    w.ai_step_this_frame = false;
    if (sim::log_level() < 2) {
        w = AiTimingWindow{};
        return;
    }
    w.seconds += frame.dt;
    ++w.frames;
    w.ai_steps += ai_step ? 1 : 0;
    w.commanded += commanded;
    w.refused += refused;
    if (w.seconds < 0.5f) return;
    const double per_decision = w.ai_steps > 0 ? static_cast<double>(w.frames) / w.ai_steps : 0.0;
    const double refused_pct = w.commanded > 0 ? 100.0 * w.refused / w.commanded : 0.0;
    sim::log_message(sim::LogSeverity::kTrace, "aitick",
                     "ai_tick=%s frames=%d ai_steps=%d frames_per_decision=%.2f commanded=%d suppressed=%d "
                     "(%.1f%% of commanded rotation refused)",
                     g_bAiTick35ms ? "on" : "off", w.frames, w.ai_steps, per_decision, w.commanded, w.refused,
                     refused_pct);
    w = AiTimingWindow{};
}

void flight_frame_projectile_hits(FlightFrame& frame) {
    FlightState& s = frame.state;
    flight_frame_beam_fire(frame);
    if (!s.server_authoritative) {
        for (std::size_t i = 0; i < s.destructible_planets.size(); ++i) {
            const game::DestructiblePlanet& planet = s.destructible_planets[i];
            if (planet.destroyed) continue;
            frame.planets.push_back({planet.position.x, planet.position.y, planet.position.z,
                                     static_cast<float>(planet.radius)});
            frame.planet_indices.push_back(i);
        }
    }

    flight_frame_mining_context(frame);

    ProjectileHitExtras extras;
    extras.events = &s.owned_ship_combat_events;
    extras.beams = frame.beams.beams.empty() ? nullptr : &frame.beams.beams;
    extras.planets = frame.planets.empty() ? nullptr : &frame.planets;
    extras.planet_strikes = &frame.planet_strikes;
    extras.field = flight_frame_collidable_field(frame);
    extras.mining = frame.mining ? &*frame.mining : nullptr;
    flight_frame_projectile_hits_with_target(frame, extras);
    flight_frame_mining_results(frame);

    for (const std::uint64_t strike : frame.planet_strikes) {
        if (strike >= frame.planet_indices.size()) continue;
        game::DestructiblePlanet& planet = s.destructible_planets[frame.planet_indices[strike]];
        if (planet.destroyed) continue;
        planet.destroyed = true;
        s.base_destructions.push_back(game::base_destruction(planet));
    }
    flight_frame_beam_presentation(frame);
}

void flight_frame_ship_destructions(FlightFrame& frame) {
    FlightState& s = frame.state;
    if (frame.render.combat_sfx)
        advance_ship_destructions(frame.world, s.explosion_effects, s.debris_effects, *frame.render.combat_sfx,
                                  frame.dt, s.server_authoritative == 0);

    sim::PlayerHitFlashState& flash = s.hit_effect;
    if (flash.level > 0) {
        flash.time += static_cast<std::int32_t>(std::lround(static_cast<double>(frame.dt) * 1e6));
        while (flash.time >= kHitFlashFrameMicros && flash.level > 0) {
            flash.time -= kHitFlashFrameMicros;
            if (++flash.level > kHitFlashLastFrame) flash = sim::PlayerHitFlashState{};
        }
    }

    if (!live_target_object(frame.world, s.target_id)) {
        s.target_id = 0;
        s.target_locked = false;
    }
    flight_auto_acquire_target(s, frame.world, frame.render.scanner_range);
    flight_tick_target_identification(s, frame.world, frame.render.scanner_identify_chance, frame.dt);
    flight_tick_scanner_condition(s, frame.dt);

    flight_repair_step(s, frame.dt);
}

}  // namespace voidhaul::screens
