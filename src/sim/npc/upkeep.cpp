#include "sim/npc/upkeep.h"

#include <algorithm>
#include <cmath>

#include "sim/npc/ship.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace {

constexpr float kRepairRate = 162.628f;
constexpr float kShieldDrawScale = 0.25f / 402.98102f;
constexpr float kAfterburnerCostPerSecond = 25.410625f;

// The share of a figure left by a damage percentage; whole below 0.
float intact(float percent) { return percent < 0.0f ? 1.0f : (100.0f - percent) / 100.0f; }

// A damaged figure with its floor: a positive maximum never falls to nothing.
float floored(float maximum, float percent) {
    if (!(maximum > 0.0f)) return maximum;
    const float v = maximum * intact(percent);
    return (v <= 0.001f || percent > 100.0f) ? 0.001f : v;
}

bool repair_one(float& percent) {
    const auto whole = static_cast<std::int32_t>(percent);
    if (whole == 0 || whole >= 100) return false;
    percent = std::max(0.0f, percent - 1.0f);
    return true;
}

bool repair_generators(std::vector<EnergyGenerator>& generators) {
    if (generators.empty()) return false;
    std::int64_t sum = 0;
    bool below_full = false;
    for (const EnergyGenerator& g : generators) {
        sum += static_cast<std::int32_t>(g.damage_percent);
        below_full = below_full || g.damage_percent < 100.0f;
    }
    if (sum == 0 || !below_full) return false;
    for (EnergyGenerator& g : generators) g.damage_percent = std::max(0.0f, g.damage_percent - 1.0f);
    return true;
}

bool repair_drive(EquipmentCondition& equipment) {
    static constexpr std::array<int, 9> kWeightOf{0, 0, 1, 1, 2, 2, 3, 4, 5};
    float health = 0.0f;
    float weights = 0.0f;
    for (std::size_t i = 0; i < kWeightOf.size(); ++i) {
        const float w = equipment.maxima.value[kWeightOf[i]];
        const float d = static_cast<float>(equipment.mobility.damage[i]);
        health += w * (d > 100.0f ? 0.0f : intact(d));
        weights += w;
    }
    if (!(weights > 0.0f)) return false;
    const auto percent = static_cast<std::int32_t>(health / weights * 100.0f);
    if (percent < 1 || percent > 99) return false;
    for (std::size_t i = 0; i < kWeightOf.size(); ++i) {
        if (equipment.maxima.value[kWeightOf[i]] > 0.0f) {
            std::int32_t& d = equipment.mobility.damage[i];
            d = std::max(0, d - 1);
        }
    }
    return true;
}

bool repair_component(EquipmentComponent& component) {
    return component.fitted && repair_one(component.damage_percent);
}

float shield_cap(const ShieldArmourState& d, int facing) {
    float cap = d.shield_capacity[facing];
    if (d.shield_damage_percent >= 100.0f) return 0.0f;
    if (d.shield_damage_percent > 0.0f) cap *= (100.0f - d.shield_damage_percent) / 100.0f;
    if (d.shield_levels > 0 && d.shield_level < d.shield_levels) {
        cap *= static_cast<float>(d.shield_level) / static_cast<float>(d.shield_levels);
    }
    return cap;
}

