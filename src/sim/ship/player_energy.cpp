#include "sim/ship/player_energy.h"

#include <algorithm>

namespace voidhaul::sim {

float shield_facing_cap(const ShieldArmourState& shields, int facing) {
    const float damage = shields.shield_damage_percent;
    if (damage >= 100.0f) return 0.0f;
    float cap = shields.shield_capacity[static_cast<std::size_t>(facing)];
    if (damage > 0.0f) cap = cap * (100.0f - damage) / 100.0f;
    if (shields.shield_levels > 0 && shields.shield_level < shields.shield_levels) {
        cap = cap * static_cast<float>(shields.shield_level) / static_cast<float>(shields.shield_levels);
    }
    return cap;
}

namespace {

void shield_step(ShieldArmourState& s, float& pool, float shield_recharge_rate, PlayerEnergyStepReport& report) {
    const float sum = s.shield[0] + s.shield[1] + s.shield[2] + s.shield[3];
    const float upkeep = sum * s.shield_power * 0.25f / kStockEnergyRateDivisor * kEnergyStepSeconds;
    if (upkeep > 0.0f) {
        report.shield_request = upkeep;
        float fraction = 1.0f;
        if (pool < upkeep) {
            fraction = pool / upkeep;
            for (float& v : s.shield) v *= fraction;
            report.shield_granted = pool;
            pool = 0.0f;
        } else {
            pool -= upkeep;
            report.shield_granted = upkeep;
        }
        report.brownout = std::min(report.brownout, fraction);
    }

    std::array<float, 4> caps{};
    int below = 0;
    for (int f = 0; f < 4; ++f) {
        caps[static_cast<std::size_t>(f)] = shield_facing_cap(s, f);
        float& v = s.shield[static_cast<std::size_t>(f)];
        if (v > caps[static_cast<std::size_t>(f)]) v = caps[static_cast<std::size_t>(f)];
        if (v < caps[static_cast<std::size_t>(f)]) ++below;
    }
    std::size_t weakest = 0;
    for (std::size_t f = 1; f < 4; ++f) {
        if (s.shield[f] < s.shield[weakest]) weakest = f;
    }
    float& v = s.shield[weakest];
    v += shield_recharge_rate * s.shield_regen * kEnergyStepSeconds * static_cast<float>(below);
    v = std::min(v, caps[weakest]);
}

}  // namespace

namespace detail {

void energy_step(PlayerEnergyClock& clock, float& pool, float capacity, ShieldArmourState* shields,
                 float shield_recharge_rate, bool afterburner_commanded, float afterburner_drain, float recharge,
                 PlayerEnergyStepReport& report) {
    pool = std::min(pool + recharge * kEnergyStepSeconds, capacity);
    report.shield_request = 0.0f;
    report.shield_granted = 0.0f;
    report.pool_before = pool;

    if (shields && shields->has_shield) shield_step(*shields, pool, shield_recharge_rate, report);

    clock.afterburner_lit = 0;
    if (afterburner_commanded) {
        const float cost = afterburner_drain * kEnergyStepSeconds;
        if (pool >= cost) {
            pool -= cost;
            clock.afterburner_lit = 1;
        }
    }
}

}  // namespace detail

}  // namespace voidhaul::sim
