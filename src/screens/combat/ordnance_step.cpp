#include "screens/combat/ordnance_step.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "screens/flight/landing_requests.h"
#include "screens/combat/ordnance_lock.h"
#include "screens/combat/player_ordnance_launch.h"
#include "sim/weapons/decoy.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

// Brings a tick counter up to the clock; returns how many ticks passed since it was last
// handled (0 after a jump, or while the clock has not moved on a tick).
std::int64_t advance_ticks(std::int64_t& tick, double clock, double rate, std::int64_t& first) {
    const auto now = static_cast<std::int64_t>(std::floor(rate * clock));
    if (now <= tick) return -1;
    if (tick < 0 || now - tick > kWarningMaxCatchUp) tick = now;
    first = tick + 1;
    const std::int64_t passed = now - tick;
    tick = now;
    return passed;
}

bool ship_alive(const FlightState& state, const sim::World& world) {
    return state.ship_alive && world.player != nullptr;
}

void run_salvo(FlightState& state, const sim::World& world, const OrdnancePlayerRefs& player,
               const OrdnanceRenderRefs& render, const sim::OrdnanceLockContext& lock, std::uint64_t now_ns, float dt) {
    if (!state.salvo_active) return;
    if (state.salvo_ordnance != state.selected_ordnance) {
        clear_salvo(state);
        return;
    }
    state.salvo_timer -= std::max(dt, 0.0f);
    while (state.salvo_rounds_left > 0 && state.salvo_timer <= 0.0f) {
        if (!launch_player_ordnance_round(state, world, *world.player, player, render, lock, now_ns, true, false)) {
            clear_salvo(state);
            return;
        }
        --state.salvo_rounds_left;
        state.salvo_timer += state.salvo_interval;
    }
    if (state.salvo_rounds_left <= 0) clear_salvo(state);
}

void show_net_launch_notice(FlightState& state, const sim::World& world, const OrdnancePlayerRefs& player) {
    if (player.ordnance == nullptr) return;
    switch (net_launch_refusal(state, *player.ordnance, world)) {
        case kNetLaunchPhaseShield:
            if (const guns::MissileType* type = ordnance_type_for_id(player.ordnance, state.selected_ordnance))
                show_message_line_notice(state, not_decoded_notice(*type));
            break;
        case kNetLaunchNeedsLock: show_message_line_notice(state, need_lock_notice()); break;
        default: break;
    }
}

const std::vector<sim::MountWear>* launcher_wear(const FlightState& state) {
    return state.local_ship_damage ? &state.equipment_condition.launcher_wear : nullptr;
}

// One decoy of the burst from its dispenser; false when none left it.
bool release_burst_decoy(FlightState& state, const sim::World& world, const OrdnancePlayerRefs& player,
                         const OrdnanceRenderRefs& render, std::uint64_t now_ns) {
    const std::int32_t dispenser = state.decoy_burst_dispenser;
    const sim::DispenserPick pick =
        sim::next_dispenser(*player.launchers, dispenser - 1, *player.hold, ordnance_catalogs(player), launcher_wear(state));
    if (pick.mount_index != dispenser) return false;
    return release_player_decoy(state, *world.player, player, render, dispenser, pick.decoy_id, now_ns, true,
                                state.decoys_released)
        .released;
}

}  // namespace

bool round_incoming_at(const sim::Projectile& round, std::uint32_t object_id) {
    if (!round.active || round.player_round || round.target_id == 0 || round.target_id != object_id) return false;
    const bool homing = (round.kind == sim::kRoundMissile || round.kind == sim::kRoundTorpedo) && round.acceleration > 0.0f;
    const bool clear = !round.target_lost && round.chased_decoy == 0;
    const bool powered = round.burn_time <= 0.0f || round.burn_time > round.flight_time;
    return homing && clear && powered;
}

std::int32_t warning_tone_period(float scaled_distance) {
    if (scaled_distance < 500.0f) return 6;
    if (scaled_distance < 1000.0f) return 5;
    if (scaled_distance < 2000.0f) return 4;
    if (scaled_distance < 4000.0f) return 3;
    if (scaled_distance < 8000.0f) return 2;
    return 1;
}

