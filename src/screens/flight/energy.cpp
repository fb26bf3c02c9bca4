#include "screens/flight/energy.h"

#include <algorithm>

#include "screens/combat/gun_groups.h"
#include "sim/world/chance_roll.h"
#include "sim/weapons/gun_heat.h"

namespace voidhaul::screens {

namespace {

std::uint8_t forward_switch_mask(const ForwardGunSwitches& switches) {
    std::uint8_t mask = 0;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        if (switches[i]) mask = static_cast<std::uint8_t>(mask | (1u << i));
    }
    return mask;
}

std::uint16_t turret_switch_mask(const TurretGunSwitches& switches) {
    std::uint16_t mask = 0;
    for (std::size_t seat = 0; seat < switches.size(); ++seat) {
        for (std::size_t side = 0; side < 2; ++side) {
            if (switches[seat][side]) mask = static_cast<std::uint16_t>(mask | (1u << (2 * seat + side)));
        }
    }
    return mask;
}

}  // namespace

float flight_generator_recharge(const FlightState& flight, sim::Rng& rng) {
    const std::vector<sim::EnergyGenerator>& generators = flight.equipment_condition.generators;
    if (generators.empty()) return flight.energy_recharge_rate;
    float sum = 0.0f;
    for (const sim::EnergyGenerator& g : generators) {
        if (g.damage_percent <= 0.0f || sim::damaged_part_works(g.damage_percent, rng)) sum += g.output;
    }
    return sum * flight.generator_recharge_scale;
}

void flight_spend_energy_step(FlightState& flight, const FlightGunRefs& guns, float& pool, float step) {
    pay_tractor_beam_step(flight.tractor_beams, pool, kTractorBeamStepCost);
    if (!flight.local_combat || !guns.mounts || !guns.gun_types) return;

    sim::PilotChargeStep charge;
    charge.mounts = guns.mounts;
    charge.guns = guns.gun_types;
    charge.vowfire = vowfire_game_mode();
    charge.layout = &flight.hardpoint_layout;
    charge.pilot_selection = forward_switch_mask(flight.gun_toggles);
    charge.turret_selection = turret_switch_mask(flight.turret_gun_toggles);
    charge.seat = flight.gun_seat_last;
    charge.fire_held = flight.trigger_held != 0;
    charge.firing_allowed = flight.guns_live != 0;
    charge.mount_states = flight.fire_state.gun_mounts.data();
    charge.mount_state_count = flight.fire_state.gun_mounts.size();
    charge.wear = &flight.equipment_condition.gun_wear;
    charge.rounds = guns.rounds;
    charge.charges = flight.fire_state.charges.data();
    charge.charge_count = flight.fire_state.charges.size();
    const std::int32_t fired = sim::advance_pilot_gun_charges(charge, pool, step);
    if (fired >= 0) flight.pending_gun_sfx = fired;
}

sim::PlayerEnergyStepReport flight_advance_energy(FlightState& flight, const FlightGunRefs& guns,
                                                  bool afterburner_held, float frame_time, sim::Rng& rng) {
    const float capacity = std::max(flight.energy_pool_capacity, 1.0f);
    float pool = flight.energy_pool_percent / 100.0f * capacity;
    sim::ShieldArmourState* shields = flight.local_ship_damage ? &flight.shields : nullptr;
    const sim::PlayerEnergyStepReport report = sim::advance_player_energy(
        flight.energy_clock, pool, capacity, shields, flight.shield_recharge_rate,
        afterburner_held && flight.afterburner_fitted, flight.afterburner_drain, frame_time,
        [&] { return flight_generator_recharge(flight, rng); },
        [&](float& p, float step) { flight_spend_energy_step(flight, guns, p, step); });
    flight.energy_pool_percent = std::clamp(pool / capacity * 100.0f, 0.0f, 100.0f);
    flight.afterburner_on = flight.energy_clock.afterburner_lit;
    return report;
}

}  // namespace voidhaul::screens
