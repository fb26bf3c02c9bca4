#include "sim/weapons/projectile_flight.h"

#include <algorithm>
#include <cmath>

#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kTiny = 1e-6f;

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool is_zero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Shortened to `most` when longer than it and longer than 1e-6.
Vector3 limit_length(const Vector3& v, float most) {
    const float l = length(v);
    if (l > most && l > kTiny) return v * (most / l);
    return v;
}

void heading_from_velocity(Projectile& round) {
    const float speed = length(round.velocity);
    if (speed > kTiny) round.heading = round.velocity * (1.0f / speed);
}

// The round stops steering; `lose` gives the target up for good.
void stop_tracking(Projectile& round, bool lose) {
    if (round.tracking) {
        heading_from_velocity(round);
        round.tracking = false;
    }
    if (lose) round.target_lost = true;
}

void advance_unguided(Projectile& round, float p) {
    const float speed = length(round.velocity);
    if (speed >= round.max_speed) {
        if (speed > kTiny) round.velocity = round.velocity * (round.max_speed / speed);
        round.position += round.velocity * p;
        return;
    }
    round.position += round.velocity * p;
    Vector3 thrust = round.heading * round.acceleration;
    if (is_zero(thrust)) return;
    thrust = limit_length(thrust, round.acceleration * p);
    round.velocity += thrust;
    round.position += thrust * (p / 2.0f);
}

void advance_guided_at(Projectile& round, const Vector3& at, const Vector3& at_velocity, float p) {
    Vector3 aim = at;
    if (round.pursuit != 0 && round.max_speed > 0.0f && !is_zero(at_velocity)) {
        const float lead_time = length(at - round.position) / round.max_speed * round.pursuit_factor;
        aim = round.pursuit == 1 ? at + at_velocity * lead_time : at - at_velocity * lead_time;
    }
    Vector3 steer = aim - round.position;
    for (int i = 0; i < 16; ++i) {
        const bool too_long = std::trunc(std::fabs(steer.x)) > 256.0f || std::trunc(std::fabs(steer.y)) > 256.0f ||
                              std::trunc(std::fabs(steer.z)) > 256.0f;
        if (!too_long) break;
        steer = steer * 0.125f;
    }
    if (round.turn_rate > 0.0f) {
        advance_turn_limited_homing(round, steer, p);
        return;
    }
    round.position += round.velocity * p;
    if (!is_zero(steer)) {
        steer = limit_length(steer, round.acceleration * p);
        round.velocity += steer;
        round.position += steer * (p / 2.0f);
    }
    const float speed = length(round.velocity);
    if (speed > round.max_speed && speed > kTiny) round.velocity = round.velocity * (round.max_speed / speed);
}

const ShipDesignation* designation_of(const ShipDesignations* designations, std::uint32_t ship_id) {
    if (!designations) return nullptr;
    for (const ShipDesignation& d : designations->items) {
        if (d.ship_id == ship_id) return &d;
    }
    return nullptr;
}

bool out_of_play(const GameObject& object) {
    if (!object.alive) return true;
    return object.kind == ObjectKind::kPlayerShip && static_cast<const PlayerShip&>(object).out_of_play != 0;
}

// The launching ship must hold the target. True: steer at it.
bool launcher_check(Projectile& round, const GameObject& target, const World& world,
                    const ShipDesignations* designations, bool seen, bool strict) {
    const GameObject* launcher = round.owner_id != 0 ? world.find(round.owner_id) : nullptr;
    if (!launcher || out_of_play(*launcher)) {
        stop_tracking(round, true);
        return false;
    }
    bool held = false;
    const ShipDesignation* d = designation_of(designations, round.owner_id);
    if (d && d->target_id != 0) {
        if (d->target_id != target.id) {
            stop_tracking(round, true);
            return false;
        }
        if (d->locked) {
            held = true;
            const Vector3 to_target = target.position - launcher->position;
            const float distance = length(to_target);
            if (round.launcher_cone_cos > -2.0f && distance > kTiny) {
                const float c = dot(launcher->orientation.row(2), to_target * (1.0f / distance));
                held = c >= round.launcher_cone_cos;
            }
        }
    }
    if (held && seen) {
        round.tracking = true;
        return true;
    }
    stop_tracking(round, strict);
    return false;
}

// Whether the round steers at its target this step.
bool guided_at_target(Projectile& round, const GameObject& target, const World& world,
                      const ShipDesignations* designations) {
    if (round.host_guided) return round.tracking;
    if (round.seeker_cone_cos > -2.0f) {
        if (round.target_lost) return false;
        const float speed = length(round.velocity);
        const Vector3 axis = speed > kTiny ? round.velocity * (1.0f / speed) : round.heading;
        const Vector3 to_target = target.position - round.position;
        const float distance = length(to_target);
        const bool in_cone =
            distance <= kTiny || dot(axis, to_target * (1.0f / distance)) >= round.seeker_cone_cos;
        if (in_cone) {
            if (!round.launcher_guided) {
                round.tracking = true;
                return true;
            }
            return launcher_check(round, target, world, designations, true, false);
        }
        if (!round.reacquire) {
            if (!round.launcher_guided) {
                stop_tracking(round, true);
                return false;
            }
            return launcher_check(round, target, world, designations, false, true);
        }
        if (!round.launcher_guided) {
            stop_tracking(round, false);
            return false;
        }
        return launcher_check(round, target, world, designations, false, false);
    }
    if (!round.launcher_guided) return true;
    if (round.target_lost) return false;
    return launcher_check(round, target, world, designations, true, false);
}

