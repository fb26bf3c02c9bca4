#include "screens/flight/player_ship_motion.h"

#include <algorithm>
#include <cmath>

#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "sim/ship/rotation.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

using sim::Vector3;

float mobility_damage(const FlightState& flight, std::size_t index) {
    return static_cast<float>(flight.equipment_condition.mobility.damage[index]);
}

// What the last "turn" line reported, so that a steady turn writes twice a second at most.
struct TurnTraceMemory {
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    float since = 0.0f;
};

TurnTraceMemory& turn_trace_memory() {
    static TurnTraceMemory memory;
    return memory;
}

void trace_turn(const FlightState& flight, const sim::ShipControlInput& input, const sim::ShipFlightModel& model,
                const Vector3& forward_before, const Vector3& forward_after, float dt) {
    TurnTraceMemory& m = turn_trace_memory();
    m.since += dt;
    const bool moved = std::fabs(input.pitch - m.pitch) > 0.02f || std::fabs(input.yaw - m.yaw) > 0.02f ||
                       std::fabs(input.roll - m.roll) > 0.02f;
    const bool turning = input.pitch != 0.0f || input.yaw != 0.0f || input.roll != 0.0f;
    if (!moved && !(m.since >= 0.5f && turning)) return;
    const float rad_to_deg = 57.29578f;
    const float step = std::acos(std::clamp(sim::dot(forward_before, forward_after), -1.0f, 1.0f)) * rad_to_deg;
    log_message(Debug, "turn",
                     "player hull=%zu mode=%s yaw_defl=%.3f yaw_rate=%.1f pitch_defl=%.3f pitch_rate=%.1f "
                     "roll_defl=%.3f roll_rate=%.1f step_deg=%.4f (rates deg/s)",
                     static_cast<std::size_t>(flight.player_hull_index),
                     g_iExperienceMode == 0 ? "Classic" : "Enhanced/Modern", static_cast<double>(input.yaw),
                     static_cast<double>(model.yaw_rate * rad_to_deg), static_cast<double>(input.pitch),
                     static_cast<double>(model.pitch_rate * rad_to_deg), static_cast<double>(input.roll),
                     static_cast<double>(model.roll_rate * rad_to_deg), static_cast<double>(step));
    m = TurnTraceMemory{input.pitch, input.yaw, input.roll, 0.0f};
}

float estimated_length(const Vector3& v) {
    float c[3] = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    std::sort(c, c + 3);
    return c[2] + c[1] * (11.0f / 32.0f) + c[0] * 0.25f;
}

void roll_ship(sim::Matrix3x3& m, float radians) {
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const Vector3 r = m.row(0);
    const Vector3 u = m.row(1);
    m = sim::frame_of_rows(r * c + u * s, u * c - r * s, m.row(2));
}

}  // namespace

float damaged_turn_rate(float rate, float damage_percent) {
    const float intact = 100.0f - damage_percent;
    if (intact < 0.0f) return 0.0f;
    if (intact > 100.0f) return rate;
    return rate * intact / 100.0f;
}

sim::ShipFlightModel flight_rotation_model(const FlightState& flight, const sim::ShipControlInput& input,
                                           bool afterburner_burning) {
    sim::ShipFlightModel model;
    model.max_speed = flight.max_speed;
    model.afterburner_speed = afterburner_burning && flight.afterburner_fitted != 0 ? flight.afterburner_speed : 0.0f;
    model.accel = flight.acceleration;
    model.decel = flight.deceleration;
    model.afterburner_accel = flight.afterburner_acceleration;
    model.yaw_rate = damaged_turn_rate(
        flight.yaw_rate, mobility_damage(flight, input.yaw < 0.0f ? kMobilityYawLeft : kMobilityYawRight));
    model.pitch_rate = damaged_turn_rate(
        flight.pitch_rate, mobility_damage(flight, input.pitch < 0.0f ? kMobilityPitchUp : kMobilityPitchDown));
    model.roll_rate = damaged_turn_rate(
        flight.roll_rate,
        mobility_damage(flight, input.roll > 0.0f ? kMobilityRollClockwise : kMobilityRollCounterclockwise));
    return model;
}

