#include "screens/space/encounter_ship_update.h"

#include <algorithm>
#include <array>

#include "audio/combat_music.h"
#include "audio/sound_effects.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/npc/ship_building.h"
#include "game/npc/system_encounters.h"
#include "screens/combat/log.h"
#include "screens/combat/gun_presentation.h"
#include "screens/combat/hull_contacts.h"
#include "screens/combat/ordnance_launching.h"
#include "screens/combat/projectile_hits.h"
#include "sim/weapons/decoy.h"
#include "sim/world/factions.h"
#include "sim/weapons/mine.h"
#include "sim/log.h"
#include "sim/npc/guns.h"
#include "sim/npc/phase_decode.h"
#include "sim/npc/step.h"
#include "sim/npc/turrets.h"
#include "sim/ship/shield_armour.h"

namespace voidhaul::screens {

namespace {

double d(float v) { return static_cast<double>(v); }

struct ChargeCue {
    std::int32_t gun = -1;
    float distance = 0.0f;
};

struct StepState {
    sim::World& world;
    const NpcCombatContext& c;
    const sim::WeaponCatalogs catalogs;
    std::uint64_t now;
    float dt;
    ChargeCue cue;
    ObjectList spawned;
};

void play_quiet_fire(const NpcCombatContext& c, std::int32_t gun) {
    if (gun < 0) return;
    const int sound = quiet_gun_fire_sfx_index(gun_fire_sfx_index(gun));
    if (sound >= 0 && static_cast<std::size_t>(sound) < c.gun_sfx.size())
        audio::play_sfx(c.gun_sfx[static_cast<std::size_t>(sound)]);
}

void play_launch(const NpcCombatContext& c, bool torpedo, float listener) {
    if (c.classic_rules || !(listener < kCombatListenRange)) return;
    play_combat_sfx(torpedo ? c.torpedo_launch_sfx : c.missile_launch_sfx);
}

void dump_cargo(StepState& s, sim::NpcShip& ship) {
    for (const sim::ShipCargoStack& row : ship.cargo) {
        if (row.amount <= 0 || row.commodity == kCargoCodeNeverDropped) continue;
        spawn_cargo_row(s.spawned, ship.position, ship.velocity, ship.radius, CargoLaunchLaw::alongside, row.commodity,
                        row.amount, s.c.canister_assets, s.c.pilot_assets, sim::global_rng(), s.now);
    }
    ship.cargo.clear();
}

bool target_phase_shielded(const NpcCombatContext& c, const sim::World& world, const sim::GameObject* target) {
    if (!target) return false;
    if (target == world.player) return c.player_hull && sim::phase_decode_target_shielded(*c.player_hull);
    const sim::NpcShip* ship = sim::as_npc(target);
    return ship && sim::phase_decode_target_shielded(ship->defence);
}

bool target_phase_up(const NpcCombatContext& c, const sim::World& world, const sim::GameObject* target) {
    if (!target) return false;
    if (target == world.player) return c.player_hull && sim::phase_shield_up(*c.player_hull);
    const sim::NpcShip* ship = sim::as_npc(target);
    return ship && sim::phase_shield_up(ship->defence);
}

void fire_turrets(StepState& s, sim::NpcShip& ship, const game::NpcHullStats& hull, const sim::NpcStepResult& r,
                  const sim::GameObject* lock, const sim::AiGunRank& rank) {
    sim::NpcTurretFireRequest request;
    request.target = r.target;
    request.target_distance = r.target_distance;
    request.classic = s.c.classic_rules;
    request.lead = s.c.turret_lead;
    request.tracking = s.c.turret_tracking;
    request.dt = s.dt;
    request.time_ns = s.now;
    request.ai_rank = &rank;
    request.strike_target = lock;
    const sim::NpcTurretFireResult fired = sim::npc_turret_fire_step(
        s.c.fire_state.projectiles, s.catalogs, ship, game::npc_turret_fit(ship, hull), request, sim::global_rng());
    const bool heard = r.nearest_player_distance < kCombatListenRange;
    const char* name = hull.ship_class.empty() ? "?" : hull.ship_class.c_str();
    for (std::int32_t i = 0; i < std::min(fired.entries, 24); ++i) {
        const sim::NpcTurretShot& shot = fired.shots[static_cast<std::size_t>(i)];
        const std::int32_t guns = shot.fire.guns_fired;
        if (guns <= 0) continue;
        const sim::Vector3 delta{shot.position.x - ship.position.x, shot.position.y - ship.position.y,
                                 shot.position.z - ship.position.z};
        sim::log_message(sim::LogSeverity::kTrace, "turretfire",
                         "hull=%s turret=%d kind=%u guns=%d ship=(%.1f,%.1f,%.1f) turret=(%.1f,%.1f,%.1f) "
                         "delta=(%.1f,%.1f,%.1f) mount=(%.1f,%.1f,%.1f) shipvel=(%.1f,%.1f,%.1f)",
                         name, shot.turret, static_cast<unsigned>(shot.kind), guns, d(ship.position.x),
                         d(ship.position.y), d(ship.position.z), d(shot.position.x), d(shot.position.y),
                         d(shot.position.z), d(delta.x), d(delta.y), d(delta.z), d(shot.offset.x), d(shot.offset.y),
                         d(shot.offset.z), d(ship.velocity.x), d(ship.velocity.y), d(ship.velocity.z));
        if (!heard) continue;
        for (std::int32_t g = 0; g < std::min(guns, 24); ++g)
            play_quiet_fire(s.c, shot.fire.gun_types[static_cast<std::size_t>(g)]);
    }
}

// The fit's hold: the ship's own when it carries a fit.
guns::OrdnanceHold* own_hold(sim::NpcShip& ship) { return ship.fitted.present ? &ship.fitted.hold : nullptr; }

bool launcher_ready(const sim::NpcShip& ship, std::int32_t mount) {
    return mount >= 0 && mount < 8 && !(ship.ai.mount_reloads[static_cast<std::size_t>(mount)] > 0.0f);
}

// A salvo of decoys when a guided round is on the ship's tail and its dispenser is ready.
void release_decoys(StepState& s, sim::NpcShip& ship, const game::NpcWeaponFit& fit, guns::OrdnanceHold* hold) {
    const sim::DispenserPick pick = sim::npc_dispenser_pick(*fit.launchers, ship.ai, hold, s.catalogs, fit.launcher_wear);
    const guns::MissileType* type = sim::ordnance_at(s.catalogs, pick.ordnance_index);
    if (!type) return;
    const sim::NpcDecoyStep step{ship.id,     ship.position, ship.skill, &type->decoy, pick.rounds ? *pick.rounds : 0,
                                 launcher_ready(ship, pick.mount_index), s.dt};
    if (!sim::npc_decoy_deploy(ship.decoys, s.c.fire_state.projectiles, step, sim::global_rng())) return;
    const std::int32_t count = std::max(1, sim::decoy_burst_of(type->decoy).first);
    for (std::int32_t i = 0; i < count; ++i) {
        sim::DecoyDeployRequest request;
        request.launcher = &ship;
        request.launcher_id = ship.id;
        request.mounts = fit.launchers;
        request.mount_index = pick.mount_index;
        request.hardpoints = fit.launcher_hardpoints;
        request.release_offset = -ship.radius;
        request.ordnance_index = pick.ordnance_index;
        request.ammo = pick.rounds;
        request.reloads = ship.ai.mount_reloads.data();
        request.reload_count = ship.ai.mount_reloads.size();
        request.wear = fit.launcher_wear;
        request.ignore_reload = i > 0;
        request.burst_index = i;
        request.now_ns = s.now;
        if (!sim::try_deploy_decoy(s.c.fire_state.projectiles, s.catalogs, request, sim::global_rng()).released) break;
    }
}

// A mine behind the ship; the oldest one it retires bursts where it was.
void lay_mine(StepState& s, sim::NpcShip& ship, const game::NpcWeaponFit& fit, guns::OrdnanceHold* hold,
              const sim::NpcStepResult& r, bool hostile_in_range) {
    const sim::NpcMinePick pick = sim::npc_mine_pick(*fit.launchers, ship.ai, hold, s.catalogs, fit.launcher_wear,
                                                     game::mod_ordnance_in_effect());
    const guns::MissileType* type = sim::ordnance_at(s.catalogs, pick.ordnance_index);
    if (!type || pick.mount_index < 0 || !pick.rounds) return;
    sim::NpcMineStep step;
    step.position = ship.position;
    step.nose = ship.orientation.row(2);
    step.target = r.target;
    step.target_close = hostile_in_range ? 1 : 0;
    step.skill = ship.skill;
    step.block = &type->mine;
    step.held = *pick.rounds;
    step.can_lay = launcher_ready(ship, pick.mount_index) ? 1 : 0;
    step.dt = s.dt;
    if (!sim::npc_mine_lay(ship.mines, step, sim::global_rng())) return;
    const sim::OrdnanceLaunchResult laid =
        sim::try_npc_lay_mine(s.c.fire_state.projectiles, s.catalogs, ship, *fit.launchers, fit.launcher_hardpoints,
                              ship.ai, pick, s.now, {}, sim::global_rng(), fit.launcher_wear);
    if (!laid.launched) return;
    if (laid.replaced_mine_slot >= 0) s.c.fire_state.launch_points.push_back(laid.replaced_mine_position);
    play_launch(s.c, false, r.nearest_player_distance);
}

void step_ship(StepState& s, sim::NpcShip& ship, const sim::NpcStepResult& r) {
    const NpcCombatContext& c = s.c;
    if (r.jettison) dump_cargo(s, ship);
    const auto& hulls = c.assets.hull_set.hulls;
    if (ship.hull_index < 0 || static_cast<std::size_t>(ship.hull_index) >= hulls.size()) return;
    const game::NpcHullStats& hull = hulls[static_cast<std::size_t>(ship.hull_index)];
    const game::NpcWeaponFit fit = game::npc_weapon_fit(ship, hull);
    const sim::GameObject* player = s.world.player;
    const sim::GameObject* lock = ship.strike_player && player && player->alive ? player : nullptr;
    const bool may_fire = !c.no_fire_zone || !*c.no_fire_zone || !(*c.no_fire_zone)(ship.position);
    const bool known = r.target != nullptr;
    const float listener = r.nearest_player_distance;
    const bool heard = listener < kCombatListenRange;

    // Gun charges and the loop of the nearest charging gun.
    const sim::NpcChargeStep charges{fit.guns, fit.gun_wear, fit.rounds, known, known ? r.target_distance : 0.0f,
                                     r.target, lock, may_fire, s.dt};
    sim::advance_npc_gun_charges(ship, s.catalogs, charges);
    if (fit.guns) {
        const std::int32_t charging = sim::npc_charging_gun(ship, *fit.guns, s.catalogs);
        if (charging >= 0 && heard && (s.cue.gun < 0 || listener < s.cue.distance)) s.cue = {charging, listener};
    }

    // Guns that aim themselves.
    const sim::NpcAimedGunStep aimed{fit.guns,  fit.gun_wear, &ship.rounds,
                                     r.target,  known,        known ? r.target_distance : 0.0f,
                                     lock,      may_fire,     s.now,
                                     {}};
    for (const sim::GunFireResult& fired :
         sim::npc_aimed_gun_step(c.fire_state.projectiles, s.catalogs, ship, aimed, sim::global_rng())) {
        if (!heard) continue;
        for (std::int32_t g = 0; g < std::min(fired.guns_fired, 24); ++g)
            play_quiet_fire(c, fired.gun_types[static_cast<std::size_t>(g)]);
    }

    // The phase-shield decode that a phase torpedo needs before it may leave.
    if (fit.launchers && !fit.launchers->empty() && fit.launcher_hardpoints) {
        const guns::MissileType* record =
            sim::npc_decode_record(s.catalogs, *fit.launchers, *fit.launcher_hardpoints, ship.ai, fit.launcher_wear,
                                   own_hold(ship), game::mod_ordnance_in_effect());
        const sim::NpcDecodeStep decode{r.target, r.target_distance, r.hostile,
                                        target_phase_shielded(c, s.world, r.target), s.dt};
        sim::advance_npc_phase_decode(ship.ai, ship, record, decode);
    }

    // Fixed weapons: while the pilot has a hostile target.
    const sim::AiGunRank rank = sim::ai_gun_rank_for(ship.morale, r.tier);
    if (known && r.hostile) {
        if (fit.guns && fit.gun_hardpoints) {
            std::array<int, 24> shots;
            shots.fill(-1);
            const int fired = fire_npc_guns(c.fire_state, ship, *fit.guns, *fit.gun_hardpoints, c.guns,
                                            c.projectile_art, ship.ai.gun_states, ship.energy, ship.energy_capacity,
                                            r.target_distance, s.now, &shots, fit.gun_wear, &rank, &ship.rounds,
                                            ship.ai.gun_charges.data(), ship.gun_cooler,
                                            sim::is_capital_target(r.target), r.target == lock);
            if (fired > 0 && heard) {
                for (int i = 0; i < std::min(fired, 24); ++i) play_quiet_fire(c, shots[static_cast<std::size_t>(i)]);
            }
        }
        if (fit.launchers && !fit.launchers->empty() && fit.launcher_hardpoints) {
            sim::OrdnanceLockContext lock_context;
            lock_context.target = r.target;
            lock_context.ai_branch = true;
            lock_context.ai_seeker_rules = c.missile_locks;
            lock_context.mode = 1;
            lock_context.target_phase_up = target_phase_up(c, s.world, r.target);
            std::array<bool, 8> torpedo{};
            guns::OrdnanceHold* hold = own_hold(ship);
            if (fire_npc_launchers(c.fire_state, ship, *fit.launchers, *fit.launcher_hardpoints, c.missiles,
                                   c.launchers, c.projectile_art, ship.ai, s.dt, s.now, &torpedo, lock_context,
                                   fit.launcher_wear, hold, game::mod_ordnance_in_effect())) {
                play_launch(c, torpedo[0], listener);
            }
        }
    }

    const bool hostile_in_range = known && r.hostile && r.target_distance < kHostileRange;
    if (fit.launchers && !fit.launchers->empty()) {
        guns::OrdnanceHold* hold = own_hold(ship);
        release_decoys(s, ship, fit, hold);
        lay_mine(s, ship, fit, hold, r, hostile_in_range);
    }

    // Turrets, only at a hostile target within range.
    if (hostile_in_range) fire_turrets(s, ship, hull, r, lock, rank);
}

void update_charge_loop(WeaponFireState& fire, const std::vector<voc::Sample>& gun_sfx, const ChargeCue& cue) {
    int sound = -1;
    if (cue.gun >= 0) {
        const GunPresentationOverride* o = gun_presentation_override(cue.gun);
        if (o && o->charge_loop >= 0 && static_cast<std::size_t>(o->charge_loop) < gun_sfx.size()) sound = o->charge_loop;
    }
    if (sound == fire.charge_loop_sound && sound >= 0) return;
    if (fire.charge_loop_handle >= 0) audio::stop_looping_sfx(fire.charge_loop_handle);
    fire.charge_loop_handle = -1;
    fire.charge_loop_sound = -1;
    if (sound < 0) return;
    fire.charge_loop_handle = audio::start_looping_sfx(gun_sfx[static_cast<std::size_t>(sound)]);
    fire.charge_loop_sound = sound;
}

}  // namespace

void update_encounter_ships(sim::World& world, const NpcCombatContext& context, std::uint64_t now, float dt) {
    if (!world.player) return;
    std::vector<sim::NpcIncomingRound> incoming;
    for (const sim::Projectile& round : context.fire_state.projectiles) {
        if (!round.active || round.target_id == 0 || round.target_lost || round.chased_decoy != 0) continue;
        const bool guided = round.burn_time <= 0.0f || round.flight_time < round.burn_time;
        if (guided) incoming.push_back({round.position, round.target_id});
    }
    const std::array<sim::NpcSimPlayer, 1> players{{{world.player, context.player_size}}};
    sim::NpcSimContext sim_context;
    sim_context.maneuver_tables = &context.assets.hull_set.maneuver_table;
    sim_context.rng = &sim::global_rng();
    sim_context.players = players.data();
    sim_context.player_count = players.size();
    sim_context.relations = &sim::local_player_relations();
    sim_context.incoming = incoming.data();
    sim_context.incoming_count = incoming.size();
    sim_context.round_in_flight = sim::round_in_flight_of(context.fire_state.projectiles);
    sim_context.activation_range = 15000.0f;
    sim_context.default_speed = 250.0f;
    sim_context.comms = context.comms;

    StepState state{world, context, {&context.guns, &context.missiles, &context.launchers, &context.projectile_art,
                                     vowfire_game_mode()},
                    now, dt, {}, {}};
    sim::npc_simulation_step(world, sim_context, dt,
                             [&state](sim::NpcShip& ship, const sim::NpcStepResult& r) { step_ship(state, ship, r); });
    update_charge_loop(context.fire_state, context.gun_sfx, state.cue);
    adopt_spawned_objects(world, state.spawned);
}

void spawn_system_encounters(sim::World& world, const sectors::System& system, const EncounterShipAssets& assets,
                             const sectors::TeamFormation& formations, const sim::PlayerFactionState& factions,
                             sim::Rng& rng) {
    game::spawn_system_encounters(world, system, assets.hull_set, formations, &factions, rng);
}

std::unique_ptr<sim::NpcShip> build_mission_ship(const game::MissionShipSpawn& spawn, const EncounterShipAssets& assets,
                                                 const sim::PlayerFactionState& factions) {
    return game::build_mission_ship(spawn, assets.hull_set, &factions, sim::global_rng());
}

bool ship_proximity_cue_due(sim::World& world, const sim::GameObject& player) {
    bool due = false;
    for (const std::unique_ptr<sim::GameObject>& slot : world.objects) {
        sim::NpcShip* ship = sim::as_npc(slot.get());
        if (!ship) continue;
        if (ship->alive && sim::distance(ship->position, player.position) < kFlybyCueRange) {
            if (!ship->flyby_latch) {
                ship->flyby_latch = 1;
                due = true;
            }
        } else {
            ship->flyby_latch = 0;
        }
    }
    return due;
}

}  // namespace voidhaul::screens
