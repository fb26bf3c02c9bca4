#include "sim/npc/guns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kFullHoldLimit = 2.0f;

const guns::GunType* resolve(const WeaponCatalogs& catalogs, const savegame::GunMount& mount, std::int32_t& index) {
    index = gun_catalog_index(catalogs, mount.type);
    return index < 0 ? nullptr : gun_at(catalogs, index);
}

bool worn_out(const std::vector<MountWear>* wear, std::size_t i) {
    return wear && i < wear->size() && (*wear)[i].limit > 0 && (*wear)[i].wear >= static_cast<float>((*wear)[i].limit);
}

// Fewer rounds than a shot needs: the list's entry for the key, else the full load of every
// mount using it.
bool short_of_rounds(const guns::GunType& gun, const std::vector<GunRounds>* rounds,
                     const std::vector<savegame::GunMount>& mounts, const WeaponCatalogs& catalogs) {
    if (gun.rounds_per_mount <= 0) return false;
    if (!rounds) return true;
    for (const GunRounds& r : *rounds) {
        if (r.key == gun.ammo_key) return r.rounds < gun.rounds_per_shot;
    }
    std::int64_t total = 0;
    for (const savegame::GunMount& m : mounts) {
        std::int32_t index = -1;
        const guns::GunType* g = resolve(catalogs, m, index);
        if (g && g->ammo_key == gun.ammo_key) total += g->rounds_per_mount;
    }
    return total < gun.rounds_per_shot;
}

void drop_charge(ChargeState& charge, float& full_hold) {
    charge.charged_s = 0.0f;
    charge.charging = false;
    charge.full = false;
    charge.release_queued = false;
    charge.release_level = -1.0f;
    full_hold = 0.0f;
}

// The object an `ai` gun aims at for the charge rules; `in_reach` says whether it may charge.
const GameObject* charge_aim(const guns::GunType& gun, const NpcChargeStep& step, const NpcShip& ship, float reach,
                             bool& in_reach) {
    in_reach = step.target_known && reach >= step.target_distance;
    if (gun.ai.targets == guns::kAiTargetsStrike) {
        const StrikeAim aim =
            strike_gun_target(step.target, step.target_known, step.target_distance, step.strike_target, ship, reach);
        in_reach = aim.object != nullptr;
        return aim.object;
    }
    if (gun.ai.targets == guns::kAiTargetsCapital) in_reach = in_reach && is_capital_target(step.target);
    return step.target;
}

bool within_start_arc(const guns::GunType& gun, const NpcShip& ship, const GameObject* aimed) {
    if (!aimed) return false;
    const Vector3 to = aimed->position - ship.position;
    const float d = length(to);
    if (!(d > 0.001f)) return true;
    return std::cos(gun.ai.start_arc_deg * kDegToRad) <= dot(to * (1.0f / d), ship.orientation.row(2));
}

}  // namespace

AiGunRank ai_gun_rank_for(AiPilotMorale morale, std::uint8_t tier) {
    AiGunRank rank;
    switch (morale) {
        case 0: rank = {-4, 1, -2, 0}; break;
        case 1: rank = {-2, 2, -1, 0}; break;
        case 2: rank = {-1, 4, 0, 0}; break;
        default: break;
    }
    rank.gun_count = tier == 0 ? 4 : (tier <= 4 ? 2 : 0);
    return rank;
}

bool is_capital_target(const GameObject* object) {
    const NpcShip* ship = as_npc(object);
    return ship && ship->capital;
}

StrikeAim strike_gun_target(const GameObject* target, bool target_known, float target_distance,
                            const GameObject* strike_target, const NpcShip& ship, float reach) {
    if (target && target_known && is_capital_target(target) && reach >= target_distance) return {target, target_distance};
    if (strike_target && strike_target->alive) {
        const float d = distance(ship.position, strike_target->position);
        if (reach >= d) return {strike_target, d};
    }
    return {};
}

float gun_reach(const guns::GunType& gun) {
    return gun.velocity * gun.lifetime_s + (gun.warhead.present ? gun.warhead.fuse_radius : 0.0f);
}