void flight_update_missile_warning(FlightState& state, const sim::World& world, double dt) {
    state.missile_incoming = 0;
    float nearest = std::numeric_limits<float>::max();
    if (world.player != nullptr) {
        for (const sim::Projectile& round : state.fire_state.projectiles) {
            if (!round_incoming_at(round, world.player->id)) continue;
            state.missile_incoming = 1;
            nearest = std::min(nearest, sim::distance(round.position, world.player->position) - state.ship_radius);
        }
    }
    state.warning_clock += dt;

    std::int64_t first = 0;
    const std::int64_t tones = advance_ticks(state.warning_tone_tick, state.warning_clock, kWarningToneTicksPerSecond, first);
    if (!state.missile_incoming) {
        state.warning_tone_on = 0;
    } else if (tones > 0) {
        const std::int32_t period = warning_tone_period(1.2f * nearest);
        for (std::int64_t n = first; n < first + tones; ++n)
            if (n % period == 0) state.warning_tone_on ^= 1;
    }
    const std::int64_t blinks =
        advance_ticks(state.warning_blink_tick, state.warning_clock, kWarningBlinkTicksPerSecond, first);
    if (!state.missile_incoming) {
        state.warning_blink_on = 0;
    } else if (blinks > 0 && blinks % 2 == 1) {
        state.warning_blink_on ^= 1;
    }
}

void flight_ordnance_launch_step(FlightState& state, const sim::World& world, const OrdnancePlayerRefs& player,
                                 const OrdnanceRenderRefs& render, const sim::OrdnanceLockContext& lock,
                                 const OrdnanceLaunchInput& input, std::uint64_t now_ns, float dt) {
    const bool hands_free =
        ship_alive(state, world) && !input.turret_manned && state.selected_launcher < 0 && input.fire_allowed;
    if (state.local_combat && hands_free) {
        run_salvo(state, world, player, render, lock, now_ns, dt);
        if (input.launch_edge || (input.launch_held && state.sim_step_due))
            launch_player_ordnance_round(state, world, *world.player, player, render, lock, now_ns, false, true);
    } else if (state.salvo_active) {
        clear_salvo(state);
    }
    if (!state.local_combat && hands_free && input.launch_edge) show_net_launch_notice(state, world, player);
}

void clear_decoy_burst(FlightState& state) {
    state.decoy_burst_active = 0;
    state.decoy_burst_dispenser = -1;
    state.decoy_burst_left = 0;
    state.decoy_burst_interval = 0.0f;
    state.decoy_burst_timer = 0.0f;
}

void flight_decoy_step(FlightState& state, const sim::World& world, const OrdnancePlayerRefs& player,
                       const OrdnanceRenderRefs& render, std::uint64_t now_ns, float dt) {
    if (!state.local_combat || !ship_alive(state, world)) {
        state.decoy_requested = 0;
        clear_decoy_burst(state);
        return;
    }
    const bool requested = state.decoy_requested != 0;
    state.decoy_requested = 0;
    state.net_decoy_requested = false;
    if (player.launchers == nullptr || player.hold == nullptr) return;

    if (state.decoy_burst_active) {
        state.decoy_burst_timer -= std::max(dt, 0.0f);
        while (state.decoy_burst_left > 0 && state.decoy_burst_timer <= 0.0f) {
            ++state.decoys_released;
            if (!release_burst_decoy(state, world, player, render, now_ns)) {
                clear_decoy_burst(state);
                break;
            }
            --state.decoy_burst_left;
            state.decoy_burst_timer += state.decoy_burst_interval;
        }
        if (state.decoy_burst_left <= 0) clear_decoy_burst(state);
    }
    if (!requested) return;
    const sim::DispenserPick pick = sim::next_dispenser(*player.launchers, state.decoy_last_dispenser, *player.hold,
                                                        ordnance_catalogs(player), launcher_wear(state));
    if (pick.mount_index < 0) return;
    const sim::DecoyDeployResult result =
        release_player_decoy(state, *world.player, player, render, pick.mount_index, pick.decoy_id, now_ns, false, 0);
    if (!result.released) return;
    state.decoy_last_dispenser = pick.mount_index;
    clear_decoy_burst(state);
    if (result.burst_count > 1) {
        state.decoy_burst_active = 1;
        state.decoy_burst_dispenser = pick.mount_index;
        state.decoy_burst_left = result.burst_count - 1;
        state.decoy_burst_interval = std::max(result.burst_interval, 0.0f);
        state.decoy_burst_timer = state.decoy_burst_interval;
    }
}

}  // namespace voidhaul::screens
