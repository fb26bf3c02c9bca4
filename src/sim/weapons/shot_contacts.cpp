#include "sim/weapons/shot_contacts.h"

#include <cmath>
#include <limits>

#include "sim/comms/behaviour.h"
#include "sim/weapons/hit_damage.h"
#include "sim/npc/maneuver.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {

namespace {

bool is_drone(const NpcShip* ship) { return ship && ship->spawn_name == "QDRONE"; }

// The event's common part: the shot, the target and where it landed.
CombatEvent event_of(const ShotSource& source, const CombatTarget& target, const ShotContact& contact,
                     std::uint32_t round_id, std::int32_t slot, std::int32_t source_tag) {
    CombatEvent e;
    e.round_id = round_id;
    e.slot = slot;
    e.source_tag = source_tag;
    e.shooter_id = source.shooter_id;
    e.shooter_is_player = source.shooter_is_player;
    e.target_id = target.object->id;
    e.target_is_player = target.is_player;
    e.facing = static_cast<std::int32_t>(contact.facing);
    e.point = contact.point;
    return e;
}

}  // namespace

bool combat_target_has_armour(const CombatTarget& target) {
    if (!target.defence) return false;
    for (const float rating : target.defence->armour_capacity) {
        if (rating > 0.0f) return true;
    }
    return false;
}

CombatParty shooter_party(const World& world, std::uint32_t shooter_id, bool shooter_is_player) {
    if (shooter_is_player) return {nullptr, shooter_id};
    return {world.find_npc(shooter_id), 0};
}

CombatParty target_party(const CombatTarget& target) {
    if (target.ship) return {target.ship, 0};
    if (target.is_player && target.object) return {nullptr, target.object->id};
    return {};
}

std::uint32_t facing_of_local_point(const Vector3& local) {
    if (std::fabs(local.z) >= std::fabs(local.x)) return local.z >= 0.0f ? 2u : 3u;
    return local.x >= 0.0f ? 1u : 0u;
}

float segment_box_entry(const Vector3& start, const Vector3& end, const Vector3& min, const Vector3& max) {
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {end.x, end.y, end.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int a = 0; a < 3; ++a) {
        const float d = e[a] - s[a];
        if (std::fabs(d) < 1e-9f) {
            if (s[a] < lo[a] || s[a] > hi[a]) return -1.0f;
            continue;
        }
        float ta = (lo[a] - s[a]) / d;
        float tb = (hi[a] - s[a]) / d;
        if (ta > tb) std::swap(ta, tb);
        if (ta > t0) t0 = ta;
        if (tb < t1) t1 = tb;
        if (t0 > t1) return -1.0f;
    }
    return t0;
}

ShotContact find_shot_contact(const World& world, const CombatResolveContext& context, const NpcRelations& relations,
                              const ShotSource& source, const Vector3& p, const Vector3& velocity, float radius,
                              float step_s, bool moving_targets) {
    ShotContact best;
    float best_time = std::numeric_limits<float>::infinity();
    for (std::size_t t = 0; t < context.target_count; ++t) {
        const CombatTarget& target = context.targets[t];
        const GameObject* object = target.object;
        if (!object || !object->alive || !(target.radius > 0.0f)) continue;
        if (source.shooter_id != 0 && object->id == source.shooter_id) continue;
        if (target.destroyed_flag && *target.destroyed_flag) continue;
        if (!target.fragile && !target.marker && !combat_target_has_armour(target)) continue;

        const Vector3 relative = moving_targets ? velocity - object->velocity : velocity;
        const Vector3 d = p - object->position;
        const float reach = target.radius + radius;
        if (length(d) >= reach) {
            const Vector3 closing = -relative;
            const float speed = length(relative);
            if (!(speed >= 1.0f)) continue;
            const float along = dot(d, closing);
            if (!(along > 0.0f)) continue;
            if (!(length(cross(d, closing)) / speed < reach)) continue;
            if (!(along / (speed * speed) <= step_s)) continue;
        }
        if (source.ignore_object != 0 && object->id == source.ignore_object) continue;

        const Vector3 start = to_local(object->orientation, d);
        const Vector3 end = to_local(object->orientation, d + relative * step_s);
        float fraction = 0.0f;
        std::uint32_t facing = 0;
        if (target.sub_volumes && !target.sub_volumes->empty()) {
            float entry = std::numeric_limits<float>::infinity();
            const Vector3 grow{radius, radius, radius};
            for (const SubVolume& box : *target.sub_volumes) {
                const float f = segment_box_entry(start, end, box.min - grow, box.max + grow);
                if (f < 0.0f || !(f < entry)) continue;
                entry = f;
                facing = static_cast<std::uint32_t>(box.facing);
            }
            if (entry == std::numeric_limits<float>::infinity()) continue;
            fraction = entry;
        } else {
            if (!moving_targets) {
                const Vector3 s = end - start;
                const float ss = length_squared(s);
                if (length_squared(start) > reach * reach && ss > 1e-12f) {
                    const float b = dot(start, s);
                    const float disc = b * b - ss * (length_squared(start) - reach * reach);
                    fraction = disc < 0.0f ? -b / ss : (-b - std::sqrt(disc)) / ss;
                    if (fraction < 0.0f) fraction = 0.0f;
                    if (fraction > 1.0f) fraction = 1.0f;
                }
            }
            facing = facing_of_local_point(start + (end - start) * fraction);
        }

        if (target.ship || target.is_player) {
            const CombatParty shooter = shooter_party(world, source.shooter_id, source.shooter_is_player != 0);
            if (!shooter.empty()) {
                const FriendlyVerdict verdict = combat_parties_friendly_verdict(relations, shooter, target_party(target));
                const bool on = context.no_friendly_fire != 0;
                log_friendly_decision(source.label, shooter, target_party(target), verdict, on,
                                      on && verdict.friendly);
                if (on && verdict.friendly) continue;
            }
        }

        const float time = fraction * step_s;
        if (!(time < best_time)) continue;
        best_time = time;
        best.target = t;
        best.time = time;
        best.point = p + velocity * time;
        best.facing = facing;
        best.found = 1;
    }
    return best;
}