// One tick; returns the shield ratio (1 without a brownout).
float energy_tick(NpcShip& ship, Rng& rng, NpcEnergyReport& report) {
    float output = 0.0f;
    if (ship.uses_generators) {
        for (const EnergyGenerator& g : ship.equipment.generators) {
            if (g.damage_percent <= 0.0f) {
                output += g.output;
                continue;
            }
            const std::int32_t r = rand15(rng);
            if (((r * 25) >> 13) < 100 - static_cast<std::int32_t>(g.damage_percent)) output += g.output;
        }
    } else {
        output = ship.energy_recharge;
    }
    report.recharge = output;
    const float capacity = ship.energy_capacity > 0.0f ? ship.energy_capacity : 0.0f;
    ship.energy = std::min(ship.energy + output * kStockFrameSeconds, capacity);

    float ratio = 1.0f;
    ShieldArmourState& d = ship.defence;
    report.shield_draw = 0.0f;
    if (d.has_shield) {
        const float sum = d.shield[0] + d.shield[1] + d.shield[2] + d.shield[3];
        const float draw = sum * d.shield_power * kShieldDrawScale * kStockFrameSeconds;
        report.shield_draw = draw / kStockFrameSeconds;
        if (draw > 0.0f) {
            if (ship.energy < draw) {
                ratio = ship.energy / draw;
                for (float& f : d.shield) f *= ratio;
                ship.energy = 0.0f;
            } else {
                ship.energy -= draw;
            }
        }
        std::array<float, 4> cap{};
        int below = 0;
        for (int i = 0; i < 4; ++i) {
            cap[i] = shield_cap(d, i);
            if (d.shield[i] > cap[i]) d.shield[i] = cap[i];
            if (d.shield[i] < cap[i]) ++below;
        }
        int lowest = 0;
        for (int i = 1; i < 3; ++i) {
            if (d.shield[i] < d.shield[lowest]) lowest = i;
        }
        if (d.shield[3] < d.shield[lowest]) lowest = 3;
        const float gain = ship.shield_regenerator * d.shield_regen * kStockFrameSeconds * static_cast<float>(below);
        d.shield[lowest] = std::min(d.shield[lowest] + gain, std::max(cap[lowest], d.shield[lowest]));
    }

    const float cost = capacity > 0.0f ? kAfterburnerCostPerSecond * kStockFrameSeconds : 0.0f;
    if (ship.ai.afterburner_request && ship.energy >= cost) {
        ship.energy -= cost;
        ship.afterburner_lit = 1;
    } else {
        ship.afterburner_lit = 0;
    }
    return ratio;
}

}  // namespace

float npc_mobility_and_speed_limit(NpcShip& ship, float default_speed) {
    if (ship.damage_model) {
        const UndamagedFlight& u = ship.undamaged_flight;
        const auto& damage = ship.equipment.mobility.damage;
        const auto pct = [&](int i) { return static_cast<float>(damage[i]); };
        ShipFlightModel& f = ship.flight;
        f.max_speed = floored(u.max_speed, pct(6));
        f.accel = floored(u.accel, pct(7));
        f.decel = floored(u.decel, pct(7));
        f.afterburner_accel = floored(u.afterburner_accel, pct(7));
        f.afterburner_speed = pct(8) > 100.0f ? 0.0f : u.afterburner_speed * intact(pct(8));
    }
    return ship.flight.max_speed > 0.0f ? ship.flight.max_speed : default_speed;
}

void tick_gun_mount(GunMountState& state, float dt) {
    state.cooldown = std::max(0.0f, state.cooldown - dt);
    const guns::GunHeat& block = state.heat_block;
    if (!(block.capacity > 0.0f)) return;
    if (state.locked) {
        state.lock_left -= dt;
        if (state.lock_left <= 1e-6f) {
            state.locked = false;
            state.lock_left = 0.0f;
            state.heat = 0.0f;
        }
        return;
    }
    float cooling = dt;
    if (block.cool_delay_s > 0.0f) {
        const float after = state.since_shot + dt;
        cooling = after > block.cool_delay_s ? std::min(dt, after - block.cool_delay_s) : 0.0f;
        state.since_shot = std::min(after, block.cool_delay_s);
    }
    if (!(cooling > 0.0f)) {
        if (!(state.heat > 0.0f)) state.burst_continues = false;
        return;
    }
    state.heat -= cooling * block.cool_per_s;
    if (block.burst || !(state.heat > 0.0f)) {
        state.heat = 0.0f;
        state.burst_continues = false;
    }
}

