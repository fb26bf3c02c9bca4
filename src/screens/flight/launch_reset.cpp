#include "screens/flight/launch_reset.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/sound_effects.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/player_hull_flight.h"
#include "sim/npc/turrets.h"
#include "sim/vector_math.h"
#include "input/graphics_settings.h"
#include "screens/cameras/flight.h"
#include "screens/mfd/pages.h"
#include "screens/combat/ordnance_lock.h"
#include "platform/logging/client_log.h"

namespace voidhaul::screens {

namespace {

using game::kEnhancerFactor;

// Stock repair periods of the basic and the advanced droid.
constexpr float kStockRepairPeriod[2] = {400.0f, 200.0f};
constexpr float kStockImproverFactor = 1.25f;
constexpr float kLaunchHeightAboveBase = 7000.0f;

void stop_loop(std::int32_t& handle) {
    if (handle >= 0) audio::stop_looping_sfx(handle);
    handle = -1;
}

float damaged_value(float base, float damage_percent, bool floor) {
    if (!(base > 0.0f)) return base;
    const float intact = 100.0f - damage_percent;
    if (intact > 100.0f) return base;
    if (intact < 0.0f) return floor ? 0.001f : 0.0f;
    const float value = base * intact / 100.0f;
    return floor && value <= 0.001f ? 0.001f : value;
}

void empty_world(sim::World& world) {
    world.objects.clear();
    world.player = nullptr;
    // Every listed handle is cleared and unlisted; the id counter stays.
    const std::vector<sim::RegisteredHandle*> listed = world.registry.handles();
    for (sim::RegisteredHandle* handle : listed) world.registry.remove_self(*handle);
}

void reset_external_camera(ExternalCameraState& camera) {
    camera = ExternalCameraState{};
    camera.roll_follow = 12.0f;
    camera.position_lag = 4.0f;
    camera.aim_lag = 3.0f;
    camera.follow_factor = 3.19921875f;
    camera.leash_factor = 3.59765625f;
    camera.missile_up = sim::Vector3{0.0f, 1.0f, 0.0f};
}

sim::Turret seat_from_mount(const cockpit::TurretMount& mount) {
    sim::Turret seat;
    sim::apply_turret_mount(seat, mount);
    seat.yaw = mount.yaw_centre_deg;
    seat.pitch = mount.pitch_centre_deg;
    return seat;
}

void apply_override(sim::Turret& seat, const TurretOverride& change) {
    if (change.traverse_given) seat.traverse_dps = overridden_traverse(seat.traverse_dps, change);
    if (change.yaw_given) {
        seat.yaw_free = change.yaw_free;
        seat.yaw_min = change.yaw_free ? 0.0f : change.yaw_min;
        seat.yaw_max = change.yaw_free ? 0.0f : change.yaw_max;
        seat.yaw = change.yaw_free ? 0.0f : (seat.yaw_min + seat.yaw_max) * 0.5f;
    }
    if (change.pitch_given) {
        seat.pitch_min = change.pitch_min;
        seat.pitch_max = change.pitch_max;
        seat.pitch = (seat.pitch_min + seat.pitch_max) * 0.5f;
    }
    if (change.rest_given) {
        seat.custom_rest = true;
        seat.rest_yaw = change.rest_yaw;
        seat.rest_pitch = change.rest_pitch;
    }
}

void build_turret_seats(FlightState& flight, const FlightShipEquipment& equipment,
                        const std::vector<cockpit::TurretMount>& mounts, savegame::HullClass hull_class) {
    std::array<sim::Turret, 8> seats{};
    const game::HullProfile* profile = equipment.hull_profile;
    const game::HullProfile* counted = profile != nullptr ? profile : game::hull_profile(hull_class);
    flight.turret_seat_count = 0;
    for (std::size_t i = 0; i < 8 && counted != nullptr; ++i)
        if (counted->hardpoints.seat_kinds[i] >= 0) flight.turret_seat_count = static_cast<std::int64_t>(i) + 1;
    if (profile != nullptr) {
        for (std::size_t i = 0; i < 8 && i < mounts.size(); ++i) {
            const std::int32_t seat_number = profile->hardpoints.seat_kinds[i];
            if (seat_number < 0 || !equipment.seats_fitted[i]) continue;
            seats[i] = seat_from_mount(mounts[i]);
            seats[i].kind = static_cast<std::uint8_t>(seat_number + 1);
        }
    }
    for (std::size_t i = 0; i < 8; ++i)
        if (seats[i].kind != 0) apply_override(seats[i], equipment.turret_overrides[i]);
    flight.turrets = seats;
}

}  // namespace

void flight_reset_weapons_at_launch(FlightState& flight) {
    flight.tractor_beams.clear();
    flight.tractor_beams_shown.clear();
    flight.afterburner_on = 0;
    flight.energy_clock = sim::PlayerEnergyClock{};
    flight.energy_pool_percent = 100.0f;

    flight.trigger_latch = 0;
    flight.selected_ordnance = -1;
    flight.selected_launcher = -1;
    flight.prev_fire_button = 0;
    flight.fire_state = WeaponFireState{};
    flight.beam_slots = {};
    flight.beam_marks = {};
    flight.explosion_effects.effects.clear();
    flight.debris_effects.pieces.clear();
}

void flight_apply_drive_damage(FlightState& flight) {
    const auto& damage = flight.equipment_condition.mobility.damage;
    const float d = static_cast<float>(damage[6]);
    const float m = static_cast<float>(damage[7]);
    const float a = static_cast<float>(damage[8]);
    const std::array<float, 5>& base = flight.flight_model_base;
    flight.max_speed = damaged_value(base[0], d, true);
    flight.acceleration = damaged_value(base[1], m, true);
    flight.deceleration = damaged_value(base[2], m, true);
    flight.afterburner_acceleration = damaged_value(base[3], m, true);
    flight.afterburner_speed = damaged_value(base[4], a, false);
}

void release_flight_audio(FlightState& flight) {
    stop_loop(flight.afterburner_loop_sfx);
    stop_loop(flight.tractor_loop_sfx);
    stop_loop(flight.gun_charge_loop_sfx);
    flight_reset_ordnance_lock(flight);
    stop_loop(flight.gun_fire_loop_sfx);
    flight.gun_fire_loop_id = -1;
    flight.guns_firing_bits = 0;
    flight.dry_fire_played = 0;
    flight.comm_channel = sim::comms::CommChannel{};
    flight.message_line_text.clear();
    flight.message_line_timer = 0.0f;
    flight.progress_plaques.clear();
}

float repair_interval_for_tier(std::int32_t tier, const FlightModTuning* tuning) {
    if (tier != 0 && tier != 1) return 0.0f;
    const auto index = static_cast<std::size_t>(tier);
    if (tuning != nullptr && tuning->repair_period[index]) return *tuning->repair_period[index];
    return kStockRepairPeriod[index];
}

std::int32_t ecm_percent_for_tier(std::int32_t tier, const FlightModTuning* tuning) {
    if (tier <= 0) return 0;
    tier = std::min(tier, 3);
    const auto index = static_cast<std::size_t>(tier - 1);
    if (tuning != nullptr && tuning->ecm_percent[index]) return *tuning->ecm_percent[index];
    return 25 * tier;
}

float overridden_traverse(float own, const TurretOverride& change) {
    const float value = change.traverse_absolute ? std::fabs(change.traverse)
                                                 : own * change.traverse_multiplier + change.traverse_addend;
    return std::clamp(value, 0.0f, kTurretTraverseLimit);
}

void flight_reset_for_launch(FlightState& flight, sim::World& world, sim::AutopilotState& autopilot,
                             std::uint64_t now_ns, std::int32_t screen_index, savegame::HullClass hull_class,
                             const game::PlayerHullFlight& hull_flight, const FlightLaunchSite& site,
                             std::optional<std::uint8_t> engine_level, FlightShipEquipment equipment,
                             const guns::OrdnanceHold& hold, const game::RememberedWeaponState& remembered,
                             const std::vector<cockpit::TurretMount>& turret_mounts,
                             const game::FlightViewAtLaunch* kept_view) {
    const FlightModTuning* tuning = equipment.mod_tuning;
    const bool classic = g_iExperienceMode == 0;

    flight.screen_index = screen_index;
    flight.last_update_ns = now_ns;
    flight.paused = 0;

    // Hull and cockpit.
    if (const game::HullProfile* profile = game::hull_profile(hull_class)) {
        flight.player_hull_index = static_cast<std::int64_t>(profile->stock_slot);
        flight.cockpit_index = profile->cockpit_slot;
        flight.cockpit_choice.own_slot = profile->cockpit_slot;
    } else {
        flight.player_hull_index = 4;
        flight.cockpit_index = static_cast<std::uint64_t>(-1);
        flight.cockpit_choice.own_slot = static_cast<std::uint64_t>(-1);
    }
    flight.cockpit_choice.generic_twin_slot = -1;
    flight.cockpit_choice.chase_twin_slot = -1;
    flight.cockpit_choice.generic_hud_on = false;

    // Energy, target, shields and the impact state.
    flight.energy_pool_capacity = equipment.pool_capacity;
    flight.energy_recharge_rate = equipment.recharge_rate;
    flight.generator_recharge_scale = equipment.generator_recharge_scale;
    flight.turret_charge_capacity = 0.5f * equipment.pool_capacity;
    flight.turret_recharge_rate = 0.667f * equipment.recharge_rate;
    flight.turret_charge.fill(100.0f);
    flight.target_id = 0;
    flight.shields = sim::ShieldArmourState{};
    flight.ship_radius = 0.0f;
    flight.hull_sub_volumes.clear();
    flight.player_killed = 0;
    flight.cockpit_damage = sim::PlayerCockpitDamageState{};
    flight.hit_effect = sim::PlayerHitFlashState{};
    flight.spin_rates = {0.0f, 0.0f, 0.0f};

    // The world: only the player's new ship, near the base.
    empty_world(world);
    flight.launch_base_position = site.base_position;
    const auto system = site.base_sectors != nullptr ? site.base_sectors->find(site.base_code)
                                                     : std::map<std::uint8_t, std::uint8_t>::const_iterator{};
    if (site.base_sectors != nullptr && system != site.base_sectors->end()) {
        flight.current_system = system->second;
        if (site.system_name != nullptr)
            log_message(Trace, "asteroids", "Launch: base_code=%d -> sector_index=%d (%s)",
                             site.base_code, system->second, site.system_name);
        else
            log_message(Trace, "asteroids",
                             "Launch: base_code=%d -> current_sector_index UNRESOLVED", site.base_code);
    } else {
        flight.current_system.reset();
        log_message(Trace, "asteroids", "Launch: base_code=%d -> current_sector_index UNRESOLVED",
                         site.base_code);
    }
    auto ship = std::make_unique<sim::GameObject>();
    if (site.base_position)
        ship->position = *site.base_position + sim::Vector3{0.0f, kLaunchHeightAboveBase, 0.0f};
    world.player = &world.add(std::move(ship));
    autopilot = sim::AutopilotState{};

    // Flight model under the equipment.
    if (!hull_flight.resolved)
        log_message(Warning, "flight",
                         "hull %d has no flight model: SKELETON.IFF's GUID > SHIP data did not resolve for it, so "
                         "this ship cannot be flown",
                         static_cast<int>(flight.player_hull_index));
    float max_speed = hull_flight.max_speed;
    float afterburner_speed = hull_flight.afterburner_speed;
    float accel = hull_flight.accel;
    float decel = hull_flight.decel;
    float afterburner_accel = hull_flight.afterburner_accel;
    if (equipment.speed_enhancer != 0) {
        const float f = tuning && tuning->speed_factor ? *tuning->speed_factor : kEnhancerFactor;
        max_speed *= f;
        afterburner_speed *= f;
    }
    if (equipment.thrust_enhancer != 0) {
        const float f = tuning && tuning->thrust_factor ? *tuning->thrust_factor : kEnhancerFactor;
        accel *= f;
        decel *= f;
        afterburner_accel *= f;
    }
    flight.afterburner_fitted = equipment.afterburner != 0 ? 1 : 0;
    if (equipment.afterburner != 0 && tuning != nullptr) {
        if (tuning->afterburner_speed_factor) afterburner_speed *= *tuning->afterburner_speed_factor;
        if (tuning->afterburner_accel_factor && *tuning->afterburner_accel_factor != 1.0f) {
            const float f = *tuning->afterburner_accel_factor;
            afterburner_accel = afterburner_accel > 0.0f ? f * afterburner_accel : f * accel;
        }
    }
    flight.afterburner_drain = tuning && tuning->afterburner_drain ? *tuning->afterburner_drain : kDefaultAfterburnerDrain;
    flight.jump_drive_fitted = equipment.jump_drive;
    flight.yaw_rate = hull_flight.yaw_rate;
    flight.pitch_rate = hull_flight.pitch_rate;
    flight.roll_rate = hull_flight.roll_rate;

    flight.equipment_condition = equipment.condition;
    flight.jump_drive_damage = equipment.condition.jump_drive.damage_percent;
    flight.flight_model_base = {max_speed, accel, decel, afterburner_accel, afterburner_speed};
    flight_apply_drive_damage(flight);

    flight.set_speed = 0.5f * flight.max_speed;
    flight.current_speed = flight.set_speed;
    world.player->velocity = world.player->orientation.row(2) * flight.set_speed;

    release_flight_audio(flight);

    reset_external_camera(flight.external_camera);
    flight.cockpit_plaque_text.clear();
    flight.cockpit_plaque_timer = 0.0f;

    flight.settings_log_due = 1;
    flight.engine_level = engine_level.value_or(0);
    flight.rotation_carry = sim::RotationCarry{};

    flight.jump_fuel_capacity = std::max(equipment.jump_fuel_capacity, 1);
    flight.jump_fuel = std::clamp(equipment.jump_fuel, 0, flight.jump_fuel_capacity);

    flight.available_ordnance.reset();
    for (const guns::OrdnanceHold::Entry& entry : hold.entries())
        if (entry.count > 0) flight.available_ordnance.set(entry.id);

    // Weapons, the tractor beams, the energy clock and a full pool.
    flight_reset_weapons_at_launch(flight);

    flight.gun_cooling_factor =
        equipment.gun_cooler != 0
            ? (tuning && tuning->gun_cooling_factor ? *tuning->gun_cooling_factor : kStockImproverFactor)
            : 1.0f;
    flight.shield_recharge_rate =
        equipment.shield_regenerator != 0
            ? (tuning && tuning->shield_recharge_factor ? *tuning->shield_recharge_factor : kStockImproverFactor)
            : 1.0f;
    flight.repair_interval = repair_interval_for_tier(equipment.repair_droid_tier, tuning);
    flight.repair_progress = 0.0f;
    flight.ecm_percent = ecm_percent_for_tier(equipment.ecm_tier, tuning);

    // Switches kept from the last flight come back only outside Classic.
    flight.gun_toggles.fill(0);
    const bool restore = !classic && remembered.captured;
    if (restore) {
        for (std::size_t i = 0; i < 8; ++i) flight.gun_toggles[i] = remembered.gun_switches[i] ? 1 : 0;
        const std::int32_t kept = remembered.selected_ordnance;
        if (kept >= 1 && kept <= 255 && flight.available_ordnance.test(static_cast<std::size_t>(kept)))
            flight.selected_ordnance = kept;
    }
    flight.itts_on = restore && equipment.itts_available != 0 && remembered.extra_switch ? 1 : 0;

    flight.camera_view = 0;
    build_turret_seats(flight, equipment, turret_mounts, hull_class);

    reset_flight_mfds(flight.mfd_state);

    flight.comm_menu = CommMenuState{};
    flight.comm_face_id = 0;
    flight.comm_face_frame = 0;
    flight.queued_comm_lines.clear();
    flight.comm_send_queue.clear();
    flight.npc_ai_carry = -1;
    flight.chase_weapons_text.clear();
    flight.chase_target_text.clear();
    flight.hud_ship_name_items.clear();
    flight.mining_tally = game::MiningFlightTally{};
    flight.cargo_page_category = -1;
    flight.view_object_framed = 1;
    flight.cockpit_hidden = 0;
    flight.chase_hud_shown = 0;
    flight.generic_hud_chosen = 0;
    flight.mfd_notice_text.clear();
    flight.nav_notice.clear();
    flight.nav_notice_until = 0;
    flight.speed_readout_text.clear();

    if (kept_view != nullptr) flight_apply_view_at_launch(flight, *kept_view, world.player, classic);
}

}  // namespace voidhaul::screens
