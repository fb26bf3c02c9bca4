#include "sim/npc/turrets.h"

#include <algorithm>
#include <cmath>

#include "sim/weapons/gun_mounts.h"
#include "sim/npc/guns.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kFixedAimCosine = 0.8984375f;
constexpr float kTrackCone = 2.0f;

const std::vector<skeleton::Hardpoint>& no_hardpoints() { return gun_rules::no_hardpoints(); }
const std::vector<SubVolume>& no_volumes() {
    static const std::vector<SubVolume> empty;
    return empty;
}

// A frame turned from `base` by yaw a about its up axis, then pitched by b.
Matrix3x3 turned_frame(const Matrix3x3& base, float yaw_deg, float pitch_deg) {
    const Vector3 r0 = base.row(0);
    const Vector3 r1 = base.row(1);
    const Vector3 r2 = base.row(2);
    const float a = yaw_deg * kDegToRad;
    const float b = pitch_deg * kDegToRad;
    const Vector3 fwd1 = r0 * std::sin(a) + r2 * std::cos(a);
    const Vector3 right1 = r0 * std::cos(a) - r2 * std::sin(a);
    const Vector3 fwd = normalized(fwd1 * std::cos(b) + r1 * std::sin(b));
    const Vector3 up = normalized(cross(fwd, right1));
    return frame_of_rows(normalized(cross(up, fwd)), up, fwd);
}

Turret turret_geometry(const NpcTurretFit& fit, std::size_t t, std::uint8_t kind) {
    Turret turret;
    turret.kind = kind;
    turret.kind_rest = true;
    turret.yaw_free = true;
    if (fit.turret_mounts && t < fit.turret_mounts->size()) {
        apply_turret_mount(turret, (*fit.turret_mounts)[t]);
    } else {
        turret.offset = npc_turret_mount_offset(fit.gun_hardpoints ? *fit.gun_hardpoints : no_hardpoints(),
                                                fit.volumes ? *fit.volumes : no_volumes(), static_cast<std::int32_t>(t), kind);
        turret.traverse_dps = 60.0f;
        turret.pitch_min = -60.0f;
        turret.pitch_max = 60.0f;
    }
    if (fit.turret_overrides) {
        const TurretOverride& o = (*fit.turret_overrides)[t];
        if (o.set_offset) turret.offset = o.offset;
        if (o.set_traverse) turret.traverse_dps = o.traverse_dps;
        if (o.set_yaw) {
            turret.yaw_free = o.yaw_free;
            turret.yaw_min = o.yaw_min;
            turret.yaw_max = o.yaw_max;
        }
        if (o.set_pitch) {
            turret.pitch_min = o.pitch_min;
            turret.pitch_max = o.pitch_max;
        }
        if (o.set_rest) {
            turret.custom_rest = true;
            turret.rest_yaw = o.rest_yaw;
            turret.rest_pitch = o.rest_pitch;
        }
    }
    return turret;
}

// The gun of the turret's mount with the lowest hardpoint id that passes `wanted`.
std::int32_t turret_gun(const NpcTurretFit& fit, const WeaponCatalogs& catalogs, std::int32_t t,
                        const std::function<bool(const guns::GunType&)>& wanted, std::int32_t* catalog_index) {
    const std::vector<skeleton::Hardpoint>& hardpoints = fit.gun_hardpoints ? *fit.gun_hardpoints : no_hardpoints();
    std::int32_t best = -1;
    for (std::size_t i = 0; i < fit.guns->size(); ++i) {
        const savegame::GunMount& m = (*fit.guns)[i];
        if (gun_rules::hardpoint_turret_index(hardpoints, m.hardpoint) != t) continue;
        const std::int32_t index = gun_catalog_index(catalogs, m.type);
        const guns::GunType* gun = index < 0 ? nullptr : gun_at(catalogs, index);
        if (!gun || !wanted(*gun)) continue;
        if (best < 0 || m.hardpoint < (*fit.guns)[static_cast<std::size_t>(best)].hardpoint) {
            best = static_cast<std::int32_t>(i);
            if (catalog_index) *catalog_index = index;
        }
    }
    return best;
}

