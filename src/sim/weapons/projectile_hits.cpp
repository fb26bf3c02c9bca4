#include "sim/weapons/projectile_hits.h"

#include <cmath>
#include <limits>

#include "sim/weapons/hit_damage.h"
#include "sim/log.h"
#include "sim/npc/ship.h"
#include "sim/weapons/submunition_release.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

bool shootable(const Projectile& r) { return r.active && !r.remote && !r.predicted && r.hit_points > 0; }

bool is_gun_round(const Projectile& r) { return r.gun_index >= 0 && r.ordnance_index == -1; }

float radius_of(const Projectile& r) { return static_cast<float>(std::max(r.hit_radius, 0)); }

// The earliest round a bolt meets this step, or none.
std::optional<RoundContact> bolt_round_contact(const World& world, const ProjectilePool& pool,
                                               const CombatResolveContext& context, NpcRelations& relations,
                                               const Projectile& bolt, std::size_t bolt_slot, const Vector3& p,
                                               const CombatParty& bolt_party) {
    std::optional<RoundContact> best;
    for (std::size_t s = 0; s < pool.size(); ++s) {
        const Projectile& other = pool[s];
        if (s == bolt_slot || !shootable(other)) continue;
        if (bolt.owner_id != 0 && other.owner_id == bolt.owner_id) continue;
        const Vector3 at = projectile_current_position(other, context.now_ns);
        const auto sweep = moving_sphere_contact(p - at, bolt.velocity - other.velocity,
                                                 radius_of(bolt) + radius_of(other), context.step_s);
        if (!sweep) continue;
        if (best && !(sweep->start < best->time)) continue;
        if (context.no_friendly_fire && !bolt_party.empty()) {
            const CombatParty owner = shooter_party(world, other.owner_id, other.player_round && other.owner_id != 0);
            if (!owner.empty() && combat_parties_friendly_verdict(relations, bolt_party, owner).friendly) continue;
        }
        best = RoundContact{s, sweep->start};
    }
    return best;
}

enum class Reason { kNone, kHit, kRound, kFuse, kEndOfFlight };

struct Event {
    Reason reason = Reason::kNone;
    float time = kNever;
};

void note_release(std::vector<PendingRelease>& releases, const guns::Submunitions& block, const Projectile& round,
                  const Vector3& point, float time, std::uint32_t struck_id) {
    PendingRelease r;
    r.block = &block;
    r.parent_gun = round.ordnance_index >= 0 ? -1 : round.gun_index;
    r.parent_ordnance = round.ordnance_index;
    r.parent_round_id = round.net_id;
    r.point = point;
    r.time = time;
    r.parent_velocity = round.velocity;
    r.parent_heading = round.heading;
    r.parent_launcher_up = round.launcher_up;
    r.parent_seed = round.pattern_seed;
    r.shooter_id = round.owner_id;
    r.shooter_is_player = round.player_round ? 1 : 0;
    r.shot_sequence = round.shot_sequence;
    r.mount = round.mount;
    r.struck_id = struck_id;
    releases.push_back(r);
}

struct Pass {
    World& world;
    ProjectilePool& pool;
    const WeaponCatalogs& catalogs;
    const CombatResolveContext& context;
    NpcRelations& relations;
    std::vector<CombatEvent>& events;
    const KillHandler& on_kill;
    std::vector<Detonation>* detonations;
    ShotBlastMemo* caller_memo;
    std::optional<ShotBlastMemo> own_memo;
    std::vector<PendingRelease> releases;
    bool any_shootable = false;

    ShotBlastMemo* memo() {
        if (caller_memo) return caller_memo;
        if (!own_memo) own_memo.emplace();
        return &*own_memo;
    }

    void resolve(std::size_t slot);
    void detonate(std::size_t slot, Projectile& round, const Vector3& p, const ShotSource& source,
                  const ShotContact& direct, const std::optional<RoundContact>& round_contact,
                  const guns::Warhead* warhead, const guns::Submunitions* subs);
};

