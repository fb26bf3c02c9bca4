#include "sim/weapons/submunition_release.h"

#include <algorithm>
#include <cmath>

#include "sim/log.h"
#include "sim/weapons/pellet_pattern.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace {

constexpr std::int32_t kReservedSlots = 64;
constexpr std::uint64_t kSubmunitionSalt = 0x5355424d554e4954ull;  // "SUBMUNIT"

Matrix3x3 release_frame(const PendingRelease& r) {
    Vector3 forward = normalized(r.parent_velocity);
    if (length(r.parent_velocity) <= 1e-6f) {
        forward = normalized(r.parent_heading);
        if (length(r.parent_heading) <= 1e-6f) forward = {0.0f, 0.0f, 1.0f};
    }
    Vector3 up = length(r.parent_launcher_up) <= 1e-6f ? Vector3{0.0f, 1.0f, 0.0f} : r.parent_launcher_up;
    if (std::fabs(dot(up, forward)) > 0.999f) up = {1.0f, 0.0f, 0.0f};
    const Vector3 right = normalized(cross(up, forward));
    const Vector3 up2 = normalized(cross(forward, right));
    return frame_of_rows(right, up2, forward);
}

}  // namespace

std::uint64_t submunition_seed(std::uint64_t parent_seed) {
    return splitmix_mix((parent_seed ^ kSubmunitionSalt) + kGoldenGamma);
}

void carry_out_releases(ProjectilePool& pool, const WeaponCatalogs& catalogs, const CombatResolveContext& context,
                        const std::vector<PendingRelease>& releases) {
    std::int32_t free = free_slot_count(pool);
    std::int32_t unspawned = 0;
    for (const PendingRelease& r : releases) {
        const guns::Submunitions& s = *r.block;
        const std::int32_t child_gun = s.gun >= 0 ? s.gun : r.parent_gun;
        const guns::GunType* gun = gun_at(catalogs, child_gun);
        if (!gun || gun->beam) continue;
        const Matrix3x3 frame = release_frame(r);
        const float speed = s.speed > 0.0f ? s.speed : gun->velocity;
        const float lifetime = (s.lifetime_s > 0.0f ? s.lifetime_s : gun->lifetime_s) + r.time;
        const Vector3 inherited = r.parent_velocity * s.inherit_velocity;
        const std::int32_t n = std::clamp(s.count, 1, 16);
        const std::uint64_t seed = submunition_seed(r.parent_seed);
        const std::int32_t art_index =
            catalogs.art && static_cast<std::size_t>(child_gun) < catalogs.art->gun_art.size()
                ? catalogs.art->gun_art[static_cast<std::size_t>(child_gun)]
                : -1;
        for (std::int32_t i = 0; i < n; ++i) {
            if (free <= kReservedSlots) {
                ++unspawned;
                continue;
            }
            Projectile* child = acquire_projectile(pool);
            if (!child) {
                ++unspawned;
                continue;
            }
            --free;
            Vector3 local{0.0f, 0.0f, 1.0f};
            float child_speed = speed;
            switch (s.pattern) {
                case guns::kSubmunitionFan:
                    if (n >= 2) {
                        const float a = (2.0f * static_cast<float>(i) / static_cast<float>(n - 1) - 1.0f) *
                                        (s.spread_deg * 0.017453292f);
                        local = {std::sin(a), 0.0f, std::cos(a)};
                    }
                    break;
                case guns::kSubmunitionLine:
                    child_speed = speed * static_cast<float>(i + 1) / static_cast<float>(n);
                    break;
                default: {
                    guns::GunShot shot;
                    shot.pellets = n;
                    shot.spread_deg = s.spread_deg;
                    shot.pattern = s.pattern == guns::kSubmunitionCone ? guns::kShotPatternRandomCone
                                                                       : guns::kShotPatternRing;
                    local = pellet_direction(shot, seed + static_cast<std::uint64_t>(i), i);
                    break;
                }
            }
            const Vector3 direction = to_world(frame, local);
            const Vector3 origin = r.point - (direction * child_speed + inherited) * r.time;
            spawn_projectile_in_frame(*child, origin, frame, {}, child_speed, inherited, lifetime, art_index,
                                      catalogs.art, false, context.now_ns, &local);
            child->gun_index = child_gun;
            child->submunition_source = r.parent_gun >= 0 ? r.parent_gun : -2 - r.parent_ordnance;
            child->source_a = static_cast<std::int32_t>(r.struck_id);
            child->source_b = static_cast<std::int32_t>(r.parent_round_id);
            child->owner_id = r.shooter_id;
            child->player_round = r.shooter_is_player != 0;
            child->shot_sequence = r.shot_sequence;
            child->mount = r.mount;
            child->pellet = static_cast<std::uint8_t>(i);
            if (context.next_round_id) child->net_id = context.next_round_id();
            if (context.spawned_slots) context.spawned_slots->push_back(slot_of(pool, *child));
        }
    }
    if (unspawned > 0 && log_level() > 0) {
        log_message(LogSeverity::kTrace, "submunitions", "%d submunitions not spawned: the round pool keeps %d slots free",
                    unspawned, kReservedSlots);
    }
}

}  // namespace voidhaul::sim