void advance_npc_gun_charges(NpcShip& ship, const WeaponCatalogs& catalogs, const NpcChargeStep& step) {
    if (!step.mounts || !catalogs.guns) return;
    float unlimited = std::numeric_limits<float>::max();
    float& pool = ship.energy_capacity > 0.0f ? ship.energy : unlimited;
    AiPilotState& ai = ship.ai;
    const std::size_t n = std::min<std::size_t>(step.mounts->size(), kMaxGunMounts);
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t index = -1;
        const guns::GunType* gun = resolve(catalogs, (*step.mounts)[i], index);
        if (!gun) continue;
        GunMountState& state = ai.gun_states[i];
        if (gun->ai.present && gun->ai.first_delay_s > 0.0f && !ai.first_delay_done[i]) {
            state.cooldown = std::max(state.cooldown, gun->ai.first_delay_s);
            ai.first_delay_done[i] = 1;
        }
        if (!gun->charge_gun) continue;
        ChargeState& charge = ai.gun_charges[i];
        float& held = ai.full_hold_s[i];
        held = charge.full ? held + step.dt : 0.0f;
        const bool worn = worn_out(step.wear, i);
        const bool locked = gun->heat.capacity > 0.0f && state.locked;
        const bool short_rounds = short_of_rounds(*gun, step.rounds, *step.mounts, catalogs);
        const bool under_way = charge.charging || charge.full;
        const float reach = gun_reach(*gun);
        bool in_reach = step.target_known && reach >= step.target_distance;
        bool may = false;
        if (gun->ai.present) {
            const GameObject* aimed = charge_aim(*gun, step, ship, reach, in_reach);
            if (gun->ai.start_arc_deg > 0.0f && !under_way && !within_start_arc(*gun, ship, aimed)) in_reach = false;
            if (under_way && gun->ai.release_always) {
                may = step.fire_allowed && !worn;
            } else {
                may = step.fire_allowed && !worn && in_reach && !(state.cooldown > 0.0f) && !locked && !short_rounds &&
                      !(charge.full && held > kFullHoldLimit);
            }
        } else {
            may = step.fire_allowed && !worn && in_reach && !(state.cooldown > 0.0f) && !locked && !short_rounds &&
                  !(charge.full && held > kFullHoldLimit);
        }
        if (!may) {
            drop_charge(charge, held);
            continue;
        }
        if (charge.release_level >= 0.0f) continue;
        charge.release_queued = false;
        const float cost = gun->charge.drain_per_s * step.dt;
        if (cost > pool) {
            const bool was_charging = charge.charging;
            float keep = held;
            drop_charge(charge, keep);
            if (was_charging) held = 0.0f;
            continue;
        }
        pool -= cost;
        charge.charging = true;
        charge.charged_s += step.dt;
        if (charge.charged_s >= gun->charge.full_s) {
            charge.charged_s = gun->charge.full_s;
            charge.full = true;
        }
    }
}

std::int32_t npc_charging_gun(const NpcShip& ship, const std::vector<savegame::GunMount>& mounts,
                              const WeaponCatalogs& catalogs) {
    if (!catalogs.guns) return -1;
    const std::size_t n = std::min<std::size_t>(mounts.size(), kMaxGunMounts);
    for (std::size_t i = 0; i < n; ++i) {
        if (!ship.ai.gun_charges[i].charging) continue;
        std::int32_t index = -1;
        if (resolve(catalogs, mounts[i], index)) return index;
    }
    return -1;
}

Vector3 gun_lead_point(const Vector3& shooter, const Vector3& shooter_velocity, const Vector3& position,
                       const Vector3& velocity, float speed, float lifetime) {
    const Vector3 p = position - shooter;
    const Vector3 v = velocity - shooter_velocity;
    const float t = length(p);
    const float c = length(v);
    if (!(speed > 0.0f) || !(t > 0.001f) || !(c > 0.001f)) return position;
    const float d = -dot(p, v) / (t * c);
    const float e = c * c - speed * speed;
    const float i = d * d * c * c - e;
    if (i < 0.0f || !(std::fabs(e) > 1e-6f)) return position;
    const float root = std::sqrt(i);
    float time = (d * c - root) * t / e;
    if (time < 0.0f) time = (d * c + root) * t / e;
    if (time < 0.0f || time > lifetime) return position;
    return position + v * time;
}

Matrix3x3 gun_aim_frame(const Vector3& from, const Matrix3x3& own, const Vector3& point) {
    const Vector3 to = point - from;
    const float d = length(to);
    if (!(d > 0.001f)) return own;
    const Vector3 f = to * (1.0f / d);
    Vector3 u = own.row(1);
    if (std::fabs(dot(f, u)) > 0.999f) u = {1.0f, 0.0f, 0.0f};
    const Vector3 right = normalized(cross(u, f));
    return frame_of_rows(right, normalized(cross(f, right)), f);
}