void flight_turn_and_throttle(FlightState& flight, sim::GameObject& ship, const sim::ShipControlInput& input,
                              const ThrottleRequest& throttle, bool autopilot_active, bool turret_manned,
                              bool afterburner_burning, float dt) {
    const sim::ShipFlightModel model = flight_rotation_model(flight, input, afterburner_burning);
    const sim::ShipControlContext context{static_cast<std::uint8_t>(autopilot_active ? 1 : 0),
                                          static_cast<std::uint8_t>(turret_manned ? 1 : 0), 1};
    const Vector3 forward_before = ship.orientation.row(2);
    sim::ShipIntegrationResult result;
    sim::apply_rotation_commands(ship.orientation, input, context, model, dt, result, &flight.rotation_carry);
    if (autopilot_active || turret_manned) {
        if (throttle.mouse_changed) flight.lever_overridden = 1;
        return;
    }
    flight.set_speed = std::clamp(flight.set_speed + throttle.change * flight.max_speed * dt, 0.0f,
                                  std::max(flight.max_speed, 0.0f));
    if (throttle.mouse_changed) flight.lever_overridden = 1;
    if (throttle.lever) flight.set_speed = *throttle.lever * flight.max_speed;
    trace_turn(flight, input, model, forward_before, ship.orientation.row(2), dt);
}

void flight_tumble(FlightState& flight, sim::GameObject& ship, float dt) {
    std::array<float, 3>& spin = flight.spin_rates;
    if (spin[0] == 0.0f && spin[1] == 0.0f && spin[2] == 0.0f) return;
    const float pitch = spin[0] * dt;
    const float roll = spin[1] * dt;
    const float yaw = spin[2] * dt;
    const float decay = 1.0f - 1.5f * dt;
    for (float& r : spin) r *= decay;
    if (std::sqrt(spin[0] * spin[0] + spin[1] * spin[1] + spin[2] * spin[2]) < 0.01f) spin = {0.0f, 0.0f, 0.0f};
    if (pitch == 0.0f && roll == 0.0f && yaw == 0.0f) return;
    sim::rotate_pitch(ship.orientation, pitch);
    roll_ship(ship.orientation, roll);
    sim::rotate_yaw(ship.orientation, yaw);
    sim::reorthonormalize(ship.orientation);
}