Vector3 round_position(const Projectile& round, std::uint64_t now_ns) {
    if (round.acceleration > 0.0f || round.kind == kRoundDecoy || round.kind == kRoundMine) return round.position;
    return round.launch_position + round.velocity * round_age(round, now_ns);
}

bool targets_allow(const guns::GunType& gun, const GameObject* target, const GameObject* strike) {
    const bool capital = is_capital_target(target);
    switch (gun.ai.targets) {
        case guns::kAiTargetsRounds: return false;
        case guns::kAiTargetsCapital: return capital;
        case guns::kAiTargetsStrike: return capital || (strike && target == strike);
        case guns::kAiTargetsFightersAndRounds: return !capital;
        default: return true;
    }
}

// The horizontal part of a ship row, renormalised; the row itself when nearly vertical.
Vector3 level_row(const Vector3& row) {
    const Vector3 flat{row.x, 0.0f, row.z};
    const float l = length(flat);
    return l > 0.001f ? flat * (1.0f / l) : row;
}

struct TurretStep {
    ProjectilePool& pool;
    const WeaponCatalogs& catalogs;
    NpcShip& ship;
    const NpcTurretFit& fit;
    const NpcTurretFireRequest& request;
    Rng& rng;
    NpcTurretFireResult& result;

    std::int32_t nearest_round(float reach) const {
        std::int32_t best = -1;
        float best_d = 0.0f;
        if (ship.id == 0) return -1;
        for (std::size_t s = 0; s < pool.size(); ++s) {
            const Projectile& r = pool[s];
            if (!r.active || r.remote || r.predicted || r.hit_points == 0 || r.owner_id == ship.id) continue;
            if (r.lock_target_id != ship.id && r.target_id != ship.id) continue;
            const float d = distance(round_position(r, request.time_ns), ship.position);
            if (reach > 0.0f && d > reach) continue;
            if (best < 0 || d < best_d) {
                best = static_cast<std::int32_t>(s);
                best_d = d;
            }
        }
        return best;
    }

    // True when a burst was made or abandoned; the bit stays out of the mask either way.
    void flak(std::int32_t t, std::uint32_t& mask, bool& shell, std::int32_t& burst_mount) {
        std::int32_t index = -1;
        const std::int32_t mount = turret_gun(
            fit, catalogs, t,
            [](const guns::GunType& g) { return g.ai.present && g.ai.burst && !g.charge_gun && !g.beam && g.warhead.present; },
            &index);
        if (mount < 0 || mount > 23) return;
        const guns::GunType& gun = *gun_at(catalogs, index);
        const std::uint32_t bit = 1u << mount;
        mask &= ~bit;
        const std::size_t mi = static_cast<std::size_t>(mount);
        if (fit.gun_wear && mi < fit.gun_wear->size() && (*fit.gun_wear)[mi].limit > 0 &&
            (*fit.gun_wear)[mi].wear >= static_cast<float>((*fit.gun_wear)[mi].limit)) {
            return;
        }
        if (ship.energy_capacity > 0.0f && static_cast<float>(gun.energy) > ship.energy) return;
        GunMountState& state = ship.ai.gun_states[mi];
        if (state.cooldown > 0.0f) return;
        if (!targets_allow(gun, request.target, request.strike_target)) return;
        if (gun_reach(gun) < request.target_distance) return;
        const auto r_limit = static_cast<std::int32_t>(std::max(0.125f * std::max(request.target_distance, 0.0f), 400.0f));
        const float s = 0.8f * length(request.target->velocity);
        float m[3];
        for (float& v : m) {
            const std::int32_t r1 = rand15(rng);
            v = std::min(static_cast<float>(r1 % (r_limit + 1)) + s, 1000.0f);
            if (rand15(rng) % 2 == 0) v = -v;
        }
        const std::int32_t q = rand15(rng) % 101;
        if ((ship.ai.shell_wait_ms == 0 && q < 40) || q < 8) {
            mask |= bit;
            shell = true;
            burst_mount = mount;
            return;
        }
        Projectile* round = acquire_projectile(pool);
        if (!round) return;
        static const ProjectileArt kNoArt;
        spawn_projectile_in_frame(*round, request.target->position + Vector3{m[0], m[1], m[2]}, Matrix3x3{}, {}, 0.0f, {},
                                  0.0f, -1, catalogs.art ? catalogs.art : &kNoArt, false, request.time_ns, nullptr);
        round->gun_index = index;
        round->has_warhead = true;
        round->owner_id = ship.id;
        round->turret_round = true;
        round->mount = static_cast<std::uint8_t>(mount);
        round->player_round = false;
        if (request.net_id_source) round->net_id = request.net_id_source();
        if (ship.energy_capacity > 0.0f) ship.energy -= static_cast<float>(gun.energy);
        state.cooldown = gun.refire_s / (ship.gun_cooler > 0.0f ? ship.gun_cooler : 1.0f);
        if (gun.ai.refire_jitter_s > 0.0f) state.cooldown += static_cast<float>(rand15(rng)) / 32768.0f * gun.ai.refire_jitter_s;
        gun_rules::heat_after_shot(state, gun);
        ++result.bursts;
        result.last_burst_slot = slot_of(pool, *round);
    }

