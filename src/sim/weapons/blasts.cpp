#include "sim/weapons/blasts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/weapons/hit_damage.h"
#include "sim/log.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {

namespace {

bool same_shot(const ShotBlastMemo::Entry& e, const Projectile& round) {
    return e.used && e.shooter_id == round.owner_id && e.shot_sequence == round.shot_sequence &&
           e.mount == round.mount && e.fired_ns == round.spawn_time_ns;
}

std::uint64_t expiry_of(const Projectile& round) {
    const double life_ns = static_cast<double>(round.lifetime) * 1e9;
    if (!(life_ns > 0.0)) return round.spawn_time_ns;
    if (life_ns >= 1.8e19) return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t span = static_cast<std::uint64_t>(life_ns);
    const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - round.spawn_time_ns;
    return round.spawn_time_ns + std::min(span, room);
}

// The blast strikes the facing it meets first on its way to the target's centre.
ShotContact blast_contact(const CombatTarget& target, std::size_t index, const Vector3& centre, const Vector3& point,
                          float t) {
    ShotContact contact;
    contact.target = index;
    contact.time = t;
    contact.found = 1;
    const GameObject& object = *target.object;
    const Vector3 start = to_local(object.orientation, point - centre);
    float entry = std::numeric_limits<float>::infinity();
    if (target.sub_volumes) {
        for (const SubVolume& box : *target.sub_volumes) {
            const float f = segment_box_entry(start, {}, box.min, box.max);
            if (f < 0.0f || !(f < entry)) continue;
            entry = f;
            contact.facing = static_cast<std::uint32_t>(box.facing);
        }
    }
    if (entry != std::numeric_limits<float>::infinity()) {
        contact.point = point + (centre - point) * entry;
        return contact;
    }
    const Vector3 local = length(start) < 1e-6f ? Vector3{} : normalized(start, 0.0f) * target.radius;
    contact.point = centre + to_world(object.orientation, local);
    contact.facing = facing_of_local_point(local);
    return contact;
}

float type_damage(const Projectile& round, const WeaponCatalogs& catalogs) {
    if (round.ordnance_index >= 0) {
        const guns::MissileType* type = ordnance_at(catalogs, round.ordnance_index);
        return type ? std::fabs(static_cast<float>(type->damage)) : 0.0f;
    }
    const guns::GunType* gun = gun_at(catalogs, round.gun_index);
    return gun ? std::fabs(static_cast<float>(gun->damage)) : 0.0f;
}

}  // namespace

std::size_t ShotBlastMemo::find(const Projectile& round) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (same_shot(entries[i], round)) return i;
    }
    return entries.size();
}

bool ShotBlastMemo::reached(const Projectile& round, std::uint32_t id) const {
    const std::size_t i = find(round);
    if (i == entries.size()) return false;
    const Entry& e = entries[i];
    return std::find(e.ids.begin(), e.ids.begin() + e.count, id) != e.ids.begin() + e.count;
}

void ShotBlastMemo::record(const Projectile& round, std::uint32_t id, std::uint64_t now_ns) {
    std::size_t i = find(round);
    if (i == entries.size()) {
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (!entries[k].used || entries[k].expires_ns < now_ns) {
                i = k;
                break;
            }
        }
        if (i == entries.size()) {
            i = 0;
            for (std::size_t k = 1; k < entries.size(); ++k) {
                if (entries[k].stamp < entries[i].stamp) i = k;
            }
        }
        Entry& e = entries[i];
        e = Entry{};
        e.used = 1;
        e.shooter_id = round.owner_id;
        e.shot_sequence = round.shot_sequence;
        e.mount = round.mount;
        e.fired_ns = round.spawn_time_ns;
        e.expires_ns = expiry_of(round);
        e.stamp = next_stamp++;
    }
    Entry& e = entries[i];
    if (std::find(e.ids.begin(), e.ids.begin() + e.count, id) != e.ids.begin() + e.count) return;
    if (e.count >= e.ids.size()) return;
    e.ids[e.count++] = id;
}

bool ShotImpactThrottle::presents(const Projectile& round, std::int32_t pellets) {
    if (pellets < 2) return true;
    const std::uint64_t key = std::uint64_t{round.owner_id} | (std::uint64_t{round.shot_sequence} << 32);
    for (std::uint64_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (e.key == key && e.mount == round.mount && e.fired_ns == round.spawn_time_ns) return false;
    }
    entries[next] = {key, round.mount, round.spawn_time_ns};
    next = (next + 1) % entries.size();
    count = std::min<std::uint64_t>(count + 1, entries.size());
    return true;
}

float blast_falloff(float base, float l, float radius, std::uint8_t falloff) {
    if (!(radius > 0.0f) || l > radius) return 0.0f;
    const float share = l / radius;
    const float o = share > 1.0f ? 0.0f : 1.0f - share;
    switch (falloff) {
        case guns::kFalloffQuadratic: return base * o * o;
        case guns::kFalloffLinear: return base * o;
        case guns::kFalloffNone: return base;
        case guns::kFalloffInverseSquare: {
            const float lp = l * 1000.0f / radius;
            if (lp == 0.0f) return base;
            if (lp <= 500.0f) {
                const float u = lp * 17.0f / 500.0f + 8.0f;
                return base * 64.0f / (u * u);
            }
            if (lp <= 750.0f) return base * 0.07111111f;
            return base * 0.04f;
        }
        default: return base * o * o;
    }
}

