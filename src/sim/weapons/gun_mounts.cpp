#include "sim/weapons/gun_mounts.h"

#include <cmath>

#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace gun_rules {

const std::vector<skeleton::Hardpoint>& no_hardpoints() {
    static const std::vector<skeleton::Hardpoint> empty;
    return empty;
}

std::int32_t layout_gun_role(const PlayerHardpointLayout& layout, std::int32_t hardpoint) {
    if (hardpoint < 0 || hardpoint > 31) return -2;
    return static_cast<std::int8_t>(layout.gun_turret[static_cast<std::size_t>(hardpoint)]);
}

std::int32_t layout_gun_slot(const PlayerHardpointLayout& layout, std::int32_t hardpoint) {
    if (hardpoint < 0 || hardpoint > 31) return -3;
    return static_cast<std::int8_t>(layout.gun_bay[static_cast<std::size_t>(hardpoint)]);
}

std::int32_t hardpoint_turret_index(const std::vector<skeleton::Hardpoint>& hardpoints, std::int32_t h) {
    if (const skeleton::Hardpoint* hp = skeleton::find_hardpoint(hardpoints, h)) return hp->turret - 1;
    return h <= 4 ? -1 : (h - 5) / 3;
}

namespace {

std::int32_t turret_of(const GunFireRequest& request, const std::vector<skeleton::Hardpoint>& hardpoints,
                       std::int32_t h) {
    if (request.layout && h <= 31) {
        const std::int32_t role = layout_gun_role(*request.layout, h);
        if (role != -2) return role;
    }
    if (!request.layout) return hardpoint_turret_index(hardpoints, h);
    return h <= 4 ? -1 : (h - 5) / 3;
}

// The slot the layout gives, when it lists the hardpoint with a usable slot; else -3.
std::int32_t listed_slot(const GunFireRequest& request, std::int32_t h) {
    if (!request.layout || h > 31) return -3;
    if (layout_gun_role(*request.layout, h) == -2) return -3;
    return layout_gun_slot(*request.layout, h);
}

}  // namespace

bool in_group(const GunFireRequest& request, const std::vector<skeleton::Hardpoint>& hardpoints,
              std::int32_t h) {
    switch (request.group) {
        case GunFireGroup::kForward:
            if (request.layout) {
                if (h > 31) return false;
                const std::int32_t role = layout_gun_role(*request.layout, h);
                return role == -1 || (role == -2 && h >= 1 && h <= 4);
            }
            if (const skeleton::Hardpoint* hp = skeleton::find_hardpoint(hardpoints, h)) return hp->turret == 0;
            return h >= 1 && h <= 4;
        case GunFireGroup::kTurret:
            return turret_of(request, hardpoints, h) == request.turret;
        case GunFireGroup::kAimed:
            return true;
    }
    return false;
}

bool toggle_allows(const GunFireRequest& request, std::int32_t h) {
    if (request.group == GunFireGroup::kForward && request.forward_enabled) {
        bool has_toggle = false;
        if (request.layout) {
            if (h <= 31) {
                const std::int32_t role = layout_gun_role(*request.layout, h);
                has_toggle = (role == -2 && h >= 1 && h <= 4) || (role == -1 && h >= 1 && h <= 8);
            }
        } else {
            has_toggle = h >= 1 && h <= 4;
        }
        return !has_toggle || request.forward_enabled[h - 1];
    }
    if (request.group == GunFireGroup::kTurret && request.turret_guns_enabled) {
        std::int32_t slot = listed_slot(request, h);
        if (slot == -3 && h >= 5) slot = (h - 5) % 3;
        if (slot == 1) return false;
        if (slot == 0) return request.turret_guns_enabled[0];
        return request.turret_guns_enabled[1];
    }
    return true;
}

bool wear_roll_fails(const GunFireRequest& request, std::size_t mount_index, const savegame::GunMount& mount,
                     const guns::GunType& gun, Rng& rng) {
    if (request.wear && mount_index < request.wear->size()) {
        const MountWear& w = (*request.wear)[mount_index];
        const std::int64_t worn = truncate_i32(w.wear);
        if (w.limit <= 0 || worn == 0 || !(w.wear > 0.0f)) return false;
        const std::int64_t r = rand15(rng);
        return std::int64_t{w.limit} * r / 32768 >= std::int64_t{w.limit} - worn;
    }
    const std::int64_t limit = gun.wear_limit;
    const std::int64_t percent = mount.wear_pct;
    if (limit <= 0 || percent == 0) return false;
    const std::int64_t r = rand15(rng);
    return limit * r / 32768 >= limit - limit * percent / 100;
}