    void turret(std::int32_t t, std::uint8_t kind) {
        Turret tur = turret_geometry(fit, static_cast<std::size_t>(t), kind);
        const Matrix3x3 rest = turret_rest_orientation(tur, ship.orientation);
        std::uint32_t mask = 0xFFFFFFFFu;
        std::int32_t round_slot = -1;
        float round_speed = 0.0f;
        float round_life = 0.0f;
        bool shell = false;
        std::int32_t shell_mount = -1;
        const std::size_t ti = static_cast<std::size_t>(t);
        if (!request.classic) {
            if (request.tracking && catalogs.guns) {
                std::int32_t index = -1;
                const std::int32_t mount = turret_gun(
                    fit, catalogs, t,
                    [](const guns::GunType& g) {
                        return g.ai.present && !g.charge_gun && !g.beam &&
                               (g.ai.targets == guns::kAiTargetsRounds || g.ai.targets == guns::kAiTargetsFightersAndRounds);
                    },
                    &index);
                if (mount >= 0) {
                    const guns::GunType& gun = *gun_at(catalogs, index);
                    round_slot = nearest_round(gun.velocity * gun.lifetime_s + (gun.warhead.present ? gun.warhead.fuse_radius : 0.0f));
                    round_speed = gun.velocity;
                    round_life = gun.lifetime_s;
                }
            }
            if (round_slot < 0 && catalogs.guns) flak(t, mask, shell, shell_mount);
        }
        float flight_time = 0.0f;
        if (request.classic || !request.tracking) {
            tur.aim = rest;
            ship.ai.turret_yaw[ti] = 0.0f;
            ship.ai.turret_pitch[ti] = 0.0f;
            const Vector3 to = request.target->position - ship.position;
            const float d = length(to);
            if (!(d > 0.0001f) || dot(to * (1.0f / d), rest.row(2)) < kFixedAimCosine) return;
        } else {
            tur.yaw = ship.ai.turret_yaw[ti];
            tur.pitch = ship.ai.turret_pitch[ti];
            const Vector3 centre = turret_world_position(tur, ship);
            Vector3 point = request.target->position;
            if (round_slot >= 0) {
                const Projectile& r = pool[static_cast<std::size_t>(round_slot)];
                point = gun_lead_point(centre, ship.velocity, round_position(r, request.time_ns), r.velocity, round_speed,
                                       round_life);
                flight_time = round_speed > 0.0f ? distance(point, centre) / round_speed : 0.0f;
            } else if (request.lead && catalogs.guns) {
                std::int32_t index = -1;
                if (turret_gun(fit, catalogs, t, [](const guns::GunType&) { return true; }, &index) >= 0) {
                    const guns::GunType& gun = *gun_at(catalogs, index);
                    point = gun_lead_point(centre, ship.velocity, point, request.target->velocity, gun.velocity,
                                           gun.lifetime_s);
                }
            }
            const bool bears = turret_track_point(tur, ship, point, request.dt, kTrackCone);
            ship.ai.turret_yaw[ti] = tur.yaw;
            ship.ai.turret_pitch[ti] = tur.pitch;
            if (!bears) return;
        }
        fire(t, tur, rest, mask, round_slot, flight_time, shell, shell_mount);
    }