void apply_shot_contact(World& world, const CombatResolveContext& context, NpcRelations& relations,
                        const ShotSource& source, const ShotContact& contact, float damage, std::uint32_t round_id,
                        std::int32_t slot, std::int32_t source_tag, std::vector<CombatEvent>& events,
                        const KillHandler& on_kill) {
    if (!context.rng || contact.target >= context.target_count) return;
    Rng& rng = *context.rng;
    const CombatTarget& target = context.targets[contact.target];
    if (!target.object) return;
    GameObject& object = *target.object;

    if (target.marker) {
        *target.marker = 1;
        CombatEvent e = event_of(source, target, contact, round_id, slot, source_tag);
        e.marker_hit = 1;
        e.marker_index = target.marker_index;
        events.push_back(std::move(e));
        return;
    }
    if (target.fragile) {
        object.alive = 0;
        if (target.destroyed_flag) *target.destroyed_flag = 1;
        CombatEvent e = event_of(source, target, contact, round_id, slot, source_tag);
        e.killed = 1;
        e.fragile_kill = 1;
        events.push_back(std::move(e));
        return;
    }
    NpcShip* ship = target.ship;
    if (ship && source.shooter_is_player) {
        if (NpcPlayerRelation* relation = relations.relation_for_write(*ship, source.shooter_id)) {
            relation->marked = 1;
            if (relation->player_hits <= 5) ++relation->player_hits;
        }
        ship->last_hit_player = source.shooter_id;
    }
    const bool lethal = ship && ship->base_host ? source.lethal_bases != 0 : source.lethal_ships != 0;
    if ((!(damage > 0.0f) && !lethal) || !target.defence) return;

    CombatEvent e = event_of(source, target, contact, round_id, slot, source_tag);
    e.damage = damage;
    e.target_position = object.position;
    if (is_drone(ship) && source.gun != 9) {
        events.push_back(std::move(e));
        return;
    }

    const float rolled = roll_hit_damage(damage, context.full_damage != 0, rng);
    const bool keyed = source.keyed_ship != 0 && source.keyed_ship == object.id;
    const HitOutcome hit = apply_hit_to_defence(*target.defence, static_cast<std::int32_t>(contact.facing), rolled,
                                                source.profile, lethal, keyed);
    e.rolled_damage = hit.rolled_damage;
    e.shield_absorbed = hit.shield_absorbed;
    if (hit.phase_blocked) {
        e.phase_blocked = 1;
        events.push_back(std::move(e));
        return;
    }
    e.armour_applied = hit.armour_applied;
    e.armour_damage = hit.armour_damage;
    if (hit.armour_damage > 0.0f) {
        e.debris = roll_hull_hit_debris(object.velocity, rng);
        if (ship && ship->damage_model) {
            apply_npc_equipment_hit(*ship, *target.defence, static_cast<std::int32_t>(contact.facing),
                                    hit.armour_damage, rng);
        }
    }

    if (!source.shooter_is_player) {
        if (NpcShip* shooter = world.find_npc(source.shooter_id)) {
            if (target.is_player) shooter->comm.hit_player = 1;
            if (hit.destroyed && hit.armour_damage > 0.0f) {
                comms::note_kill_by(*shooter, target.is_player ? object.id : 0);
                force_ai_kill_jink(*shooter, rng);
            }
        }
    }

    e.killed = hit.destroyed ? 1 : 0;
    if (hit.destroyed) {
        if (target.destroyed_flag) *target.destroyed_flag = 1;
        if (!object.destruction.active) {
            start_ship_destruction(object.destruction, object.position, object.velocity, truncate_i32(target.radius),
                                   rng, is_drone(ship) ? DestructionStyle::kDrone : DestructionStyle::kOrdinary);
        }
        if (ship) {
            ship->alive = 0;
            ship->destroyed = 1;
            world.registry.clear_id(ship->id);
            if (on_kill) on_kill(*ship);
        }
    }
    events.push_back(std::move(e));
}

}  // namespace voidhaul::sim
