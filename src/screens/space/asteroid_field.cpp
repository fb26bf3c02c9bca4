#include "screens/space/asteroid_field.h"

#include <algorithm>
#include <cmath>

#include "formats/assets/appearance.h"
#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::screens {

namespace {

constexpr std::uint64_t kSpawnEveryNs = 499'999'999;  // spawns once the timer exceeds it
constexpr float kKeepReach = 3000.0f;
constexpr float kKeepElevation = 25.0f;
constexpr float kKeepAzimuth = 100.0f;
constexpr float kCueReach = 600.0f;

int roll(sim::Rng& rng, int range) { return sim::rand15(rng) * range / 32768; }

bool usable(const AsteroidRock& rock) { return rock.active && rock.appearance >= 0; }

std::int32_t frames_of(std::int32_t appearance, std::int32_t frames_0, std::int32_t frames_1) {
    return appearance == 0 ? frames_0 : (appearance == 1 ? frames_1 : 0);
}

}  // namespace

sim::Vector3 asteroid_current_position(const AsteroidRock& rock, std::uint64_t now_ns) {
    const double elapsed = static_cast<double>(static_cast<std::int64_t>(now_ns - rock.spawn_ns)) / 1e9;
    return rock.position + rock.velocity * static_cast<float>(elapsed);
}

float asteroid_fast_length(const sim::Vector3& v) {
    float c[3] = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    std::sort(c, c + 3, [](float a, float b) { return a > b; });
    return 0.25f * c[2] + c[0] + 0.25f * c[1] + 0.125f * c[1] - 0.03125f * c[1];
}

void place_asteroid_rock(AsteroidRock& rock, const sim::Vector3& p, const sim::Matrix3x3& o, const sim::Vector3& v,
                         std::int32_t frame_count, sim::Rng& rng, std::uint64_t now_ns) {
    rock.active = true;
    rock.gone = 0;
    rock.spawn_ns = now_ns;
    const float ship_v[3] = {v.x, v.y, v.z};
    float vel[3];
    for (int axis = 0; axis < 3; ++axis) {
        const bool negative = sim::rand15(rng) >= 16384;
        const float size = static_cast<float>(roll(rng, 101));
        vel[axis] = (negative ? -size : size) - 2.0f * ship_v[axis];
    }
    rock.velocity = {vel[0], vel[1], vel[2]};
    rock.start_frame = frame_count > 0 ? roll(rng, frame_count) : 0;
    const float s = asteroid_fast_length(v) * 0.16796875f;
    const int h = std::max(15, 100 - static_cast<int>(sim::truncate_i32(s)));
    const float elevation = static_cast<float>(roll(rng, 51) - 25) * kDegToRad;
    const float azimuth = static_cast<float>(roll(rng, 2 * h + 1) - h) * kDegToRad;
    const float distance = static_cast<float>(1500 + roll(rng, 1500));
    const sim::Vector3 d =
        o.row(0) * std::sin(azimuth) + (o.row(2) * std::cos(elevation) + o.row(1) * std::sin(elevation)) * std::cos(azimuth);
    rock.position = p + d * distance;
}

bool asteroid_in_keep_region(const sim::Vector3& rock, const sim::Vector3& ship, const sim::Matrix3x3& o) {
    const sim::Vector3 d = rock - ship;
    if (asteroid_fast_length(d) > kKeepReach) return false;
    const float z = sim::dot(d, o.row(2));
    float elevation = std::atan2(sim::dot(d, o.row(1)), z) * kRadToDeg;
    if (elevation > 90.0f) elevation = 180.0f - elevation;
    if (elevation < -90.0f) elevation = -180.0f - elevation;
    const float azimuth = std::atan2(sim::dot(d, o.row(0)), z) * kRadToDeg;
    return std::fabs(elevation) <= kKeepElevation && std::fabs(azimuth) <= kKeepAzimuth;
}