bool warhead_reaches(const CombatTarget& target, const CombatResolveContext& context, const NpcRelations& relations,
                     const ShotSource& source, const CombatParty& shooter, const guns::Warhead& warhead,
                     const char* label) {
    const GameObject* object = target.object;
    if (!object || !object->alive || target.fragile || !(target.radius > 0.0f)) return false;
    if (target.marker) return true;
    if (target.destroyed_flag && *target.destroyed_flag) return false;
    if (!combat_target_has_armour(target)) return false;
    if (source.shooter_id != 0 && object->id == source.shooter_id && warhead.friendly_fire != guns::kFriendlyFireAll) {
        return false;
    }
    if ((!target.ship && !target.is_player) || shooter.empty()) return true;
    const CombatParty victim = target_party(target);
    const FriendlyVerdict verdict = combat_parties_friendly_verdict(relations, shooter, victim);
    const bool on = context.no_friendly_fire != 0;
    log_friendly_decision(label, shooter, victim, verdict, on, on && verdict.friendly);
    return !(on && verdict.friendly);
}

void apply_blast(World& world, ProjectilePool& pool, const CombatResolveContext& context, NpcRelations& relations,
                 const WeaponCatalogs& catalogs, const Projectile& round, float t, std::int32_t slot,
                 const ShotSource& source, const CombatParty& shooter, const guns::Warhead& warhead,
                 const Vector3& point, std::uint32_t struck_id, ShotBlastMemo* memo,
                 std::vector<CombatEvent>& events, const KillHandler& on_kill) {
    float base = warhead.has_damage ? static_cast<float>(warhead.damage) : type_damage(round, catalogs);
    if (round.ordnance_index < 0) base *= round.damage_scale;
    ShotSource blast = source;
    blast.label = "blast";
    blast.lethal_ships = 0;
    if (warhead.has_profile) blast.profile = warhead.profile;

    for (std::size_t i = 0; i < context.target_count; ++i) {
        const CombatTarget& target = context.targets[i];
        const GameObject* object = target.object;
        if (!object || !object->alive) continue;
        if (struck_id != 0 && object->id == struck_id) continue;
        const Vector3 centre = object->position + object->velocity * t;
        const float l = std::max(0.0f, length(centre - point) - target.radius);
        const float damage = blast_falloff(base, l, warhead.blast_radius, warhead.falloff);
        if (!(damage > 0.0f)) continue;
        if (!warhead_reaches(target, context, relations, blast, shooter, warhead, "blast")) continue;
        if (memo) {
            if (memo->reached(round, object->id)) continue;
            memo->record(round, object->id, context.now_ns);
        }
        const std::size_t before = events.size();
        apply_shot_contact(world, context, relations, blast, blast_contact(target, i, centre, point, t), damage,
                           round.net_id, slot, -1, events, on_kill);
        for (std::size_t e = before; e < events.size(); ++e) events[e].by_blast = 1;
    }

    for (std::size_t s = 0; s < pool.size(); ++s) {
        Projectile& other = pool[s];
        if (static_cast<std::int32_t>(s) == slot || !other.active || other.remote || other.predicted ||
            other.hit_points == 0) {
            continue;
        }
        const Vector3 at = projectile_current_position(other, context.now_ns) + other.velocity * t;
        const float l = std::max(0.0f, length(at - point) - static_cast<float>(std::max(other.hit_radius, 0)));
        const float damage = blast_falloff(base, l, warhead.blast_radius, warhead.falloff);
        if (!(damage > 0.0f)) continue;
        if (other.owner_id != 0 && other.owner_id == source.shooter_id && warhead.friendly_fire != guns::kFriendlyFireAll) {
            continue;
        }
        if (context.no_friendly_fire && !shooter.empty()) {
            const CombatParty owner = shooter_party(world, other.owner_id, other.player_round);
            if (!owner.empty() && combat_parties_friendly_verdict(relations, shooter, owner).friendly) continue;
        }
        const float h = std::round(std::min(damage, 65535.0f));
        if (!(h > 0.0f)) continue;
        if (static_cast<float>(other.hit_points) > h) {
            other.hit_points = static_cast<std::uint16_t>(other.hit_points - static_cast<std::uint16_t>(h));
            continue;
        }
        other.hit_points = 0;
        other.active = false;
        if (log_level() > 0) {
            log_message(LogSeverity::kTrace, "flak", "round in slot %u (shooter %u) shot down by a blast of shooter %u",
                        static_cast<unsigned>(s), other.owner_id, source.shooter_id);
        }
        if (context.rounds_shot_down) {
            context.rounds_shot_down->push_back({static_cast<std::uint32_t>(s), other.net_id, other.ordnance_index,
                                                 other.kind, other.owner_id, source.shooter_id,
                                                 source.shooter_is_player, at, 0});
        }
    }
}

BeamStepResult resolve_beam_step(World& world, const CombatResolveContext& context, NpcRelations& relations,
                                 const BeamStep& beam, std::vector<CombatEvent>& events, const KillHandler& on_kill) {
    BeamStepResult result;
    result.length = beam.range;
    result.end = beam.origin + beam.direction * beam.range;
    if (!context.rng || !(beam.range > 0.0f)) return result;
    ShotSource source;
    source.shooter_id = beam.shooter_id;
    source.shooter_is_player = beam.shooter_is_player;
    source.label = "beam hit";
    source.gun = beam.gun;
    source.profile = beam.profile;
    const ShotContact contact = find_shot_contact(world, context, relations, source, beam.origin,
                                                  beam.direction * beam.range, beam.radius, 1.0f, false);
    if (!contact.found) return result;
    result.hit = 1;
    result.length = contact.time * beam.range;
    result.end = contact.point;
    result.target_id = context.targets[contact.target].object->id;
    apply_shot_contact(world, context, relations, source, contact, beam.damage, 0, -1, beam.gun, events, on_kill);
    return result;
}

}  // namespace voidhaul::sim