void Pass::resolve(std::size_t slot) {
    Projectile& round = pool[slot];
    if (!round.active || round.remote || round.predicted || round.kind == kRoundDecoy) return;
    const Vector3 p = projectile_current_position(round, context.now_ns);
    const guns::Lethal lethal = projectile_lethal_block(round, catalogs);
    ShotSource source;
    source.shooter_id = round.owner_id;
    source.shooter_is_player = round.player_round ? 1 : 0;
    source.label = is_gun_round(round) ? "gun hit" : "ordnance hit";
    source.gun = round.ordnance_index >= 0 ? -1 : round.gun_index;
    source.profile = projectile_damage_profile(round, catalogs);
    source.lethal_ships = lethal.ships ? 1 : 0;
    source.lethal_bases = lethal.bases ? 1 : 0;
    source.keyed_ship = round.keyed_target_id;
    source.ignore_object = static_cast<std::uint32_t>(round.source_a);

    ShotContact direct;
    if (!round.turret_round) {
        direct = find_shot_contact(world, context, relations, source, p, round.velocity,
                                   static_cast<float>(round.hit_radius), context.step_s, true);
        if (direct.found && round.kind == kRoundMine) {
            const guns::MissileType* type = ordnance_at(catalogs, round.ordnance_index);
            const float arm = type ? type->mine.arm_s : 0.0f;
            if (arm - round_age(round, context.now_ns) > direct.time) direct = ShotContact{};
        }
    }

    if (lethal.planets && context.planets) {
        float best = direct.found ? direct.time : std::numeric_limits<float>::max();
        std::optional<std::size_t> planet;
        for (std::size_t i = 0; i < context.planets->size(); ++i) {
            const auto t = planet_contact_time((*context.planets)[i], p, round.velocity,
                                               static_cast<float>(round.hit_radius), context.step_s);
            if (t && *t < best) {
                best = *t;
                planet = i;
            }
        }
        if (planet) {
            if (context.planets_hit) context.planets_hit->push_back(*planet);
            if (context.planet_rounds) context.planet_rounds->push_back(round.net_id);
            round.active = false;
            return;
        }
    }

    std::optional<RoundContact> round_contact;
    if (is_gun_round(round) && !round.turret_round && any_shootable) {
        const CombatParty party = shooter_party(world, round.owner_id, round.player_round);
        round_contact = bolt_round_contact(world, pool, context, relations, round, slot, p, party);
    }

    const guns::Warhead* warhead = projectile_warhead(round, catalogs);
    const guns::Submunitions* subs = projectile_submunitions(round, catalogs);
    if (!warhead && !subs) {
        if (round_contact && (!direct.found || round_contact->time < direct.time)) {
            strike_round(pool, context, catalogs, round, static_cast<std::uint32_t>(slot), *round_contact,
                         p + round.velocity * round_contact->time);
        } else if (direct.found) {
            apply_shot_contact(world, context, relations, source, direct, projectile_damage(round, catalogs),
                               round.net_id, static_cast<std::int32_t>(slot), -1, events, on_kill);
            round.active = false;
        }
        return;
    }
    detonate(slot, round, p, source, direct, round_contact, warhead, subs);
}

