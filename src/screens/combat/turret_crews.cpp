#include "screens/combat/turret_crews.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "screens/combat/target_selection.h"
#include "screens/combat/weapon_aim.h"
#include "sim/weapons/turret_aiming.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr float kTrackTolerance = 2.0f;

struct CrewTarget {
    sim::Vector3 position;
    sim::Vector3 velocity;
};

bool present(const sim::Turret& seat) { return seat.kind != 0; }

// The locked current target, when the crews may engage it.
const sim::NpcShip* current_hostile_target(const FlightState& state, const sim::World& world) {
    const sim::NpcShip* ship = live_npc_target(world, state.target_id);
    return ship && crew_hostile(*ship) ? ship : nullptr;
}

std::optional<CrewTarget> threatening_rock(const sim::Turret& seat, const sim::GameObject& ship, float ship_radius,
                                           float range, const std::vector<TurretRock>& rocks) {
    std::optional<CrewTarget> best;
    float best_distance = std::numeric_limits<float>::max();
    for (const TurretRock& rock : rocks) {
        const float d = sim::distance(rock.position, ship.position);
        if (d > range || d >= best_distance) continue;
        if (!rock_on_collision_course(rock, ship, ship_radius)) continue;
        if (!sim::turret_can_bear(seat, ship, rock.position, kRockBearTolerance)) continue;
        best = CrewTarget{rock.position, rock.velocity};
        best_distance = d;
    }
    return best;
}

std::optional<CrewTarget> rock_to_mine(const sim::Turret& seat, const sim::GameObject& ship, float range,
                                       const std::vector<TurretRock>& rocks,
                                       const std::vector<TurretObstacle>& obstacles) {
    const sim::Vector3 from = sim::turret_world_position(seat, ship);
    std::optional<CrewTarget> best;
    float best_distance = std::numeric_limits<float>::max();
    for (const TurretRock& rock : rocks) {
        const float d = sim::distance(rock.position, from);
        if (d > range || d >= best_distance) continue;
        if (!sim::turret_can_bear(seat, ship, rock.position, kRockBearTolerance)) continue;
        if (!line_of_fire_clear(from, rock.position, obstacles)) continue;
        best = CrewTarget{rock.position, rock.velocity};
        best_distance = d;
    }
    return best;
}

}  // namespace

bool crew_hostile(const sim::NpcShip& ship) { return ship.alive && !ship.destroyed && ship.relation.tier < 2; }

const sim::NpcShip* nearest_hostile_ship(const sim::World& world) {
    if (!world.player) return nullptr;
    const sim::NpcShip* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (const auto& object : world.objects) {
        if (!object || object.get() == world.player) continue;
        const sim::NpcShip* ship = sim::as_npc(object.get());
        if (!ship || !crew_hostile(*ship)) continue;
        const float d = sim::distance(ship->position, world.player->position);
        if (d < best_distance) {
            best = ship;
            best_distance = d;
        }
    }
    return best;
}

std::vector<TurretRock> turret_rocks(const AsteroidFieldState& field, std::uint64_t now_ns) {
    std::vector<TurretRock> rocks;
    for (const AsteroidRock& rock : field.rocks) {
        if (!rock.active || rock.gone || rock.appearance < 0 || rock.appearance > 1) continue;
        const float size = field.bodies[static_cast<std::size_t>(rock.appearance)].radius;
        if (size <= 0.0f) continue;
        rocks.push_back({asteroid_current_position(rock, now_ns), rock.velocity, size});
    }
    return rocks;
}

std::vector<TurretObstacle> turret_obstacles(const sim::World& world) {
    std::vector<TurretObstacle> obstacles;
    for (const auto& object : world.objects) {
        if (!object || !object->alive || object->kind != sim::ObjectKind::kEjectedPilot) continue;
        const auto& pod = static_cast<const sim::EjectedPilot&>(*object);
        if (pod.radius > 0.0f) obstacles.push_back({pod.position, pod.radius});
    }
    return obstacles;
}