void steer_powered(Projectile& round, const ProjectilePool& pool, const World& world,
                   const ShipDesignations* designations, float p) {
    if (round.chased_decoy != 0) {
        if (const Projectile* decoy = decoy_chased_by(round, pool)) {
            advance_guided_at(round, decoy->position, decoy->velocity, p);
        } else {
            advance_unguided(round, p);
        }
        return;
    }
    const GameObject* target = round.target_id != 0 ? world.find(round.target_id) : nullptr;
    if (target && guided_at_target(round, *target, world, designations)) {
        advance_guided_at(round, target->position, target->velocity, p);
    } else {
        advance_unguided(round, p);
    }
}

}  // namespace

void advance_projectiles(ProjectilePool& pool, const World& world, float dt, const ShipDesignations* designations) {
    if (!(dt > 0.0f)) return;
    for (Projectile& round : pool) {
        if (!round.active) continue;
        const bool drifts = round.kind == kRoundDecoy || (round.kind == kRoundMine && round.acceleration <= 0.0f);
        if (drifts) {
            if (round.drag != 0) round.velocity = round.velocity * std::exp(-static_cast<float>(round.drag) * 0.001f * dt);
            round.position += round.velocity * dt;
            continue;
        }
        if (round.acceleration <= 0.0f) {
            round.position += round.velocity * dt;
            continue;
        }
        const float flown = round.flight_time;
        round.flight_time += dt;
        float p = dt;
        if (round.burn_time > 0.0f) {
            const float left = round.burn_time - flown;
            p = left < 0.0f ? 0.0f : std::min(left, dt);
        }
        if (p > 0.0f) steer_powered(round, pool, world, designations, p);
        if (dt - p > 0.0f) round.position += round.velocity * (dt - p);
    }
}

bool is_torpedo(const guns::MissileType& type) {
    if (type.has_family) return type.family == guns::kFamilyTorpedo;
    return type.type_name == "TORPTYPE";
}

void apply_record_flight(Projectile& round, const guns::MissileType& type) {
    round.burn_time = type.burn_s > 0.0f ? type.burn_s : 0.0f;
    if (is_torpedo(type) && !type.has_guidance) return;
    const guns::MissileGuidance guidance = type.has_guidance ? type.guidance : guns::MissileGuidance{};
    round.turn_rate = type.turn_rate_dps > 0.0f ? type.turn_rate_dps * kDegToRad : 0.0f;
    round.pursuit = guidance.pursuit;
    round.pursuit_factor = guidance.pursuit_factor;
    round.seeker_cone_cos = guidance.seeker_cone_deg > 0.0f ? std::cos(guidance.seeker_cone_deg * kDegToRad) : -2.0f;
    round.reacquire = guidance.reacquire;
    round.launcher_guided = guidance.guided_by == 1;
    round.launcher_cone_cos = std::cos(guidance.ship_cone_deg * kDegToRad);
}

void follow_host_guidance(Projectile& round) {
    if (round.seeker_cone_cos > -2.0f || round.launcher_guided) round.host_guided = true;
}

void adopt_host_guidance(Projectile& round, bool tracking, const Vector3& position, const Vector3& velocity) {
    if (!finite(position) || !finite(velocity)) return;
    round.velocity = velocity;
    if (distance(position, round.position) > 200.0f) round.position = position;
    if (!tracking) {
        const float speed = length(velocity);
        if (speed > kTiny) round.heading = velocity * (1.0f / speed);
    }
    round.tracking = tracking;
}

void add_npc_ship_designations(const World& world, const ProjectilePool& pool, ShipDesignations& designations) {
    for (const Projectile& round : pool) {
        if (!round.active || !round.launcher_guided || round.owner_id == 0) continue;
        if (designation_of(&designations, round.owner_id)) continue;
        const NpcShip* ship = world.find_npc(round.owner_id);
        if (!ship) continue;
        designations.items.push_back({ship->id, ship->ai.target.id, true});
    }
}

const Projectile* decoy_chased_by(const Projectile& round, const ProjectilePool& pool) {
    if (round.chased_decoy == 0 || round.chased_decoy > pool.size()) return nullptr;
    const Projectile& decoy = pool[round.chased_decoy - 1u];
    if (!decoy.active || decoy.kind != kRoundDecoy) return nullptr;
    return &decoy;
}

Vector3 limit_heading_change(const Vector3& from, const Vector3& to, float max_angle) {
    const float to_length = length(to);
    if (to_length <= kTiny) return from;
    const Vector3 u = to * (1.0f / to_length);
    const float c = std::clamp(dot(from, u), -1.0f, 1.0f);
    if (std::acos(c) <= max_angle) return u;
    Vector3 q = u - from * c;
    if (length(q) <= kTiny) q = cross(from, {0.0f, 1.0f, 0.0f});
    if (length(q) <= kTiny) q = cross(from, {1.0f, 0.0f, 0.0f});
    q = normalized(q, kTiny);
    return from * std::cos(max_angle) + q * std::sin(max_angle);
}

void advance_turn_limited_homing(Projectile& round, const Vector3& steer, float p) {
    const float speed = length(round.velocity);
    const Vector3 direction = speed > kTiny ? round.velocity * (1.0f / speed) : round.heading;
    const Vector3 old_velocity = round.velocity;
    Vector3 v = is_zero(steer) ? old_velocity : old_velocity + limit_length(steer, round.acceleration * p);
    float v_length = length(v);
    if (v_length > round.max_speed && v_length > kTiny) {
        v = v * (round.max_speed / v_length);
        v_length = length(v);
    }
    if (v_length > kTiny) v = limit_heading_change(direction, v, round.turn_rate * p) * v_length;
    round.velocity = v;
    round.position += (old_velocity + v) * (p / 2.0f);
}

}  // namespace voidhaul::sim