void Pass::detonate(std::size_t slot, Projectile& round, const Vector3& p, const ShotSource& source,
                    const ShotContact& direct, const std::optional<RoundContact>& round_contact,
                    const guns::Warhead* warhead, const guns::Submunitions* subs) {
    ShotBlastMemo* blast_memo = warhead && is_gun_round(round) ? memo() : nullptr;
    const CombatParty shooter = shooter_party(world, round.owner_id, round.player_round);
    const float age = round_age(round, context.now_ns);
    Event event;
    if (direct.found) event = {Reason::kHit, direct.time};

    if (warhead && warhead->fuse_radius > 0.0f && !round.turret_round) {
        const float arming = warhead->arm_s - age;
        for (std::size_t i = 0; i < context.target_count; ++i) {
            const CombatTarget& target = context.targets[i];
            if (!target.object || !target.object->alive || target.marker) continue;
            if (warhead->fuse_on == guns::kFuseOnTarget &&
                (target.object->id == 0 || target.object->id != round.lock_target_id)) {
                continue;
            }
            const auto sweep = moving_sphere_contact(p - target.object->position, round.velocity - target.object->velocity,
                                                     warhead->fuse_radius + target.radius, context.step_s);
            if (!sweep) continue;
            const float fuse = std::max(arming, sweep->start);
            if (!(fuse <= sweep->end) || !(fuse < event.time)) continue;
            if (!warhead_reaches(target, context, relations, source, shooter, *warhead, "fuse")) continue;
            if (warhead->fuse_on == guns::kFuseOnEnemies) {
                if (source.shooter_id != 0 && target.object->id == source.shooter_id) continue;
                const CombatParty victim = target_party(target);
                if (!shooter.empty() && !victim.empty() &&
                    combat_parties_friendly_verdict(relations, shooter, victim).friendly) {
                    continue;
                }
            }
            event = {Reason::kFuse, fuse};
        }
    }

    if (warhead && warhead->fuse_rounds && !round.turret_round && !shooter.empty()) {
        const float arming = warhead->arm_s - age;
        for (std::size_t s = 0; s < pool.size(); ++s) {
            const Projectile& other = pool[s];
            if (s == slot || !shootable(other) || other.owner_id == round.owner_id) continue;
            const Vector3 at = projectile_current_position(other, context.now_ns);
            const auto sweep = moving_sphere_contact(p - at, round.velocity - other.velocity,
                                                     radius_of(other) + warhead->fuse_radius, context.step_s);
            if (!sweep) continue;
            const float fuse = std::max(arming, sweep->start);
            if (!(fuse <= sweep->end) || !(fuse < event.time)) continue;
            const CombatParty owner = shooter_party(world, other.owner_id, other.player_round && other.owner_id != 0);
            if (owner.empty() || combat_parties_friendly_verdict(relations, shooter, owner).friendly) continue;
            event = {Reason::kFuse, fuse};
        }
    }

    const bool expiry_matters = (warhead && warhead->on_expiry) || round.turret_round || round.expire_detonates ||
                                (subs && subs->on_expiry);
    if (expiry_matters) {
        const float remaining = std::max(0.0f, round.lifetime - age);
        if (remaining <= context.step_s && (event.reason == Reason::kNone || remaining < event.time)) {
            event = {Reason::kEndOfFlight, remaining};
        }
    }
    if (round_contact && round_contact->time < event.time) event = {Reason::kRound, round_contact->time};
    if (event.reason == Reason::kNone) return;

    const float t = event.time;
    round.active = false;
    const Vector3 point = event.reason == Reason::kHit ? direct.point : p + round.velocity * t;
    std::uint32_t struck_id = 0;
    bool blast = false;
    bool release = false;
    std::uint8_t reason = kDetonationHit;
    switch (event.reason) {
        case Reason::kHit: {
            const CombatTarget& target = context.targets[direct.target];
            struck_id = target.object->id;
            if (blast_memo) blast_memo->record(round, struck_id, context.now_ns);
            apply_shot_contact(world, context, relations, source, direct, projectile_damage(round, catalogs),
                               round.net_id, static_cast<std::int32_t>(slot), -1, events, on_kill);
            blast = warhead && warhead->on_hit;
            release = subs && subs->on_hit && !target.marker;
            break;
        }
        case Reason::kRound:
            strike_round(pool, context, catalogs, round, static_cast<std::uint32_t>(slot), *round_contact, point);
            blast = warhead && warhead->on_hit;
            release = subs && subs->on_hit;
            break;
        case Reason::kFuse:
            reason = kDetonationFuse;
            blast = warhead != nullptr;
            release = subs && subs->on_fuse;
            break;
        case Reason::kEndOfFlight:
            reason = kDetonationEndOfFlight;
            blast = warhead && (warhead->on_expiry || round.turret_round || round.expire_detonates);
            release = subs && (subs->on_expiry || (round.expire_detonates && subs->on_fuse));
            break;
        case Reason::kNone: break;
    }
    if (release) note_release(releases, *subs, round, point, t, struck_id);
    if (!blast) return;
    apply_blast(world, pool, context, relations, catalogs, round, t, static_cast<std::int32_t>(slot), source, shooter,
                *warhead, point, struck_id, blast_memo, events, on_kill);
    if (detonations) {
        Detonation d;
        d.round_id = round.net_id;
        d.slot = static_cast<std::uint32_t>(slot);
        d.ordnance = round.ordnance_index;
        d.kind = round.kind;
        d.gun = round.ordnance_index >= 0 ? -1 : round.gun_index;
        d.shooter_id = round.owner_id;
        d.shooter_is_player = round.player_round ? 1 : 0;
        d.shot_sequence = round.shot_sequence;
        d.mount = round.mount;
        d.fired_ns = round.spawn_time_ns;
        d.reason = reason;
        d.point = point;
        d.explosion = warhead->explosion;
        detonations->push_back(d);
    }
}

}  // namespace

std::optional<SweepInterval> moving_sphere_contact(const Vector3& d, const Vector3& v, float reach, float step_s) {
    const float vv = length_squared(v);
    const float dd = length_squared(d);
    if (vv <= 1e-12f) {
        if (dd <= reach * reach) return SweepInterval{0.0f, step_s};
        return std::nullopt;
    }
    const float b = dot(d, v);
    const float disc = b * b - vv * (dd - reach * reach);
    if (disc < 0.0f) return std::nullopt;
    const float root = std::sqrt(disc);
    const float exit = (root - b) / vv;
    if (exit < 0.0f) return std::nullopt;
    const float entry = (-b - root) / vv;
    if (entry > step_s) return std::nullopt;
    return SweepInterval{std::max(entry, 0.0f), std::min(exit, step_s)};
}

