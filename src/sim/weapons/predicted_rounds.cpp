#include "sim/weapons/predicted_rounds.h"

#include <cmath>

#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace {

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Projectile* find_predicted_projectile(ProjectilePool& pool, std::uint32_t shot_sequence, std::uint8_t mount,
                                      bool is_ordnance, std::uint8_t pellet) {
    for (Projectile& round : pool) {
        if (!round.active || !round.predicted) continue;
        if (round.shot_sequence != shot_sequence || round.mount != mount || round.pellet != pellet) continue;
        if ((round.ordnance_index >= 0) != is_ordnance) continue;
        return &round;
    }
    return nullptr;
}

std::int32_t expire_predicted_projectiles(ProjectilePool& pool, std::uint64_t now_ns) {
    std::int32_t freed = 0;
    for (Projectile& round : pool) {
        if (!round.active || !round.predicted) continue;
        if (round.prediction_deadline_ns == 0 || round.prediction_deadline_ns > now_ns) continue;
        round.active = false;
        ++freed;
    }
    return freed;
}

bool confirm_predicted_projectile(Projectile& round, std::uint32_t net_id, const Vector3& launch_position,
                                  const Vector3& velocity, float lifetime, std::uint64_t now_ns,
                                  const ConfirmedFlight& flight) {
    if (!finite(launch_position) || !finite(velocity) || !std::isfinite(lifetime) ||
        !std::isfinite(flight.acceleration) || !std::isfinite(flight.max_speed)) {
        return false;
    }
    const float age = round_age(round, now_ns);
    const Vector3 local = projectile_current_position(round, now_ns);
    round.prediction_deadline_ns = 0;
    round.remote = true;
    round.predicted = false;
    round.net_id = net_id;
    round.velocity = velocity;
    round.lifetime = lifetime;
    round.acceleration = flight.acceleration;
    round.max_speed = flight.max_speed;
    round.target_id = flight.target_id;
    const Vector3 server_now = launch_position + velocity * age;
    if (distance(server_now, local) > 200.0f) {
        round.launch_position = launch_position;
        round.position = server_now;
    } else {
        round.position = local;
        round.launch_position = local - velocity * age;
    }
    return true;
}

}  // namespace voidhaul::sim