std::vector<GunFireResult> npc_aimed_gun_step(ProjectilePool& pool, const WeaponCatalogs& catalogs, NpcShip& ship,
                                              const NpcAimedGunStep& step, Rng& rng) {
    std::vector<GunFireResult> out;
    if (!step.mounts || !catalogs.guns || !catalogs.art) return out;
    GunFireRequest r;
    r.owner_id = ship.id;
    r.position = ship.position;
    r.velocity = ship.velocity;
    r.group = GunFireGroup::kAimed;
    r.mounts = step.mounts;
    r.aimed_muzzle_z = ship.radius;
    r.mount_states = ship.ai.gun_states.data();
    r.mount_limit = kMaxGunMounts;
    r.wear = step.wear;
    r.rounds = step.rounds;
    r.refire_scale = ship.gun_cooler;
    r.energy = &ship.energy;
    r.energy_capacity = ship.energy_capacity;
    r.spend_when_pool_full = true;
    r.time_ns = step.time_ns;
    r.net_id_source = step.net_id_source;
    r.trigger = true;
    const bool capital = is_capital_target(step.target);
    const std::size_t n = std::min<std::size_t>(step.mounts->size(), kMaxGunMounts);
    std::uint32_t taken = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (taken & (1u << i)) continue;
        std::int32_t index = -1;
        const guns::GunType* gun = resolve(catalogs, (*step.mounts)[i], index);
        if (!gun || !gun->ai.present) continue;
        const GameObject* aimed = nullptr;
        Vector3 point;
        if (gun->ai.volley) {
            std::uint32_t mask = 0;
            for (std::size_t k = i; k < n; ++k) {
                std::int32_t other = -1;
                if (resolve(catalogs, (*step.mounts)[k], other) && other == index) mask |= 1u << k;
            }
            taken |= mask;
            if (!step.fire_allowed) continue;
            const float reach = gun_reach(*gun);
            if (gun->ai.targets == guns::kAiTargetsStrike) {
                aimed = strike_gun_target(step.target, step.target_known, step.target_distance, step.strike_target,
                                          ship, reach)
                            .object;
            } else if (step.target && step.target_known && step.target_distance <= reach &&
                       (gun->ai.targets != guns::kAiTargetsCapital || capital)) {
                aimed = step.target;
            }
            if (!aimed) continue;
            point = gun_lead_point(ship.position, ship.velocity, aimed->position, aimed->velocity, gun->velocity,
                                   gun->lifetime_s);
            r.fire_mask = mask;
            r.charges = nullptr;
            r.release_full_charge = false;
        } else if (gun->charge_gun && gun->ai.release_always) {
            taken |= 1u << i;
            if (!ship.ai.gun_charges[i].full || !step.fire_allowed) continue;
            if (gun->ai.targets == guns::kAiTargetsStrike) {
                aimed = strike_gun_target(step.target, step.target_known, step.target_distance, step.strike_target,
                                          ship, std::numeric_limits<float>::infinity())
                            .object;
            }
            if (!aimed) aimed = step.target;
            point = aimed ? aimed->position : ship.position;
            r.fire_mask = 1u << i;
            r.charges = ship.ai.gun_charges.data();
            r.release_full_charge = true;
        } else {
            continue;
        }
        r.orientation = aimed ? gun_aim_frame(ship.position, ship.orientation, point) : ship.orientation;
        GunFireResult fired = try_fire_guns(pool, catalogs, r, rng);
        if (fired.guns_fired <= 0) continue;
        if (gun->ai.refire_jitter_s > 0.0f) {
            const float jitter = static_cast<float>(rand15(rng)) / 32768.0f * gun->ai.refire_jitter_s;
            const int listed = std::min(fired.guns_fired, kMaxRecordedGuns);
            for (int k = 0; k < listed; ++k) {
                const std::int32_t mount = fired.mount_indices[static_cast<std::size_t>(k)];
                if (mount >= 0 && mount < kMaxGunMounts) ship.ai.gun_states[static_cast<std::size_t>(mount)].cooldown += jitter;
            }
        }
        out.push_back(std::move(fired));
    }
    return out;
}

}  // namespace voidhaul::sim
