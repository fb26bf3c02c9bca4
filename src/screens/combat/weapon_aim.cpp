#include "screens/combat/weapon_aim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "screens/combat/weapon_fire.h"
#include "sim/weapons/gun_reach.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

const guns::GunType* gun_of(const std::vector<guns::GunType>& gun_types, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < gun_types.size() ? &gun_types[static_cast<std::size_t>(index)]
                                                                            : nullptr;
}

bool forward_enabled(const savegame::GunMount& mount, const std::array<bool, 8>& enabled,
                     const sim::PlayerHardpointLayout& layout) {
    return sim::is_forward_gun_mount(mount.hardpoint, layout) && enabled[static_cast<std::size_t>(mount.hardpoint - 1)];
}

// The smaller non-negative root of the intercept, or nothing.
bool intercept_time(float cos, float speed, float reach, float distance, float& t) {
    const float k = speed * speed - reach * reach;
    const float disc = cos * cos * speed * speed - k;
    if (disc < 0.0f || std::fabs(k) <= 0.000001f) return false;
    const float root = std::sqrt(disc);
    t = (cos * speed - root) * distance / k;
    if (t < 0.0f) t = (root + cos * speed) * distance / k;
    return true;
}

IttsLeadPoint lead_mark(const guns::GunType& gun, int g, float h, float u, float cos, float shooter_speed,
                        const sim::Vector3& target, const sim::Vector3& target_velocity) {
    IttsLeadPoint mark;
    mark.gun = g;
    if (gun.beam) {
        mark.valid = h <= gun.beam_range;
        if (mark.valid) mark.point = target;
    } else if (u <= 0.001f) {
        mark.valid = h <= gun.velocity * gun.lifetime_s;
        if (mark.valid) mark.point = target;
    } else {
        float t = 0.0f;
        if (intercept_time(cos, u, gun.velocity + shooter_speed, h, t) && t >= 0.0f && t <= gun.lifetime_s) {
            mark.valid = true;
            mark.point = target + target_velocity * t;
        }
    }
    return mark;
}

// Truncated (or rounded) toward an integer held inside the 32-bit range, so that a huge or
// broken float cannot overflow the integer arithmetic.
std::int64_t clamped_integer(float v, bool round) {
    if (std::isnan(v)) return 0;
    const double r = round ? std::round(static_cast<double>(v)) : std::trunc(static_cast<double>(v));
    return static_cast<std::int64_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

long sprite_scale(int size, int bias, float distance, float focal, long limit) {
    std::int64_t scale = clamped_integer(focal, true) * std::int64_t{size} * 16;
    const std::int64_t d = clamped_integer(distance, false);
    if (d > bias) scale /= d - bias;
    return static_cast<long>(std::clamp<std::int64_t>(scale, 0, limit));
}

}  // namespace

std::array<IttsLeadPoint, 8> compute_itts_lead_points(const sim::GameObject& shooter, float shooter_speed,
                                                      const sim::GameObject& target,
                                                      const sim::Vector3& target_velocity,
                                                      const std::vector<savegame::GunMount>& mounts,
                                                      const std::vector<guns::GunType>& gun_types,
                                                      const std::array<bool, 8>& enabled,
                                                      const sim::PlayerHardpointLayout& layout) {
    std::array<IttsLeadPoint, 8> marks{};
    const sim::Vector3 d = shooter.position - target.position;
    const float h = sim::length(d);
    if (h < 0.001f) return marks;
    const float u = sim::length(target_velocity);
    const float cos = u > 0.001f ? sim::dot(d, target_velocity) / (h * u) : 0.0f;
    std::vector<int> seen;
    std::size_t i = 0;
    for (int slot = 1; slot <= 8 && i < marks.size(); ++slot) {
        for (const auto& mount : mounts) {
            if (mount.hardpoint != slot || !sim::is_forward_gun_mount(mount.hardpoint, layout)) continue;
            const int g = gun_catalog_index(mount.type);
            if (std::find(seen.begin(), seen.end(), g) != seen.end()) continue;
            seen.push_back(g);
            const guns::GunType* gun = gun_of(gun_types, g);
            if (!gun) continue;
            const bool carried_enabled = std::any_of(mounts.begin(), mounts.end(), [&](const savegame::GunMount& m) {
                return gun_catalog_index(m.type) == g && forward_enabled(m, enabled, layout);
            });
            if (!carried_enabled) {
                ++i;  // the type's place stays unused
                if (i >= marks.size()) break;
                continue;
            }
            marks[i++] = lead_mark(*gun, g, h, u, cos, shooter_speed, target.position, target_velocity);
            break;
        }
    }
    return marks;
}

bool turret_lead_aim_point(const sim::Vector3& turret_position, const sim::Vector3& shooter_velocity,
                           const sim::Vector3& target_position, const sim::Vector3& target_velocity,
                           const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                           int turret, const sim::PlayerHardpointLayout& layout, sim::Vector3& aim) {
    const guns::GunType* gun = nullptr;
    int lowest = 0;
    for (const auto& mount : mounts) {
        if (sim::gun_mount_turret(mount.hardpoint, layout) != turret) continue;
        const guns::GunType* candidate = gun_of(gun_types, gun_catalog_index(mount.type));
        if (candidate && (!gun || mount.hardpoint < lowest)) {
            gun = candidate;
            lowest = mount.hardpoint;
        }
    }
    if (!gun) return false;
    const float s = gun->velocity;
    if (s <= 0.0f) return false;
    const sim::Vector3 d = turret_position - target_position;
    const float u = sim::length(d);
    if (u < 0.001f) return false;
    const sim::Vector3 a = target_velocity - shooter_velocity;
    const float c = sim::length(a);
    if (c <= 0.001f) {
        aim = target_position;
        return u <= gun->lifetime_s * s;
    }
    const float cos = sim::dot(a, d) / (u * c);
    float t = 0.0f;
    if (!intercept_time(cos, c, s, u, t)) return false;
    if (!(t >= 0.0f) || t > gun->lifetime_s) return false;
    aim = target_position + a * t;
    return true;
}

float forward_gun_max_range(const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                            const std::array<bool, 8>& enabled, const sim::PlayerHardpointLayout& layout) {
    float reach = 0.0f;
    for (const auto& mount : mounts) {
        if (!forward_enabled(mount, enabled, layout)) continue;
        if (const guns::GunType* gun = gun_of(gun_types, gun_catalog_index(mount.type)))
            reach = std::max(reach, gun->velocity * gun->lifetime_s);
    }
    return reach;
}

float turret_gun_max_range(const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                           int turret, const sim::PlayerHardpointLayout& layout) {
    sim::WeaponCatalogs catalogs;
    catalogs.guns = &gun_types;
    catalogs.expansion = vowfire_game_mode();
    return sim::turret_gun_max_range(mounts, catalogs, turret, layout);
}

long world_sprite_scale_fixed(int size, int bias, float distance, float focal) {
    return sprite_scale(size, bias, distance, focal, 1536);
}

long explosion_sprite_scale_fixed(int size, int bias, float distance, float focal) {
    return sprite_scale(size, bias, distance, focal, 1024);
}

float world_sprite_scaled_width_px(float scale, int width) {
    if (!(scale > 0.0f) || width <= 0) return 0.0f;
    return static_cast<float>(width) * scale / 256.0f;
}

}  // namespace voidhaul::screens
