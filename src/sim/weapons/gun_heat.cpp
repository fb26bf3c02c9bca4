#include "sim/weapons/gun_heat.h"

#include <algorithm>

#include "sim/weapons/ordnance_families.h"

namespace voidhaul::sim {

namespace {

constexpr float kChargeSlack = 0.0001f;
constexpr std::int32_t kAbsentSeat = -2;
constexpr std::int32_t kPilotSeat = -1;
constexpr std::int32_t kSideBySlot = -3;

void reset(ChargeState& r, float fraction = -1.0f) {
    r = ChargeState{};
    r.release_level = fraction;
}

std::size_t catalogue_index(std::uint8_t type, bool vowfire) {
    return vowfire && type == 8 ? 11 : type;
}

bool short_of_rounds(const PilotChargeStep& step, const guns::GunType& gun) {
    if (gun.rounds_per_load <= 0) return false;
    if (!step.rounds) return true;
    for (const GunRounds& pool : *step.rounds)
        if (pool.key == gun.ammo_key) return pool.rounds < gun.rounds_per_shot;
    std::int64_t loaded = 0;
    for (const savegame::GunMount& m : *step.mounts) {
        const std::size_t i = catalogue_index(m.type, step.vowfire);
        if (i < step.guns->size() && (*step.guns)[i].ammo_key == gun.ammo_key) loaded += (*step.guns)[i].rounds_per_load;
    }
    return loaded < gun.rounds_per_shot;
}

bool may_charge(const PilotChargeStep& step, std::size_t i, const guns::GunType& gun) {
    if (!step.firing_allowed) return false;
    const GunSelection sel = gun_slot_selection(step, (*step.mounts)[i].hardpoint);
    if (sel.seat != step.seat || !sel.selected) return false;
    if (mount_worn_out(step.wear, i)) return false;
    if (step.mount_states && i < step.mount_state_count) {
        const GunMountState& state = step.mount_states[i];
        if (state.cooldown > 0.0f) return false;
        if (gun.heat.capacity > 0.0f && state.locked) return false;
    }
    return !short_of_rounds(step, gun);
}

// Returns true when the gun reached its maximum in this step.
bool charge_step(ChargeState& r, const guns::GunCharge& c, float& pool, float dt) {
    const float need = c.drain_per_s * dt;
    if (pool < need) {
        reset(r);
        return false;
    }
    pool -= need;
    r.charging = true;
    const float t = r.charged_s + dt;
    if (t < c.full_s) {
        r.charged_s = t;
        if (r.release_queued && t + kChargeSlack >= c.min_s) {
            const bool at_once = c.full_s <= c.min_s;
            reset(r, at_once ? 1.0f : 0.0f);
            return at_once;
        }
        return false;
    }
    r.charged_s = c.full_s;
    if (!r.full) {
        r.full = true;
        if (c.release_at_max || r.release_queued) reset(r, 1.0f);
        return true;
    }
    if (r.release_queued) {
        reset(r, 1.0f);
        return true;
    }
    return false;
}

void release(ChargeState& r, const guns::GunCharge& c) {
    const float t = r.charged_s;
    reset(r);
    if (t + kChargeSlack < c.min_s) return;
    r.release_level = c.full_s <= c.min_s ? 1.0f : std::clamp((t - c.min_s) / (c.full_s - c.min_s), 0.0f, 1.0f);
}

}  // namespace

void cool_heat(GunMountState& mount, const guns::GunHeat& heat, float dt) {
    float cooling = dt;
    if (heat.cool_delay_s > 0.0f) {
        const float t = mount.since_shot + dt;
        if (t > heat.cool_delay_s) {
            mount.since_shot = heat.cool_delay_s;
            cooling = std::min(t - heat.cool_delay_s, dt);
        } else {
            mount.since_shot = t;
            if (t < heat.cool_delay_s) return;
            cooling = 0.0f;
        }
    }
    if (heat.burst) {
        mount.heat = 0.0f;
        return;
    }
    mount.heat = std::max(mount.heat - heat.cool_per_s * cooling, 0.0f);
}

GunSelection gun_slot_selection(const PilotChargeStep& step, std::uint32_t slot) {
    if (slot >= 32 || !step.layout) return {};
    const std::int32_t h = static_cast<std::int8_t>(step.layout->gun_turret[slot]);
    const std::int32_t j = static_cast<std::int8_t>(step.layout->gun_bay[slot]);
    const auto pilot = [&](std::uint32_t u) {
        return GunSelection{kPilotSeat, ((step.pilot_selection >> (u - 1)) & 1u) != 0};
    };
    std::int32_t seat = 0;
    std::int32_t side = 0;
    if (h == kAbsentSeat) {
        if (slot == 0) return {kPilotSeat, false};
        if (slot <= 4) return pilot(slot);
        seat = static_cast<std::int32_t>((slot - 5) / 3);
        side = static_cast<std::int32_t>((slot - 5) % 3);
    } else if (h == kPilotSeat && slot >= 1) {
        if (slot <= 8) return pilot(slot);
        return {kPilotSeat, false};
    } else {
        if (h < 0) return {h, false};
        seat = h;
        side = j;
        if (j == kSideBySlot) side = slot >= 5 ? static_cast<std::int32_t>((slot - 5) % 3) : 2;
    }
    if (side == 1 || seat > 7) return {seat, false};
    const std::uint32_t bit = 2u * static_cast<std::uint32_t>(seat) + (side == 0 ? 0u : 1u);
    return {seat, ((step.turret_selection >> bit) & 1u) != 0};
}

std::int32_t advance_pilot_gun_charges(const PilotChargeStep& step, float& energy_pool, float dt) {
    if (!step.mounts || !step.guns || !step.charges) return -1;
    std::int32_t result = -1;
    const std::size_t count = std::min(step.mounts->size(), step.charge_count);
    for (std::size_t i = 0; i < count; ++i) {
        ChargeState& r = step.charges[i];
        const std::size_t type = catalogue_index((*step.mounts)[i].type, step.vowfire);
        if (type >= step.guns->size()) continue;
        const guns::GunType& gun = (*step.guns)[type];
        if (!gun.charge_gun || !may_charge(step, i, gun)) {
            reset(r);
            continue;
        }
        if (r.release_level >= 0.0f) continue;
        const guns::GunCharge& c = gun.charge;
        bool to_charge = false;
        if (step.fire_held) {
            r.release_queued = false;
            to_charge = true;
        } else if (c.auto_charge) {
            if (r.release_queued) {
                to_charge = true;
            } else if (r.charging) {
                if (r.charged_s + kChargeSlack >= c.min_s) {
                    release(r, c);
                } else {
                    r.release_queued = true;
                    to_charge = true;
                }
            }
        } else if (r.release_queued) {
            to_charge = true;
        } else if (r.charging) {
            release(r, c);
        }
        if (to_charge && charge_step(r, c, energy_pool, dt)) result = static_cast<std::int32_t>(type);
    }
    return result;
}

}  // namespace voidhaul::sim