float jam_delay(const GunFireRequest& request, const guns::GunType& gun) {
    const float s = request.from_player && request.refire_scale > 0.0f ? request.refire_scale : 1.0f;
    const float refire = gun.refire_s / s;
    if (!(refire > 0.0f)) return 0.0f;
    const std::int32_t q = truncate_i32(std::floor(256.0f * gun.refire_s / s + 0.001f));
    if (request.from_player) return static_cast<float>(q / 3) / 256.0f;
    return static_cast<float>(q / 256 / 3);
}

bool ai_pass_holds_fire(const GunFireRequest& request, const guns::GunType& gun) {
    if (request.rounds_pass) {
        if (!gun.ai.present) return true;
        return gun.ai.targets != guns::kAiTargetsRounds && gun.ai.targets != guns::kAiTargetsFightersAndRounds;
    }
    if (!request.ai_rank || !gun.ai.present) return false;
    if (gun.ai.volley) return true;
    if (gun.charge_gun && gun.ai.release_always) return true;
    switch (gun.ai.targets) {
        case guns::kAiTargetsAny: return false;
        case guns::kAiTargetsCapital: return !request.target_is_capital;
        case guns::kAiTargetsStrike: return !request.target_is_capital && !request.target_is_strike;
        case guns::kAiTargetsRounds: return true;
        case guns::kAiTargetsFightersAndRounds: return request.target_is_capital;
        default: return false;
    }
}

}  // namespace gun_rules

Vector3 muzzle_offset_for_hardpoint(std::int32_t h, const std::vector<skeleton::Hardpoint>& hardpoints) {
    if (const skeleton::Hardpoint* hp = skeleton::find_hardpoint(hardpoints, h)) {
        // Stored (x, forward, up): the second coordinate is the nose axis.
        return {static_cast<float>(hp->x), static_cast<float>(hp->z), static_cast<float>(hp->y)};
    }
    static constexpr float kSideBySide[4] = {-24.0f, -12.0f, 12.0f, 24.0f};
    const float x = h >= 1 && h <= 4 ? kSideBySide[h - 1] : 0.0f;
    return {x, 0.0f, 24.0f};
}

Vector3 gun_muzzle_local(std::int32_t h, GunFireGroup group, const std::vector<skeleton::Hardpoint>& hardpoints,
                         const Vector3& turret_offset, const Matrix3x3& turret_frame,
                         const PlayerHardpointLayout* layout) {
    if (group != GunFireGroup::kTurret) return muzzle_offset_for_hardpoint(h, hardpoints);
    std::int32_t slot = -3;
    if (layout && h <= 31 && gun_rules::layout_gun_role(*layout, h) != -2) slot = gun_rules::layout_gun_slot(*layout, h);
    float lateral = 0.0f;
    if (slot != -3) {
        lateral = static_cast<float>((slot - 1) * 12);
    } else {
        lateral = h <= 4 ? -24.0f : static_cast<float>(((h - 5) % 3 - 1) * 12);
    }
    const skeleton::Hardpoint* hp = skeleton::find_hardpoint(hardpoints, h);
    if (!hp) return {lateral, 0.0f, 24.0f};
    const Vector3 d =
        Vector3{static_cast<float>(hp->x), static_cast<float>(hp->z), static_cast<float>(hp->y)} - turret_offset;
    return to_local(turret_frame, d);
}

void tick_gun_cooldowns(float* timers, std::size_t count, float dt) {
    if (!timers) return;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = timers[i] - dt;
        timers[i] = t > 0.0f ? t : 0.0f;
    }
}

bool mount_works(const MountWear& wear, Rng& rng) {
    if (wear.limit <= 0 || !(wear.wear > 0.0f)) return true;
    const std::int64_t r = rand15(rng);
    const std::int64_t worn = truncate_i32(wear.wear);
    return !(std::int64_t{wear.limit} * r / 32768 >= std::int64_t{wear.limit} - worn);
}

}  // namespace voidhaul::sim