void flight_move_ship(FlightState& flight, sim::GameObject& ship, sim::AutopilotState& autopilot, float aimed_speed,
                      float dt) {
    if (autopilot.active) {
        const float up_rate = damaged_turn_rate(flight.pitch_rate, mobility_damage(flight, kMobilityPitchUp));
        const float down_rate = damaged_turn_rate(flight.pitch_rate, mobility_damage(flight, kMobilityPitchDown));
        const float left_rate = damaged_turn_rate(flight.yaw_rate, mobility_damage(flight, kMobilityYawLeft));
        const float right_rate = damaged_turn_rate(flight.yaw_rate, mobility_damage(flight, kMobilityYawRight));
        const Vector3 to_destination = autopilot.destination - ship.position;
        if (sim::length(to_destination) < kAutopilotArrivalDistance) {
            ship.velocity = Vector3{};
            autopilot.active = false;
            autopilot.arrived = true;
            return;
        }
        const Vector3 dir = sim::normalized(to_destination);
        const float yaw_error = std::asin(std::clamp(sim::dot(ship.orientation.row(0), dir), -1.0f, 1.0f));
        const float pitch_error = std::asin(std::clamp(sim::dot(ship.orientation.row(1), dir), -1.0f, 1.0f));
        if (std::fabs(yaw_error) > 0.0001f || std::fabs(pitch_error) > 0.0001f) {
            const float yaw_limit = (yaw_error < 0.0f ? left_rate : right_rate) * dt;
            sim::rotate_yaw(ship.orientation, std::clamp(yaw_error, -yaw_limit, yaw_limit));
            const float pitch_limit = (pitch_error > 0.0f ? up_rate : down_rate) * dt;
            sim::rotate_pitch(ship.orientation, std::clamp(-pitch_error, -pitch_limit, pitch_limit));
            sim::reorthonormalize(ship.orientation);
        }
        ship.velocity = ship.orientation.row(2) * flight.max_speed;
        return;
    }
    const Vector3 aimed = ship.orientation.row(2) * aimed_speed;
    float acceleration = flight.acceleration;
    if (flight.afterburner_on != 0 && flight.afterburner_fitted != 0 && flight.afterburner_speed > 0.0f &&
        flight.afterburner_acceleration > 0.0f)
        acceleration = flight.afterburner_acceleration;
    else if (flight.deceleration > 0.0f && sim::length(ship.velocity) > aimed_speed + 0.5f)
        acceleration = flight.deceleration;
    Vector3 change = aimed - ship.velocity;
    const float step = acceleration * dt;
    const float exact = sim::length(change);
    if (estimated_length(change) > step && exact > 0.0f) change = change * (step / exact);
    ship.position = ship.position - change * (dt * 0.5f);
    ship.velocity = ship.velocity + change;
}

void flight_repair_step(FlightState& flight, float dt) {
    if (flight.local_ship_damage == 0 || !(flight.repair_interval > 0.0f)) return;
    flight.repair_progress += kRepairProgressPerSecond * dt;
    if (flight.repair_progress < flight.repair_interval) return;
    flight.repair_progress = 0.0f;
    sim::EquipmentCondition& c = flight.equipment_condition;

    float generator_damage = 0.0f;
    bool generator_working = false;
    for (const sim::EnergyGenerator& g : c.generators) {
        generator_damage += g.damage_percent;
        generator_working = generator_working || g.damage_percent < 100.0f;
    }
    if (generator_working && generator_damage > 0.0f) {
        for (sim::EnergyGenerator& g : c.generators) g.damage_percent = std::max(0.0f, g.damage_percent - 1.0f);
        return;
    }

    float& shield_damage = flight.shields.shield_damage_percent;
    const float whole = std::trunc(shield_damage);
    if (whole > 0.0f && whole < 100.0f) {
        shield_damage -= 1.0f;
        return;
    }

    static constexpr std::uint64_t kAll[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const int weighted = sim::mobility_weighted_percent(c.mobility, c.maxima, kAll);
    if (weighted >= 1 && weighted <= 99) {
        // The maxima pair the turn directions; each drive function stands alone.
        static constexpr std::size_t kMaximumOf[9] = {0, 0, 1, 1, 2, 2, 3, 4, 5};
        for (std::size_t i = 0; i < 9; ++i) {
            if (!(c.maxima.value[kMaximumOf[i]] > 0.0f)) continue;
            c.mobility.damage[i] = std::max(0, c.mobility.damage[i] - 1);
        }
        return;
    }

    auto repair_component = [](sim::EquipmentComponent& part, float& damage) {
        const float w = std::trunc(damage);
        if (!part.fitted || w < 1.0f || w >= 100.0f) return false;
        damage = std::max(0.0f, damage - 1.0f);
        part.damage_percent = damage;
        return true;
    };
    if (repair_component(c.scanner, c.scanner.damage_percent)) return;
    repair_component(c.jump_drive, flight.jump_drive_damage);
}

void flight_world_tick(sim::World& world, float dt) {
    for (const std::unique_ptr<sim::GameObject>& object : world.objects) {
        if (!object || object->alive == 0 || object->kind != sim::ObjectKind::kPlain) continue;
        object->position = object->position + object->velocity * dt;
    }
}

}  // namespace voidhaul::screens