void tick_npc_timers(AiPilotState& ai, const RoundInFlight& round_in_flight, float dt) {
    for (GunMountState& g : ai.gun_states) tick_gun_mount(g, dt);
    for (float& r : ai.mount_reloads) r = std::max(0.0f, r - dt);
    if (ai.last_round_slot < 0) {
        ai.ordnance_wait = std::max(0.0f, ai.ordnance_wait - dt);
        return;
    }
    if (round_in_flight && round_in_flight(ai.last_round_slot, ai.last_round_spawn_ns)) return;
    ai.last_round_slot = -1;
    ai.last_round_spawn_ns = 0;
    ai.ordnance_wait = ai.pending_ordnance_wait;
    ai.pending_ordnance_wait = 0.0f;
}

void npc_repair(NpcShip& ship, float dt) {
    if (!ship.repair_fitted || !(ship.repair_interval > 0.0f) || !(dt > 0.0f)) return;
    ship.repair_clock += dt * kRepairRate;
    if (ship.repair_clock < ship.repair_interval) return;
    ship.repair_clock = 0.0f;
    EquipmentCondition& e = ship.equipment;
    if (repair_generators(e.generators)) return;
    if (repair_one(ship.defence.shield_damage_percent)) return;
    if (repair_drive(e)) return;
    if (repair_component(e.scanner)) return;
    repair_component(e.jump_drive);
}

NpcEnergyReport npc_energy_step(NpcShip& ship, float dt, Rng& rng) {
    NpcEnergyReport report;
    ship.energy_tick_clock -= dt;
    while (ship.energy_tick_clock < 0.0f) {
        if (report.ticks == kMostEnergyTicks) {
            ship.energy_tick_clock = kStockFrameSeconds;
            if (!ship.ai.afterburner_request) ship.afterburner_lit = 0;
            break;
        }
        ship.energy_tick_clock += kStockFrameSeconds;
        report.brownout = std::min(report.brownout, energy_tick(ship, rng, report));
        ++report.ticks;
    }
    if (report.ticks == 0 && !ship.ai.afterburner_request) ship.afterburner_lit = 0;
    return report;
}

void npc_apply_tumble(NpcShip& ship, float dt) {
    const Vector3 spin = ship.tumble;
    if (spin.x == 0.0f && spin.y == 0.0f && spin.z == 0.0f) return;
    ship.tumble = spin * std::max(0.0f, 1.0f - 1.5f * dt);
    if (length(ship.tumble) < 0.01f) ship.tumble = {};
    Vector3 r0 = ship.orientation.row(0);
    Vector3 r1 = ship.orientation.row(1);
    Vector3 r2 = ship.orientation.row(2);
    const auto turn = [](Vector3& p, Vector3& q, float angle, float sign_p) {
        // p' = cos p + sign sin q, q' = cos q - sign sin p
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Vector3 p0 = p;
        p = c * p0 + sign_p * s * q;
        q = c * q - sign_p * s * p0;
    };
    turn(r1, r2, spin.x * dt, 1.0f);
    turn(r0, r1, spin.y * dt, -1.0f);
    turn(r0, r2, spin.z * dt, -1.0f);
    ship.orientation = frame_of_rows(r0, r1, r2);
}

void npc_apply_velocity(NpcShip& ship, float speed_limit, float dt) {
    const AiPilotState& ai = ship.ai;
    const ShipFlightModel& f = ship.flight;
    float speed = ai.commanded_speed;
    if (speed_limit > 0.0f) speed = std::min(speed, speed_limit);
    if (ship.afterburner_lit && f.afterburner_speed > 0.0f) speed = std::max(speed, f.afterburner_speed);
    if (ship.station) {
        ship.velocity = {};
        return;
    }
    float a = 0.0f;
    if (ship.afterburner_lit && f.afterburner_speed > 0.0f && f.afterburner_accel > 0.0f) {
        a = f.afterburner_accel;
    } else {
        a = f.accel > 0.0f ? f.accel : speed_limit;
        if (f.decel > 0.0f && length(ship.velocity) - speed > 0.5f) a = f.decel;
    }
    Vector3 change = ship.orientation.row(2) * speed - ship.velocity;
    const float most = dt * a;
    if (most < fast_length(change)) {
        const float l = length(change);
        if (l > 0.0f) change = change * (most / l);
    }
    ship.velocity += change;
    ship.position -= change * (dt / 2.0f);
}

}  // namespace voidhaul::sim