void update_asteroid_field(AsteroidFieldState& field, bool in_field, std::int32_t cap, const sim::GameObject& ship,
                           std::int32_t frames_0, std::int32_t frames_1, sim::Rng& rng, std::uint64_t now_ns) {
    const std::uint64_t elapsed =
        field.last_update_ns != 0 && field.last_update_ns < now_ns ? now_ns - field.last_update_ns : 0;
    field.last_update_ns = now_ns;
    if (in_field) {
        field.field_active = true;
        if (field.spawned < cap) {
            field.spawn_timer_ns += elapsed;
            if (field.spawn_timer_ns > kSpawnEveryNs) {
                for (AsteroidRock& rock : field.rocks) {
                    if (rock.active) continue;
                    rock.appearance = roll_asteroid_appearance_index(rng);
                    place_asteroid_rock(rock, ship.position, ship.orientation, ship.velocity,
                                        frames_of(rock.appearance, frames_0, frames_1), rng, now_ns);
                    ++field.spawned;
                    field.spawn_timer_ns = 0;
                    break;
                }
            }
        }
        for (AsteroidRock& rock : field.rocks) {
            if (!usable(rock)) continue;
            if (rock.gone == 0 &&
                asteroid_in_keep_region(asteroid_current_position(rock, now_ns), ship.position, ship.orientation))
                continue;
            rock.gone = 0;
            place_asteroid_rock(rock, ship.position, ship.orientation, ship.velocity,
                                frames_of(rock.appearance, frames_0, frames_1), rng, now_ns);
        }
        return;
    }
    if (field.field_active) {
        field.spawned = 0;
        field.spawn_timer_ns = 0;
        field.field_active = false;
    }
    for (AsteroidRock& rock : field.rocks) {
        if (!usable(rock)) continue;
        if (rock.gone != 0 ||
            !asteroid_in_keep_region(asteroid_current_position(rock, now_ns), ship.position, ship.orientation)) {
            rock.active = false;
            rock.gone = 0;
        }
    }
}

bool asteroid_proximity_cue_due(AsteroidFieldState& field, const sim::GameObject& ship, std::uint64_t now_ns) {
    bool due = false;
    for (AsteroidRock& rock : field.rocks) {
        const bool near =
            rock.active && sim::length(asteroid_current_position(rock, now_ns) - ship.position) < kCueReach;
        if (!near) {
            rock.cue_latch = false;
        } else if (!rock.cue_latch) {
            rock.cue_latch = true;
            due = true;
        }
    }
    return due;
}

AsteroidCollisionBody asteroid_collision_body(std::span<const std::uint8_t> appearance_file,
                                              const std::vector<skeleton::Entry>& skeletons) {
    const appearance::BodyAppearance body = appearance::parse_attached_body_appearance(appearance_file);
    const skeleton::Entry* entry = skeleton::entry_for_index(skeletons, appearance::parse_skeleton_index(appearance_file));
    if (!entry || body.radius == 0) return {};
    return {static_cast<float>(body.radius), static_cast<float>(std::abs(entry->damage_potential)), entry->category};
}

bool asteroid_collision_enabled(const AsteroidFieldState& field, bool no_asteroid_collision) {
    return field.control && !no_asteroid_collision;
}

float asteroid_apparent_width_px(float width, float distance) { return width * 245.0f / std::max(1.0f, distance); }

std::int32_t roll_asteroid_appearance_index(sim::Rng& rng) { return sim::rand15(rng) / 16384; }

// Calls take(slot, rock, body, object) for each live rock with a collision body, the object
// at its current position; the objects are reserved first so the pointers stay valid.
template <typename Take>
void live_rock_objects(AsteroidFieldState& field, std::uint64_t now_ns, std::vector<sim::GameObject>& objects,
                       Take take) {
    objects.clear();
    objects.reserve(kAsteroidSlots);
    for (std::size_t i = 0; i < kAsteroidSlots; ++i) {
        AsteroidRock& rock = field.rocks[i];
        if (!rock.active || rock.gone != 0 || rock.appearance < 0 || rock.appearance > 1) continue;
        const AsteroidCollisionBody& body = field.bodies[static_cast<std::size_t>(rock.appearance)];
        if (!(body.radius > 0.0f)) continue;
        sim::GameObject& object = objects.emplace_back();
        object.position = asteroid_current_position(rock, now_ns);
        object.velocity = rock.velocity;
        take(i, rock, body, object);
    }
}

void asteroid_shot_targets(AsteroidFieldState& field, std::uint64_t now_ns, std::vector<sim::GameObject>& objects,
                           std::vector<sim::CombatTarget>& targets) {
    live_rock_objects(field, now_ns, objects,
                      [&](std::size_t i, AsteroidRock& rock, const AsteroidCollisionBody& body, sim::GameObject& object) {
                          object.id = static_cast<std::uint32_t>(static_cast<std::int32_t>(i) - 256);
                          sim::CombatTarget target;
                          target.object = &object;
                          target.radius = body.radius;
                          // No destroyed flag: every round reaching the rock this frame shows
                          // its impact, though it bursts once.
                          target.marker = &rock.gone;
                          target.marker_index = static_cast<std::int32_t>(i);
                          targets.push_back(target);
                      });
}

void asteroid_contact_participants(AsteroidFieldState& field, std::uint64_t now_ns,
                                   std::vector<sim::GameObject>& objects, std::vector<AsteroidContactBody>& bodies) {
    live_rock_objects(field, now_ns, objects,
                      [&](std::size_t, AsteroidRock& rock, const AsteroidCollisionBody& body, sim::GameObject& object) {
                          bodies.push_back({&object, body.radius, body.tang, body.dpot, true, &rock.gone});
                      });
}

}  // namespace voidhaul::screens