    void fire(std::int32_t t, const Turret& tur, const Matrix3x3& rest, std::uint32_t mask, std::int32_t round_slot,
              float flight_time, bool shell, std::int32_t shell_mount) {
        const Vector3 base = ship.position + level_row(ship.orientation.row(0)) * tur.offset.x +
                             Vector3{0.0f, 1.0f, 0.0f} * tur.offset.y + level_row(ship.orientation.row(2)) * tur.offset.z +
                             ship.velocity * request.dt;
        if (round_slot < 0) {
            const float reach = turret_gun_max_range(*fit.guns, catalogs, t, fit.gun_hardpoints);
            if (reach > 0.0f && reach < request.target_distance) return;
        }
        GunFireRequest r;
        r.owner_id = ship.id;
        r.position = base;
        r.orientation = tur.aim;
        r.velocity = ship.velocity;
        r.group = GunFireGroup::kTurret;
        r.turret = t;
        r.turret_offset = tur.offset;
        r.turret_frame = rest;
        r.mounts = fit.guns;
        r.hardpoints = fit.gun_hardpoints;
        r.wear = fit.gun_wear;
        r.rounds = fit.rounds;
        r.ai_rank = request.ai_rank;
        r.target_is_capital = round_slot < 0 && is_capital_target(request.target);
        r.target_is_strike = round_slot < 0 && request.strike_target && request.target == request.strike_target;
        r.rounds_pass = round_slot >= 0;
        r.fire_mask = mask;
        r.mount_states = ship.ai.gun_states.data();
        r.mount_limit = kMaxGunMounts;
        r.refire_scale = ship.gun_cooler;
        r.energy = &ship.energy;
        r.energy_capacity = ship.energy_capacity;
        r.spend_when_pool_full = true;
        r.time_ns = request.time_ns;
        r.net_id_source = request.net_id_source;
        r.charges = ship.ai.gun_charges.data();
        r.release_full_charge = true;
        r.trigger = true;
        const GunFireResult fired = try_fire_guns(pool, catalogs, r, rng);
        if (shell && shell_mount >= 0) {
            const int listed = std::min(fired.guns_fired, kMaxRecordedGuns);
            for (int k = 0; k < listed; ++k) {
                if (fired.mount_indices[static_cast<std::size_t>(k)] != shell_mount) continue;
                const float wait = (static_cast<float>(rand15(rng)) / 32768.0f * 0.75000006f + 0.5833333f) * 1000.0f;
                ship.ai.shell_wait_ms = static_cast<std::uint16_t>(std::clamp(std::lround(wait), 0L, 65535L));
                break;
            }
        }
        if (round_slot >= 0 && flight_time > 0.0f) {
            const int listed = std::min(fired.round_count, kMaxRecordedRounds);
            for (int k = 0; k < listed; ++k) {
                const std::int32_t slot = fired.round_slots[static_cast<std::size_t>(k)];
                if (slot < 0) continue;
                Projectile& p = pool[static_cast<std::size_t>(slot)];
                const guns::GunType* gun = gun_at(catalogs, p.gun_index);
                if (gun && gun->warhead.present && gun->warhead.on_expiry) p.lifetime = std::min(p.lifetime, flight_time);
            }
        }
        if (result.entries < 24) {
            result.shots[static_cast<std::size_t>(result.entries)] = {t, tur.kind, base, tur.offset, fired, round_slot};
        }
        ++result.entries;
    }
};

}  // namespace

Matrix3x3 turret_rest_orientation(const Turret& turret, const Matrix3x3& ship) {
    if (turret.custom_rest) return turned_frame(ship, turret.rest_yaw, turret.rest_pitch);
    if (turret.kind == 1 || (turret.kind_rest && (turret.kind == 2 || turret.kind == 3))) {
        const Vector3 r0 = ship.row(0);
        const Vector3 r1 = ship.row(1);
        const Vector3 r2 = ship.row(2);
        const float s = -8.742278e-08f;  // sin 180 degrees in single precision
        const Vector3 back = r0 * s + r2 * -1.0f;
        const Vector3 right = r0 * -1.0f - r2 * s;
        Vector3 fwd = back;
        if (turret.kind_rest && turret.kind == 2) fwd = normalized(r1 * 0.70710677f + back * 0.70710677f);
        if (turret.kind_rest && turret.kind == 3) fwd = normalized(back * 0.70710677f - r1 * 0.70710677f);
        fwd = normalized(fwd);
        const Vector3 up = normalized(cross(fwd, right));
        return frame_of_rows(normalized(cross(up, fwd)), up, fwd);
    }
    return ship;
}

