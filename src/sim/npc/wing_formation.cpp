#include "sim/npc/wing_formation.h"

#include <algorithm>
#include <cmath>

#include "sim/npc/maneuver_detail.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kGap = 150.0f;
constexpr float kMaxSlotDrift = 600.0f;
constexpr float kLeaveDistance = 20000.0f;

bool formation_mate(const NpcShip& other, const NpcShip& ship) {
    return other.alive && !other.destroyed && other.player_owned && other.follows_owner && other.stance == 1 &&
           other.assigned_target == 0 && !other.leaving && other.owner_player == ship.owner_player;
}

}  // namespace

Vector3 wing_formation_slot_offset(std::uint64_t slot, float owner_radius, float wing_radius) {
    const float r = wing_radius;
    const float spacing = std::max({(r + 75.0f) / 0.6f, 2.0f * r + 150.0f, std::max(500.0f, owner_radius + r + 150.0f)});
    const float rank = static_cast<float>(slot / 2 + 1);
    const float x = 0.6f * rank * spacing;
    return {slot % 2 == 1 ? x : -x, 0.0f, -0.8f * rank * spacing};
}

Vector3 wing_formation_slot_point(const GameObject& owner, const Vector3& offset) {
    return owner.position + owner.orientation.row(0) * offset.x + owner.orientation.row(1) * offset.y +
           owner.orientation.row(2) * offset.z;
}

WingFormationCommand wing_formation_command(const NpcShip& ship, const Vector3& slot_point, const Vector3& slot_velocity,
                                            const GameObject& owner, const std::vector<WingFormationNeighbour>& neighbours,
                                            float speed_limit, float dt) {
    WingFormationCommand out;
    const float c = ship.flight.accel > 0.0f ? ship.flight.accel : speed_limit;
    const float brake = ship.flight.decel > 0.0f && ship.flight.decel < c ? ship.flight.decel : c;
    const Vector3 p = ship.position;
    Vector3 w = slot_velocity;
    const float e = distance(slot_point, p);
    if (e > 0.001f) w = slot_velocity + (slot_point - p) * (std::min(std::sqrt(brake * e), 0.4f * e) / e);
    for (const WingFormationNeighbour& n : neighbours) {
        const float d = distance(p, n.position);
        if (d <= 0.001f) continue;
        const Vector3 away = (p - n.position) * (1.0f / d);
        const float gap = d - ship.radius - n.radius;
        const float allowed = gap > kGap ? std::sqrt((gap - kGap) * brake) : -2.0f * (kGap - gap);
        const float approach = -dot(w - n.velocity, away);
        if (allowed < approach) w += away * (approach - allowed);
    }
    const float most = std::max(ship.flight.afterburner_speed, speed_limit);
    float speed = length(w);
    if (speed > most) {
        w = w * (most / speed);
        speed = most;
    }
    const Vector3 u = speed > 25.0f ? w * (1.0f / length(w)) : owner.orientation.row(2);
    const float x = dot(u, ship.orientation.row(0));
    const float y = dot(u, ship.orientation.row(1));
    const float f = dot(u, ship.orientation.row(2));
    const float z = std::sqrt(x * x + y * y + f * f);
    if (z >= 1e-4f) {
        float elevation = std::asin(std::clamp(y / z, -1.0f, 1.0f)) * kRadToDeg;
        if (f < 0.0f) elevation = -elevation;
        const float heading = std::atan2(x, f) * kRadToDeg;
        out.pitch = maneuver_detail::command_for(elevation, ship.flight.pitch_rate * kRadToDeg * dt);
        out.yaw = maneuver_detail::command_for(heading, ship.flight.yaw_rate * kRadToDeg * dt);
    }
    const Vector3 owner_up = owner.orientation.row(1);
    const float bank = std::atan2(dot(owner_up, ship.orientation.row(0)), dot(owner_up, ship.orientation.row(1))) * kRadToDeg;
    out.roll = maneuver_detail::command_for(bank, ship.flight.roll_rate * kRadToDeg * dt);
    if (f < 0.7f) speed = f > 0.0f ? speed * (f / 0.7f) : 0.0f;
    out.afterburner = ship.flight.afterburner_speed > speed_limit && speed > speed_limit + 25.0f &&
                              speed > length(ship.velocity)
                          ? 1
                          : 0;
    out.speed = std::min(speed_limit, speed);
    return out;
}

Vector3 wing_leave_point(const GameObject& ship, const GameObject& leaving) {
    const Vector3 v = ship.position - leaving.position;
    const float l = length(v);
    if (l > 1.0f) return leaving.position + v * (kLeaveDistance / l);
    return leaving.position + ship.orientation.row(2) * kLeaveDistance;
}

void fly_wing_formation(const World& world, NpcShip& ship, const GameObject& owner, float owner_radius,
                        float speed_limit, float dt) {
    std::vector<WingFormationNeighbour> neighbours{{owner.position, owner.velocity, owner_radius}};
    std::uint64_t slot = 0;
    float wing_radius = ship.radius;
    for (const std::unique_ptr<GameObject>& object : world.objects) {
        const NpcShip* other = as_npc(object.get());
        if (!other || other == &ship || !formation_mate(*other, ship)) continue;
        neighbours.push_back({other->position, other->velocity, other->radius});
        if (other->id < ship.id) ++slot;
        wing_radius = std::max(wing_radius, other->radius);
    }
    const Vector3 point = wing_formation_slot_point(owner, wing_formation_slot_offset(slot, owner_radius, wing_radius));
    Vector3 slot_velocity = owner.velocity;
    if (static_cast<std::int64_t>(slot) == ship.formation_slot_index && dt > 0.0f) {
        Vector3 drift = (point - ship.formation_slot_point) * (1.0f / dt) - owner.velocity;
        const float l = length(drift);
        if (l > kMaxSlotDrift) drift = drift * (kMaxSlotDrift / l);
        slot_velocity = owner.velocity + drift;
    }
    ship.formation_slot_point = point;
    ship.formation_slot_index = static_cast<std::int32_t>(slot);
    const WingFormationCommand cmd =
        wing_formation_command(ship, point, slot_velocity, owner, neighbours, speed_limit, dt);
    AiPilotState& ai = ship.ai;
    ai.pitch_cmd = cmd.pitch;
    ai.yaw_cmd = cmd.yaw;
    ai.roll_cmd = cmd.roll;
    ai.commanded_speed = cmd.speed;
    ai.afterburner_request = cmd.afterburner;
    ai.lead_target = 0;
    ai.reselect = 1;
}

}  // namespace voidhaul::sim
