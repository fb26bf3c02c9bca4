#include "screens/combat/projectile_hits.h"

#include <array>

#include "input/combat_settings.h"
#include "screens/combat/log.h"
#include "screens/combat/gun_presentation.h"
#include "screens/combat/hull_contacts.h"
#include "screens/combat/kill_handler.h"
#include "screens/combat/player_hit.h"
#include "screens/space/pod_destruction.h"
#include "sim/world/factions.h"
#include "sim/weapons/hit_damage.h"
#include "sim/log.h"
#include "sim/npc/ship.h"
#include "sim/weapons/projectile_hits.h"

namespace voidhaul::screens {

namespace {

double d(float v) { return static_cast<double>(v); }

// The frame's targets and the temporary objects that stand for rocks.
struct Targets {
    std::vector<sim::CombatTarget> list;
    std::vector<sim::GameObject> rock_objects;
};

void build_targets(Targets& out, sim::World& world, const EncounterShipAssets& assets, PlayerHullTarget& player,
                   AsteroidFieldState* field, std::uint64_t now) {
    static const std::vector<sim::SubVolume> kNone;
    if (world.player && !player.is_exempt()) {
        sim::CombatTarget t;
        t.object = world.player;
        t.defence = player.shield_armour;
        t.sub_volumes = player.sub_volumes;
        t.radius = player.hull_size;
        t.is_player = 1;
        out.list.push_back(t);
    }
    const auto& hulls = assets.hull_set.hulls;
    for (const std::unique_ptr<sim::GameObject>& slot : world.objects) {
        sim::GameObject* object = slot.get();
        if (!object || object == world.player || !object->alive) continue;
        if (sim::NpcShip* ship = sim::as_npc(object)) {
            if (ship->dying || ship->destruction.active) continue;
            sim::CombatTarget t;
            t.object = ship;
            t.ship = ship;
            t.defence = &ship->defence;
            const bool known = ship->hull_index >= 0 && static_cast<std::size_t>(ship->hull_index) < hulls.size();
            t.sub_volumes = known ? &hulls[static_cast<std::size_t>(ship->hull_index)].volumes : nullptr;
            t.radius = ship->radius;
            out.list.push_back(t);
        } else if (object->kind == sim::ObjectKind::kEjectedPilot) {
            auto& pod = static_cast<sim::EjectedPilot&>(*object);
            if (!(pod.hit_points > 0.0f) || !pod_takes_rounds(pod, now)) continue;
            sim::CombatTarget t;
            t.object = &pod;
            t.radius = pod.hit_points;
            t.fragile = 1;
            out.list.push_back(t);
        }
    }
    if (field) asteroid_shot_targets(*field, now, out.rock_objects, out.list);
}

// How the pass shows one combat event: rounds are all shown; a beam shows the events of its
// first impact of the frame, when fresh, and every pod it breaks.
struct EventMark {
    bool shown = true;
    bool beam = false;
    bool player_turret_beam = false;  // counts for turret mining
};

const char* weapon_name(const sim::WeaponCatalogs& catalogs, const sim::ProjectilePool& pool,
                        const sim::CombatEvent& e, const EventMark& mark) {
    if (mark.beam) {
        const guns::GunType* g = sim::gun_at(catalogs, e.source_tag);
        return g && !g->name.empty() ? g->name.c_str() : "unknown";
    }
    if (e.slot < 0 || static_cast<std::size_t>(e.slot) >= pool.size()) return "unknown";
    const sim::Projectile& round = pool[static_cast<std::size_t>(e.slot)];
    if (const guns::MissileType* m = sim::ordnance_at(catalogs, round.ordnance_index))
        return m->short_name.empty() ? "unknown" : m->short_name.c_str();
    if (const guns::GunType* g = sim::gun_at(catalogs, round.gun_index))
        return g->name.empty() ? "unknown" : g->name.c_str();
    return "unknown";
}

const char* weapon_kind(const sim::ProjectilePool& pool, const sim::CombatEvent& e) {
    if (e.slot < 0 || static_cast<std::size_t>(e.slot) >= pool.size()) return "beam";
    return pool[static_cast<std::size_t>(e.slot)].ordnance_index >= 0 ? "ordnance" : "gun";
}

struct Frame {
    sim::World& world;
    WeaponFireState& fire;
    const sim::WeaponCatalogs& catalogs;
    const EncounterShipAssets& assets;
    const CombatSfx& sfx;
    PlayerHullTarget& player;
    ExplosionEffectState& explosions;
    DebrisEffectState& debris;
    std::uint64_t now;
    const ProjectileHitExtras& extras;
    sim::Vector3 listener;
    ObjectList& spawned;
    std::array<bool, kAsteroidSlots> burst{};
    std::array<bool, kAsteroidSlots> beam_struck{};
};

void present_player_hit_event(Frame& f, const sim::CombatEvent& e, const EventMark& mark, bool presented) {
    const char* weapon = weapon_name(f.catalogs, f.fire.projectiles, e, mark);
    const sim::NpcShip* shooter = e.shooter_is_player ? nullptr : f.world.find_npc(e.shooter_id);
    const char* who = shooter ? "ship" : e.shooter_is_player ? "player" : "unknown";
    const sim::ShieldArmourState none;
    const sim::ShieldArmourState& s = f.player.shield_armour ? *f.player.shield_armour : none;
    const std::int32_t facing = e.facing >= 0 && e.facing < 4 ? e.facing : 0;
    const auto i = static_cast<std::size_t>(facing);
    sim::log_message(sim::LogSeverity::kTrace, "damage",
                     "player hit by %s %s from %s id=%u faction=%s facing=%s damage=%.1f (base %.1f) "
                     "shield_absorbed=%.1f armour_applied=%.1f shield=%.1f/%.1f armour=%.1f/%.1f%s%s",
                     weapon_kind(f.fire.projectiles, e), weapon, who, e.shooter_id,
                     shooter ? hit_log_faction_name(shooter->faction) : "-", facing_name(e.facing), d(e.rolled_damage),
                     d(e.damage), d(e.shield_absorbed), d(e.armour_applied), d(s.shield[i]),
                     d(effective_shield_capacity(s, facing)), d(s.armour[i]), d(s.armour_capacity[i]),
                     e.phase_blocked ? " PHASE STOPPED" : "", e.killed ? " DESTROYED" : "");
    sim::log_message(sim::LogSeverity::kTrace, "combat",
                     "hit: %s -> player %s at (%.0f, %.0f, %.0f) | rolled %.1f of %.1f base | shield ate %.1f (now "
                     "%.1f/%.1f) | armour took %.1f (now %.1f/%.1f)",
                     weapon, facing_name(e.facing), d(e.point.x), d(e.point.y), d(e.point.z), d(e.rolled_damage),
                     d(e.damage), d(e.shield_absorbed), d(s.shield[i]), d(s.shield_capacity[i]), d(e.armour_applied),
                     d(s.armour[i]), d(s.armour_capacity[i]));
    if (f.player.shield_armour && f.player.cockpit_damage && f.player.hit_flash) {
        present_player_hit(*f.player.shield_armour, *f.player.cockpit_damage, f.player.crack_slots,
                           *f.player.hit_flash, f.sfx, e.armour_applied, e.armour_damage, sim::global_rng(),
                           f.player.condition, e.facing, f.player.cargo, presented);
    }
    if (f.player.hit_counter) ++*f.player.hit_counter;
    if (e.killed) {
        play_combat_sfx(f.sfx.big_explosion_sfx);
        log_ship_destroyed("player", f.world.player ? f.world.player->position : e.point, weapon, e.facing, s);
    }
}

// The hull mod's own sound for a hit its phase shield stopped; null when it has none.
const voc::Sample* hull_phase_hit_sound(const EncounterShipAssets& assets, const sim::NpcShip& ship) {
    const auto& hulls = assets.hull_set.hulls;
    if (ship.hull_index < 0 || static_cast<std::size_t>(ship.hull_index) >= hulls.size()) return nullptr;
    const ship_mods::ShipVariant* variant = hulls[static_cast<std::size_t>(ship.hull_index)].variant;
    return variant && variant->phase_hit_sound ? &*variant->phase_hit_sound : nullptr;
}

void present_npc_hit_event(Frame& f, const sim::CombatEvent& e, const EventMark& mark, const sim::NpcShip& ship,
                           bool presented) {
    if (e.shooter_is_player && f.player.hit_counter) ++*f.player.hit_counter;
    if (!within_listen_range(ship.position, f.listener)) return;
    const char* weapon = weapon_name(f.catalogs, f.fire.projectiles, e, mark);
    const char* name = hull_log_name(f.assets, ship);
    const sim::ShieldArmourState& s = ship.defence;
    const std::int32_t facing = e.facing >= 0 && e.facing < 4 ? e.facing : 0;
    const auto i = static_cast<std::size_t>(facing);
    if (presented) {
        if (e.phase_blocked) {
            sim::log_message(sim::LogSeverity::kTrace, "combat",
                             "hit: %s -> %s %s at (%.0f, %.0f, %.0f) | rolled %.1f of %.1f base | stopped by the phase "
                             "shield (%.1f/%.1f) | armour untouched (%.1f/%.1f)",
                             weapon, name, facing_name(e.facing), d(e.point.x), d(e.point.y), d(e.point.z),
                             d(e.rolled_damage), d(e.damage), d(s.shield[i]), d(s.shield_capacity[i]), d(s.armour[i]),
                             d(s.armour_capacity[i]));
        } else {
            sim::log_message(sim::LogSeverity::kTrace, "combat",
                             "hit: %s -> %s %s at (%.0f, %.0f, %.0f) | rolled %.1f of %.1f base | shield ate %.1f (now "
                             "%.1f/%.1f) | armour took %.1f (now %.1f/%.1f)",
                             weapon, name, facing_name(e.facing), d(e.point.x), d(e.point.y), d(e.point.z),
                             d(e.rolled_damage), d(e.damage), d(e.shield_absorbed), d(s.shield[i]),
                             d(s.shield_capacity[i]), d(e.armour_applied), d(s.armour[i]), d(s.armour_capacity[i]));
        }
        const voc::Sample* own = e.phase_blocked ? hull_phase_hit_sound(f.assets, ship) : nullptr;
        play_combat_sfx(own               ? own
                        : e.armour_applied > 0.0f ? f.sfx.npc_armour_hit_sfx
                                                  : f.sfx.npc_shield_hit_sfx);
    }
    if (e.killed) log_ship_destroyed(name, ship.position, weapon, e.facing, s);
}

void present_rock_event(Frame& f, const sim::CombatEvent& e, const EventMark& mark) {
    const auto rock = static_cast<std::size_t>(e.marker_index);
    if (mark.beam) {
        if (f.beam_struck[rock]) return;  // a rock shows one beam hit a frame
        f.beam_struck[rock] = true;
    }
    spawn_detonation_effect(f.explosions, guns::DetonationArt::medium,
                            asteroid_current_position(f.extras.field->rocks[rock], f.now));
    play_combat_sfx(f.sfx.impact_sfx);
    AsteroidMiningPass* pass = f.extras.mining;
    if (!pass || f.burst[rock]) return;
    const bool counts = mark.beam ? mark.player_turret_beam && e.shooter_id == pass->player_id
                                  : is_player_turret_round(e, f.fire.projectiles, *pass);
    if (!counts) return;
    f.burst[rock] = true;
    mine_rock_burst(*pass, *f.extras.field, e.marker_index, f.now, f.spawned);
}

void present_event(Frame& f, const sim::CombatEvent& e, const EventMark& mark) {
    const CombatEventImpact impact = combat_event_impact(e, mark.shown, f.fire, f.catalogs);
    const bool presented = impact.presented;
    if (impact.fireball) spawn_detonation_effect(f.explosions, guns::DetonationArt::small, e.point);
    if (mark.shown) spawn_debris(f.debris, e.debris, e.point);

    if (e.fragile_kill) {
        const sim::GameObject* victim = f.world.find(e.target_id);
        if (victim && victim->kind == sim::ObjectKind::kEjectedPilot)
            present_pod_destruction(static_cast<const sim::EjectedPilot&>(*victim), f.explosions, f.debris, f.sfx,
                                    sim::global_rng());
        return;
    }
    if (e.marker_hit && f.extras.field && e.marker_index >= 0 &&
        e.marker_index < static_cast<std::int32_t>(kAsteroidSlots)) {
        present_rock_event(f, e, mark);
        return;
    }
    if (e.target_is_player && f.world.player) {
        // The player's own hit shows even when its beam shows no impact.
        present_player_hit_event(f, e, mark, impact.player_presented);
        return;
    }
    const sim::GameObject* victim = f.world.find(e.target_id);
    if (const sim::NpcShip* ship = sim::as_npc(victim)) {
        present_npc_hit_event(f, e, mark, *ship, presented);
        return;
    }
    if (presented && within_listen_range(e.point, f.listener))
        play_combat_sfx(e.armour_applied > 0.0f ? f.sfx.npc_armour_hit_sfx : f.sfx.npc_shield_hit_sfx);
}

void present_round_shot_down(ExplosionEffectState& explosions, const CombatSfx& sfx, const sim::RoundShotDown& r) {
    spawn_detonation_effect(explosions, guns::DetonationArt::small, r.point);
    const bool missile = r.kind == sim::kRoundMissile;
    play_combat_sfx(missile ? sfx.missile_blast_sfx : sfx.torpedo_blast_sfx);
    sim::log_message(sim::LogSeverity::kTrace, "combat", "round shot down: %s round (shooter id=%u) by a %s of %s id=%u",
                     missile ? "missile" : "torpedo", r.victim_shooter, r.by_bolt ? "bolt" : "blast",
                     r.killer_is_player ? "player" : "ship", r.killer_shooter);
}

// Each beam's steps in order, a step's damage from the beam's list while it has one; the
// last step's outcome stays with the beam.
void resolve_player_beams(sim::World& world, const sim::CombatResolveContext& context,
                          std::vector<PlayerBeamFire>& beams, std::vector<sim::CombatEvent>& events,
                          std::vector<EventMark>& marks, const sim::KillHandler& on_kill) {
    for (PlayerBeamFire& beam : beams) {
        beam.impact_shown = false;
        for (std::int32_t k = 0; k < beam.steps; ++k) {
            sim::BeamStep step = beam.step;
            const auto index = static_cast<std::size_t>(k);
            if (index < beam.step_damage.size()) step.damage = beam.step_damage[index];
            const std::size_t first = events.size();
            const sim::BeamStepResult result =
                sim::resolve_beam_step(world, context, sim::local_player_relations(), step, events, on_kill);
            beam.hit = result.hit != 0;
            beam.end_length = result.length;
            for (std::size_t i = first; i < events.size(); ++i) {
                EventMark mark;
                mark.beam = true;
                mark.shown = events[i].fragile_kill != 0 || (beam.shows_impacts && !beam.impact_shown);
                mark.player_turret_beam = beam.turret && beam.step.shooter_is_player != 0;
                if (mark.shown) beam.impact_shown = true;
                marks.push_back(mark);
            }
        }
    }
}

}  // namespace

CombatEventImpact combat_event_impact(const sim::CombatEvent& e, bool shown, WeaponFireState& fire,
                                      const sim::WeaponCatalogs& catalogs) {
    bool consented = true;
    if (!e.no_impact && e.slot >= 0 && static_cast<std::size_t>(e.slot) < fire.projectiles.size()) {
        const sim::Projectile& round = fire.projectiles[static_cast<std::size_t>(e.slot)];
        consented = fire.impact_throttle.presents(round, sim::projectile_shot_pellets(round, catalogs));
    }
    CombatEventImpact out;
    out.presented = shown && consented;
    out.player_presented = consented;
    out.fireball = out.presented && !e.no_impact;
    return out;
}

void play_detonation_sound(const CombatSfx& sfx, std::int32_t gun, std::int32_t ordnance, bool missile) {
    const std::vector<voc::Sample>* bank = sfx.mod_detonation_sfx;
    const auto from_bank = [bank](int cue) -> const voc::Sample* {
        return bank && cue >= 0 && static_cast<std::size_t>(cue) < bank->size() ? &(*bank)[static_cast<std::size_t>(cue)]
                                                                                : nullptr;
    };
    if (ordnance < 0 && gun >= 0) {
        play_combat_sfx(from_bank(gun_detonate_cue(gun)));
        return;
    }
    const voc::Sample* cue = ordnance >= 0 ? from_bank(ordnance_detonate_cue(ordnance)) : nullptr;
    play_combat_sfx(cue ? cue : missile ? sfx.missile_blast_sfx : sfx.torpedo_blast_sfx);
}

void resolve_projectile_hits(sim::World& world, WeaponFireState& fire, const std::vector<guns::GunType>& guns,
                             const std::vector<guns::MissileType>& missiles, const sim::ProjectileArt& art,
                             const EncounterShipAssets& assets, const EjectedPilotAssets& pilots,
                             const CargoCanisterAssets& canisters, const CombatSfx& sfx, PlayerHullTarget& player,
                             sim::PlayerFactionState& factions, ExplosionEffectState& explosions,
                             DebrisEffectState& debris, std::uint64_t now, float dt, const ProjectileHitExtras& extras) {
    const sim::Vector3 listener = world.player ? world.player->position : sim::Vector3{};
    Targets targets;
    build_targets(targets, world, assets, player, extras.field, now);

    const sim::WeaponCatalogs catalogs{&guns, &missiles, nullptr, &art, vowfire_game_mode()};
    sim::Rng& rng = sim::global_rng();
    std::vector<sim::RoundShotDown> shot_down;
    std::vector<sim::RoundHit> round_hits;
    sim::CombatResolveContext context;
    context.targets = targets.list.data();
    context.target_count = targets.list.size();
    context.rng = &rng;
    context.step_s = dt;
    context.now_ns = now;
    context.no_friendly_fire = g_bNoFriendlyFire ? 1 : 0;
    context.full_damage = g_bFullWeaponDamage ? 1 : 0;
    context.planets = extras.planets;
    context.planets_hit = extras.planet_strikes;
    context.rounds_shot_down = &shot_down;
    context.round_hits = &round_hits;

    ObjectList spawned;
    const sim::KillHandler on_kill =
        make_kill_handler({assets, factions, extras.events, world, spawned, canisters, pilots, rng, now, &debris});
    std::vector<sim::CombatEvent> events;
    std::vector<sim::Detonation> detonations;
    sim::resolve_projectile_hits(world, fire.projectiles, catalogs, context, sim::local_player_relations(), events,
                                 on_kill, &detonations, &fire.blast_memo);
    std::vector<EventMark> marks(events.size());
    if (extras.beams) resolve_player_beams(world, context, *extras.beams, events, marks, on_kill);

    if (extras.events) {
        for (const sim::CombatEvent& e : events) {
            if (std::optional<sim::OwnedShipKill> kill = sim::owned_ship_kill(world, e))
                extras.events->kills.push_back(*kill);
        }
    }
    for (std::size_t i = 0; i < detonations.size(); ++i) {
        if (!sim::first_detonation_of_shot(detonations, i)) continue;
        const sim::Detonation& det = detonations[i];
        spawn_detonation_effect(explosions, static_cast<guns::DetonationArt>(det.explosion), det.point);
        play_detonation_sound(sfx, det.gun, det.ordnance, det.kind == sim::kRoundMissile);
    }
    for (const sim::RoundShotDown& r : shot_down) present_round_shot_down(explosions, sfx, r);
    // A round the bolt destroyed has its fireball as a round shot down.
    for (const sim::RoundHit& h : round_hits) {
        if (!h.destroyed) spawn_detonation_effect(explosions, guns::DetonationArt::small, h.point);
    }
    for (const sim::Vector3& mine : fire.launch_points) spawn_detonation_effect(explosions, guns::DetonationArt::small, mine);
    fire.launch_points.clear();

    Frame frame{world, fire, catalogs, assets, sfx, player, explosions, debris, now, extras, listener, spawned, {}, {}};
    for (std::size_t i = 0; i < events.size(); ++i) present_event(frame, events[i], marks[i]);
    adopt_spawned_objects(world, spawned);
}

}  // namespace voidhaul::screens