void apply_turret_mount(Turret& turret, const cockpit::TurretMount& mount) {
    turret.offset = {static_cast<float>(mount.offset_lateral), static_cast<float>(mount.offset_vertical),
                     static_cast<float>(mount.offset_fore_aft)};
    turret.traverse_dps = mount.traverse_rate_deg_per_sec;
    turret.yaw_free = !mount.has_yaw;
    turret.yaw_min = mount.yaw_min_deg;
    turret.yaw_max = mount.yaw_max_deg;
    turret.pitch_min = mount.pitch_min_deg;
    turret.pitch_max = mount.pitch_max_deg;
}

Vector3 npc_turret_mount_offset(const std::vector<skeleton::Hardpoint>& hardpoints, const std::vector<SubVolume>& volumes,
                                std::int32_t turret, std::uint8_t kind) {
    const auto position = [](const skeleton::Hardpoint& h) {
        return Vector3{static_cast<float>(h.x), static_cast<float>(h.z), static_cast<float>(h.y)};
    };
    if (const skeleton::Hardpoint* mid = skeleton::find_hardpoint(hardpoints, 3 * turret + 6)) {
        if (mid->turret == turret + 1) return position(*mid);
    }
    std::vector<const skeleton::Hardpoint*> own;
    for (const skeleton::Hardpoint& h : hardpoints) {
        if (gun_rules::hardpoint_turret_index(hardpoints, h.id) == turret) own.push_back(&h);
    }
    std::stable_sort(own.begin(), own.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    if (!own.empty()) {
        Vector3 sum;
        for (const skeleton::Hardpoint* h : own) sum += position(*h);
        return sum * (1.0f / static_cast<float>(own.size()));
    }
    if (volumes.empty()) return {};
    float top = volumes[0].max.y;
    float bottom = volumes[0].min.y;
    float tail = volumes[0].min.z;
    for (const SubVolume& v : volumes) {
        top = std::max(top, v.max.y);
        bottom = std::min(bottom, v.min.y);
        tail = std::min(tail, v.min.z);
    }
    if (kind == 2) return {0.0f, top, 0.0f};
    if (kind == 3) return {0.0f, bottom, 0.0f};
    if (kind == 1) return {0.0f, 0.0f, tail};
    return {};
}

float turret_gun_max_range(const std::vector<savegame::GunMount>& mounts, const WeaponCatalogs& catalogs,
                           std::int32_t turret, const std::vector<skeleton::Hardpoint>* hardpoints) {
    if (!catalogs.guns) return 0.0f;
    float best = 0.0f;
    for (const savegame::GunMount& m : mounts) {
        if (gun_rules::hardpoint_turret_index(hardpoints ? *hardpoints : no_hardpoints(), m.hardpoint) != turret) continue;
        const std::int32_t index = gun_catalog_index(catalogs, m.type);
        if (const guns::GunType* gun = index < 0 ? nullptr : gun_at(catalogs, index)) best = std::max(best, gun_reach(*gun));
    }
    return best;
}

NpcTurretFireResult npc_turret_fire_step(ProjectilePool& pool, const WeaponCatalogs& catalogs, NpcShip& ship,
                                         const NpcTurretFit& fit, const NpcTurretFireRequest& request, Rng& rng) {
    NpcTurretFireResult result;
    if (ship.ai.shell_wait_ms > 0) {
        const long down = std::max(1L, std::lround(1000.0f * request.dt));
        ship.ai.shell_wait_ms = static_cast<std::uint16_t>(std::max(0L, static_cast<long>(ship.ai.shell_wait_ms) - down));
    }
    if (!fit.turret_kinds || !fit.guns || !request.target) return result;
    TurretStep step{pool, catalogs, ship, fit, request, rng, result};
    for (std::int32_t t = 0; t < 24; ++t) {
        const std::uint8_t kind = fit.turret_kinds[t];
        if (kind != 0) step.turret(t, kind);
    }
    return result;
}

}  // namespace voidhaul::sim