bool rock_on_collision_course(const TurretRock& rock, const sim::GameObject& ship, float ship_radius) {
    const sim::Vector3 d = rock.position - ship.position;
    const sim::Vector3 v = rock.velocity - ship.velocity;
    const float vv = sim::length_squared(v);
    if (vv <= 0.000001f) return false;
    const float t = -sim::dot(d, v) / vv;
    if (t < 0.0f || t > kRockThreatHorizon) return false;
    const float limit = rock.size + ship_radius + kRockThreatMargin;
    return sim::length_squared(d + v * t) <= limit * limit;
}

bool line_of_fire_clear(const sim::Vector3& from, const sim::Vector3& to, const std::vector<TurretObstacle>& obstacles) {
    const sim::Vector3 line = to - from;
    const float length_sq = sim::length_squared(line);
    if (length_sq <= 0.0f) return true;
    for (const TurretObstacle& o : obstacles) {
        const float along = sim::dot(o.position - from, line) / length_sq;
        if (along <= 0.0f || along >= 1.0f) continue;
        const float reach = o.radius + kObstacleClearance;
        if (sim::length_squared(o.position - (from + line * along)) <= reach * reach) return false;
    }
    return true;
}

std::array<bool, 8> update_turret_crews(FlightState& state, const sim::World& world, const TurretCrewFrame& frame) {
    std::array<bool, 8> fire{};
    const sim::GameObject* ship = world.player;
    if (!ship) return fire;
    const TurretCrewRules& rules = frame.rules;
    const bool crews = rules.crews;
    const sim::NpcShip* nearest = crews ? nearest_hostile_ship(world) : nullptr;
    const sim::NpcShip* current = crews ? current_hostile_target(state, world) : nullptr;
    const bool can_range = crews && frame.guns && frame.gun_types;

    for (int s = 0; s < 8; ++s) {
        sim::Turret& seat = state.turrets[static_cast<std::size_t>(s)];
        if (!present(seat)) continue;
        const bool manned = s == frame.manned_seat;
        const float yaw = manned ? std::clamp(frame.control_yaw, -1.0f, 1.0f) : 0.0f;
        const float pitch = manned ? std::clamp(-frame.control_pitch, -1.0f, 1.0f) : 0.0f;
        const bool manual = yaw != 0.0f || pitch != 0.0f;
        const float range =
            can_range ? turret_gun_max_range(*frame.guns, *frame.gun_types, s, state.hardpoint_layout) : 0.0f;

        std::optional<CrewTarget> target;
        if (crews) {
            if (rules.hold_fire) {
                // Only what the pilot has locked, and never the player's own ships.
                if (state.target_locked && current && current != ship && !current->player_owned) {
                    target = CrewTarget{current->position, current->velocity};
                }
            } else {
                if (manned && current && range > 0.0f && sim::distance(current->position, ship->position) <= range &&
                    sim::turret_can_bear(seat, *ship, current->position, 0.0f)) {
                    target = CrewTarget{current->position, current->velocity};
                } else if (nearest) {
                    target = CrewTarget{nearest->position, nearest->velocity};
                }
            }
            if (!target && range > 0.0f) {
                if (rules.shoot_rocks) target = threatening_rock(seat, *ship, state.ship_radius, range, frame.rocks);
                if (!target && rules.mine) target = rock_to_mine(seat, *ship, range, frame.rocks, frame.obstacles);
            }
        }

        if (target && !manual) {
            const sim::Vector3 from = sim::turret_world_position(seat, *ship);
            sim::Vector3 aim = target->position;
            if (frame.guns && frame.gun_types) {
                sim::Vector3 lead;
                if (turret_lead_aim_point(from, ship->velocity, target->position, target->velocity, *frame.guns,
                                          *frame.gun_types, s, state.hardpoint_layout, lead)) {
                    aim = lead;
                }
            }
            const bool on_target = sim::turret_track_point(seat, *ship, aim, frame.dt, kTrackTolerance);
            fire[static_cast<std::size_t>(s)] =
                on_target && range > 0.0f && range >= sim::distance(from, target->position);
        } else {
            sim::turret_apply_axis_input(seat, yaw, pitch, frame.dt, ship->orientation);
        }
    }
    return fire;
}

}  // namespace voidhaul::screens
