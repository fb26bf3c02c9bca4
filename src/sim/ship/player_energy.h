#pragma once

#include <cstdint>

#include "sim/ship/shield_armour.h"

// The player's energy pool, run in fixed steps of the stock simulation whatever the frame
// length: recharge, shield upkeep and the weakest facing's top-up, the afterburner, then
// whatever else the caller spends. Main thread.
namespace voidhaul::sim {

inline constexpr float kEnergyStepSeconds = 0.0515f;
inline constexpr std::int32_t kMaxEnergyStepsPerFrame = 20;
// Stock energy figures are per stock frame of this many a second, scaled to units a second.
inline constexpr float kStockEnergyRateDivisor = 402.98102f;

struct PlayerEnergyClock {
    float step_debt = 0.0f;  // seconds; a step is owed while below 0
    std::uint8_t afterburner_lit = 0;

    bool operator==(const PlayerEnergyClock&) const = default;
};

struct PlayerEnergyStepReport {
    std::int32_t steps = 0;
    float shield_request = 0.0f;  // units the last step's upkeep asked for
    float shield_granted = 0.0f;
    float pool_before = 0.0f;  // after the last step's recharge, before any draw
    float brownout = 1.0f;     // the smallest share of the upkeep paid in any step

    bool operator==(const PlayerEnergyStepReport&) const = default;
};

namespace detail {
// One step without the spender; the recharge is in units a second.
void energy_step(PlayerEnergyClock& clock, float& pool, float capacity, ShieldArmourState* shields,
                 float shield_recharge_rate, bool afterburner_commanded, float afterburner_drain, float recharge,
                 PlayerEnergyStepReport& report);
}  // namespace detail

// The shield facings' cap: nothing at full generator damage, else the maximum lowered by the
// damage and by the power level.
float shield_facing_cap(const ShieldArmourState& shields, int facing);

// Runs the steps owed after `frame_time` seconds, at most 20 (then the backlog is dropped and
// the next step falls due a full step later). `source()` gives units a second for one step;
// `spender(pool, step)` may lower the pool. Capacity 0 or less counts as 0.
template <class Source, class Spender>
PlayerEnergyStepReport advance_player_energy(PlayerEnergyClock& clock, float& pool, float capacity,
                                             ShieldArmourState* shields, float shield_recharge_rate,
                                             bool afterburner_commanded, float afterburner_drain, float frame_time,
                                             Source&& source, Spender&& spender) {
    PlayerEnergyStepReport report;
    if (capacity < 0.0f) capacity = 0.0f;
    clock.step_debt -= frame_time;
    while (clock.step_debt < 0.0f) {
        clock.step_debt += kEnergyStepSeconds;
        ++report.steps;
        const float recharge = source();
        detail::energy_step(clock, pool, capacity, shields, shield_recharge_rate, afterburner_commanded,
                            afterburner_drain, recharge, report);
        spender(pool, kEnergyStepSeconds);
        if (clock.step_debt < 0.0f && report.steps >= kMaxEnergyStepsPerFrame) {
            clock.step_debt = kEnergyStepSeconds;
            break;
        }
    }
    if (!afterburner_commanded) clock.afterburner_lit = 0;
    return report;
}

}  // namespace voidhaul::sim