void resolve_projectile_hits(World& world, ProjectilePool& pool, const WeaponCatalogs& catalogs,
                             const CombatResolveContext& context, NpcRelations& relations,
                             std::vector<CombatEvent>& events, const KillHandler& on_kill,
                             std::vector<Detonation>* detonations, ShotBlastMemo* blast_memo) {
    if (!context.rng) return;
    Pass pass{world, pool, catalogs, context, relations, events, on_kill, detonations, blast_memo, {}, {}, false};
    for (const Projectile& r : pool) {
        if (shootable(r)) {
            pass.any_shootable = true;
            break;
        }
    }
    for (std::size_t slot = 0; slot < pool.size(); ++slot) pass.resolve(slot);
    if (!pass.releases.empty() && catalogs.guns) carry_out_releases(pool, catalogs, context, pass.releases);
}

void strike_round(ProjectilePool& pool, const CombatResolveContext& context, const WeaponCatalogs& catalogs,
                  Projectile& bolt, std::uint32_t bolt_slot, const RoundContact& contact, const Vector3& point) {
    bolt.active = false;
    Projectile& struck = pool[contact.slot];
    const Vector3 struck_at = projectile_current_position(struck, context.now_ns) + struck.velocity * contact.time;
    bool destroyed = false;
    const float damage = projectile_damage(bolt, catalogs);
    if (damage > 0.0f) {
        const float h = std::round(std::min(damage, 65535.0f));
        if (h > 0.0f && struck.hit_points > 0) {
            if (h < static_cast<float>(struck.hit_points)) {
                struck.hit_points = static_cast<std::uint16_t>(struck.hit_points - static_cast<std::uint16_t>(h));
            } else {
                struck.hit_points = 0;
                struck.active = false;
                destroyed = true;
                if (log_level() > 0) {
                    log_message(LogSeverity::kTrace, "flak", "round in slot %u (shooter %u) shot down by a bolt of shooter %u",
                                static_cast<unsigned>(contact.slot), struck.owner_id, bolt.owner_id);
                }
                if (context.rounds_shot_down) {
                    context.rounds_shot_down->push_back({static_cast<std::uint32_t>(contact.slot), struck.net_id,
                                                         struck.ordnance_index, struck.kind, struck.owner_id,
                                                         bolt.owner_id, bolt.player_round ? std::uint8_t{1} : std::uint8_t{0},
                                                         struck_at, 1});
                }
            }
        }
    }
    if (context.round_hits) {
        context.round_hits->push_back({bolt_slot, bolt.net_id, bolt.gun_index, bolt.owner_id,
                                       bolt.player_round ? std::uint8_t{1} : std::uint8_t{0},
                                       static_cast<std::uint32_t>(contact.slot), struck.net_id, struck.kind, point,
                                       destroyed ? std::uint8_t{1} : std::uint8_t{0}});
    }
}

std::optional<float> planet_contact_time(const PlanetTarget& planet, const Vector3& position,
                                         const Vector3& velocity, float radius, float step_s) {
    const Vector3 d = position - Vector3{planet.x, planet.y, planet.z};
    const float reach = planet.radius + radius;
    const float c = length_squared(d) - reach * reach;
    if (c <= 0.0f) return 0.0f;
    const float a = length_squared(velocity);
    const float b = 2.0f * dot(d, velocity);
    const float disc = b * b - 4.0f * a * c;
    if (!(a > 0.0f) || disc < 0.0f) return std::nullopt;
    const float t = (-b - std::sqrt(disc)) / (2.0f * a);
    if (t >= 0.0f && t <= step_s) return t;
    return std::nullopt;
}

bool first_detonation_of_shot(const std::vector<Detonation>& detonations, std::size_t index) {
    if (index >= detonations.size()) return true;
    const Detonation& d = detonations[index];
    if (d.gun < 0) return true;
    for (std::size_t i = 0; i < index; ++i) {
        const Detonation& e = detonations[i];
        if (e.gun >= 0 && e.shooter_id == d.shooter_id && e.shot_sequence == d.shot_sequence && e.mount == d.mount &&
            e.fired_ns == d.fired_ns) {
            return false;
        }
    }
    return true;
}

std::optional<OwnedShipKill> owned_ship_kill(const World& world, const CombatEvent& event) {
    if (!event.killed || event.fragile_kill || event.target_is_player || event.shooter_is_player) return std::nullopt;
    if (event.shooter_id == 0 || event.shooter_id == event.target_id) return std::nullopt;
    const NpcShip* shooter = world.find_npc(event.shooter_id);
    if (!shooter || !shooter->player_owned || !shooter->repair_fitted || shooter->owned_ship_key == 0) {
        return std::nullopt;
    }
    const NpcShip* victim = world.find_npc(event.target_id);
    if (!victim || victim->player_owned) return std::nullopt;
    return OwnedShipKill{shooter->owned_ship_key, shooter->id, victim->id};
}

}  // namespace voidhaul::sim
