#include <algorithm>
#include <cmath>

#include "sim/npc/maneuver.h"
#include "sim/npc/maneuver_detail.h"
#include "sim/vector_math.h"

// The start actions and steps of the 24 maneuvers.
namespace voidhaul::sim::maneuver_detail {

namespace {

constexpr float kFull = 256.0f;

bool high_bit(Rng& rng) { return rand15(rng) >= 16384; }
int scaled(Rng& rng, int n) { return rand15(rng) * n / 32768; }

float deg(float radians) { return radians * kRadToDeg; }
float own_speed(const NpcShip& ship) { return length(ship.velocity); }
float target_speed(const EngagedStep& step) { return step.target ? length(step.target->velocity) : 0.0f; }
Vector3 to_target(const NpcShip& ship, const EngagedStep& step) {
    return step.target ? step.target->position - ship.position : Vector3{};
}

void out_pitch_yaw(AiPilotState& ai) {
    ai.pitch_cmd = ai.jink_pitch;
    ai.yaw_cmd = ai.jink_yaw;
}

// BreakTurn and ScatterTurn: one of four directions; returns the chosen axis's rate in degrees.
float break_direction(NpcShip& ship, Rng& rng) {
    AiPilotState& ai = ship.ai;
    ai.choice = scaled(rng, 4);
    switch (ai.choice) {
        case 0: ai.jink_pitch = kFull; return deg(ship.flight.pitch_rate);
        case 1: ai.jink_pitch = -kFull; return deg(ship.flight.pitch_rate);
        case 2: ai.jink_yaw = kFull; return deg(ship.flight.yaw_rate);
        default: ai.jink_yaw = -kFull; return deg(ship.flight.yaw_rate);
    }
}

void end(AiPilotState& ai) { ai.reselect = 1; }

void steer_at_target(NpcShip& ship, const EngagedStep& step) {
    if (step.target) steer_at(ship, step.target->position, step.dt);
}

void station_keep(NpcShip& ship, const EngagedStep& step) {
    AiPilotState& ai = ship.ai;
    const GameObject& target = *step.target;
    const Vector3 up = target.orientation.row(1);
    Vector3 p = ship.position - target.position;
    const Vector3 flat = p - up * dot(p, up);
    if (length(flat) >= 0.001f) p = flat;
    steer_at(ship, ship.position + p, step.dt);
    const float v = length(target.velocity);
    const float product = dot(target.velocity, ship.velocity);
    if (v > 0.0f && product != 0.0f) {
        const float limit = product > 0.0f ? 1.5f * v : 0.5f * v;
        ai.commanded_speed += own_speed(ship) > limit ? -ship.flight.accel * step.dt : ship.flight.accel * step.dt;
        ai.commanded_speed = std::max(0.0f, ai.commanded_speed);
    } else if (own_speed(ship) == 0.0f) {
        ai.commanded_speed = 60.0f;
    }
    ai.commanded_speed = std::min(ai.commanded_speed, step.speed_limit);
    ai.afterburner_request = 0;
    end(ai);
}

}  // namespace

void start_maneuver(NpcShip& ship, const EngagedStep& step, Rng& rng) {
    AiPilotState& ai = ship.ai;
    const Vector3 d = to_target(ship, step);
    const Vector3 r0 = ship.orientation.row(0);
    const Vector3 r1 = ship.orientation.row(1);
    switch (ai.maneuver) {
        case kManeuverBreakTurn: {
            const float rate = break_direction(ship, rng);
            ai.phase = rate != 0.0f ? 90.0f / rate : 1.0f;
            ai.commanded_speed = 50.0f + std::max(target_speed(step), own_speed(ship));
            break;
        }
        case kManeuverCombatTurn:
            ai.jink_pitch = dot(r1, d) > 0.0f ? -kFull : kFull;
            ai.jink_yaw = dot(r0, d) > 0.0f ? -kFull : kFull;
            ai.phase = std::min(4.0f, ship.turn_budget /
                                          std::max({1.0f, deg(ship.flight.yaw_rate), deg(ship.flight.pitch_rate)}));
            ai.duration = std::min(4.0f, 4.0f * ship.reaction_time);
            break;
        case kManeuverScatterTurn: {
            const float rate = break_direction(ship, rng);
            ai.jink_roll = static_cast<float>(scaled(rng, 3) - 1) * kFull;
            const float angle = static_cast<float>(scaled(rng, 30)) + ship.scatter_angle;
            ai.phase = rate >= 50.0f ? angle / rate : 1.0f;
            ai.phase2 = ai.phase;
            ai.afterburner_request = 0;
            ai.commanded_speed = step.speed_limit;
            break;
        }
        case kManeuverEvadeBreak: {
            ai.jink_pitch = dot(r1, d) > 0.0f ? -kFull : kFull;
            ai.jink_roll = (dot(r0, d) > 0.0f) == (dot(r1, d) > 0.0f) ? kFull : -kFull;
            float rate = deg(ship.flight.pitch_rate);
            if (rate < 1.0f) rate = std::max(1.0f, deg(ship.flight.roll_rate));
            float t = 0.0f;
            if (step.distance > 0.0f && step.target) {
                const float closing = dot(ship.velocity - step.target->velocity, d) / step.distance;
                if (closing > 0.0f) t = step.distance / closing;
            }
            ai.stage = 1;
            ai.phase = std::min(t, ship.turn_budget / rate);
            ai.saved_time = ai.phase;
            break;
        }
        case kManeuverFlatTurn:
            ai.jink_yaw = dot(r0, d) <= 0.0f ? kFull : -kFull;
            ai.commanded_speed = 0.0f;
            ai.turned = 0.0f;
            ai.saved_speed = std::max(target_speed(step), own_speed(ship));
            break;
        case kManeuverBurnRun:
            ai.afterburner_request = 1;
            ai.phase = 2.0f;
            ai.commanded_speed = step.speed_limit;
            break;
        case kManeuverAfterburnerBurst:
            ai.afterburner_request = 1;
            ai.phase = std::min(2.0f, ship.reaction_time);
            break;
        case kManeuverThrottleMax:
            ai.afterburner_request = 0;
            ai.commanded_speed = step.speed_limit;
            break;
        case kManeuverRollJink: {
            float& axis = high_bit(rng) ? ai.jink_yaw : ai.jink_pitch;
            axis = high_bit(rng) ? kFull : -kFull;
            ai.jink_roll = high_bit(rng) ? kFull : -kFull;
            ai.afterburner_request = 0;
            ai.phase = 2.0f;
            ai.commanded_speed = step.speed_limit;
            break;
        }
        case kManeuverBrakeCoast:
            ai.commanded_speed = 0.0f;
            ai.afterburner_request = 0;
            ai.phase = 1.0f;
            break;
        case kManeuverJinkOscillate: {
            ai.choice = high_bit(rng) ? 1 : 0;
            const float sign = high_bit(rng) ? kFull : -kFull;
            (ai.choice == 1 ? ai.jink_pitch : ai.jink_yaw) = sign;
            const float rate = deg(ai.choice == 1 ? ship.flight.pitch_rate : ship.flight.yaw_rate);
            const float angle = static_cast<float>(scaled(rng, 31) + 45);
            ai.period = rate < 1.0f ? 1.0f : angle / rate;
            ai.phase = ai.period;
            ai.pause = 2.0f;
            ai.afterburner_request = 0;
            ai.commanded_speed = step.speed_limit;
            ai.count = scaled(rng, 3) * 2 + 4;
            break;
        }
        case kManeuverRollOscillate: {
            ai.jink_roll = high_bit(rng) ? 128.0f : -128.0f;
            ai.jink_yaw = static_cast<float>(scaled(rng, 3) - 1) * ai.jink_roll;
            const float rate = deg(ship.flight.roll_rate) * 0.5f;
            const float angle = static_cast<float>(scaled(rng, 31) + 30);
            ai.period = rate < 1.0f ? 1.0f : angle / rate;
            ai.phase = ai.period;
            ai.count = scaled(rng, 5) * 2 + 8;
            ai.pause = 0.0f;
            ai.afterburner_request = 0;
            ai.commanded_speed = target_speed(step) + 50.0f;
            break;
        }
        case kManeuverPitchLoop: {
            float elevation = 0.0f, azimuth = 0.0f;
            if (step.target) facing_error(ship, step.target->position, elevation, azimuth);
            ai.jink_pitch = elevation >= 0.0f ? -kFull : kFull;
            ai.commanded_speed = step.target && step.target->id != 0 ? target_speed(step) + 50.0f : step.speed_limit;
            ai.afterburner_request = 0;
            const float rate = deg(ship.flight.pitch_rate);
            ai.phase = rate < 1.0f ? 1.0f : 360.0f / rate;
            break;
        }
        case kManeuverWander: seed_wander_maneuver(ship, rng); break;
        case kManeuverJettisonCargo: ai.jettison_request = 1; break;
        default: break;
    }
}

void run_maneuver(NpcShip& ship, const EngagedStep& step, Rng& rng) {
    AiPilotState& ai = ship.ai;
    const float dt = step.dt;
    switch (ai.maneuver) {
        case kManeuverPursuit:
            pursuit_steering(ship, step);
            end(ai);
            break;
        case kManeuverInterceptRun:
            if (step.target) steer_at(ship, pursuit_aim(ship, *step.target), dt);
            ai.afterburner_request = 1;
            ai.commanded_speed = step.speed_limit;
            end(ai);
            break;
        case kManeuverHitJink:
            ai.phase += dt;
            if (ai.phase >= 2.0f) {
                end(ai);
            } else if (ai.phase < 0.5f) {
                ai.pitch_cmd = ai.jink_pitch;
            } else {
                ai.roll_cmd = ai.jink_roll;
            }
            break;
        case kManeuverBreakTurn:
            ai.phase -= dt;
            if (ai.phase > 0.0f) {
                out_pitch_yaw(ai);
            } else {
                ai.maneuver = kManeuverBreakRun;
                ai.commanded_speed = step.speed_limit;
                const float speed = own_speed(ship);
                ai.phase = speed <= 0.001f ? 1.0f : 2.0f * ship.radius / speed;
            }
            break;
        case kManeuverBreakRun:
        case kManeuverAfterburnerBurst:
            ai.phase -= dt;
            if (ai.phase <= 0.0f) end(ai);
            break;
        case kManeuverCombatTurn:
            ai.duration -= dt;
            ai.phase -= dt;
            if (ai.duration <= 0.0f) {
                end(ai);
            } else if (ai.phase <= 0.0f) {
                ai.maneuver = kManeuverCombatRun;
                ai.afterburner_request = 1;
                ai.phase = 2.0f;
                ai.commanded_speed = step.speed_limit;
            } else {
                out_pitch_yaw(ai);
            }
            break;
        case kManeuverCombatRun:
            ai.phase -= dt;
            ai.duration -= dt;
            ai.afterburner_request = ai.phase > 0.0f ? 1 : 0;
            if (ai.duration <= 0.0f) end(ai);
            break;
        case kManeuverScatterTurn:
            ai.phase -= dt;
            if (ai.phase <= 0.0f) {
                ai.maneuver = kManeuverScatterPursue;
                ai.phase = 4.0f * ai.phase2;
            } else {
                out_pitch_yaw(ai);
                ai.roll_cmd = ai.jink_roll;
            }
            break;
        case kManeuverScatterPursue:
        case kManeuverBrakePursue:
            pursuit_steering(ship, step);
            ai.phase -= dt;
            if (ai.phase <= 0.0f) end(ai);
            break;
        case kManeuverEvadeBreak:
            ai.phase -= dt;
            if (ai.phase <= 0.0f) {
                ai.stage += 1;
                if (ai.stage == 2) {
                    ai.jink_pitch = 0.0f;
                    ai.phase = 1.0f;
                    ai.commanded_speed = step.speed_limit;
                } else if (ai.stage == 3) {
                    ai.phase = ai.saved_time;
                } else if (ai.stage > 4) {
                    end(ai);
                    break;
                }
            }
            ai.pitch_cmd = ai.jink_pitch;
            ai.roll_cmd = ai.jink_roll;
            ai.afterburner_request = ai.stage == 2 ? 1 : 0;
            break;
        case kManeuverFlatTurn:
            if (ai.turned < 170.0f) {
                ai.turned += deg(ship.flight.yaw_rate) * dt;
                ai.yaw_cmd = ai.jink_yaw;
                if (own_speed(ship) < 60.0f) ai.commanded_speed = ai.saved_speed;
                ai.afterburner_request = 0;
                if (ai.turned >= 170.0f) end(ai);
            } else {
                steer_at_target(ship, step);
                end(ai);
            }
            break;
        case kManeuverBurnRun:
            ai.afterburner_request = 1;
            ai.phase -= dt;
            if (ai.phase <= 0.0f) {
                ai.maneuver = kManeuverBurnStop;
                ai.commanded_speed = 0.0f;
                steer_at_target(ship, step);
            }
            break;
        case kManeuverBurnStop:
            ai.afterburner_request = 0;
            steer_at_target(ship, step);
            end(ai);
            break;
        case kManeuverThrottleMax: end(ai); break;
        case kManeuverRollJink:
            ai.phase -= dt;
            if (ai.phase <= 0.0f) {
                end(ai);
            } else {
                out_pitch_yaw(ai);
                ai.roll_cmd = ai.jink_roll;
            }
            break;
        case kManeuverBrakeCoast:
            ai.phase -= dt;
            if (ai.phase <= 0.0f) {
                ai.maneuver = kManeuverBrakePursue;
                ai.phase = 2.0f;
            }
            break;
        case kManeuverJinkOscillate: {
            float& axis = ai.choice == 1 ? ai.jink_pitch : ai.jink_yaw;
            float& out = ai.choice == 1 ? ai.pitch_cmd : ai.yaw_cmd;
            if (ai.phase > 0.0f) {
                out = axis;
                ai.phase -= dt;
            } else if (ai.pause > 0.0f) {
                ai.pause -= dt;
            } else {
                ai.count -= 1;
                if (ai.count < 1) {
                    end(ai);
                    break;
                }
                ai.phase = ai.period - dt;
                if (ai.count % 2 == 0) {
                    ai.pause = 2.0f;
                } else {
                    axis = -axis;
                }
                out = axis;
            }
            break;
        }
        case kManeuverRollOscillate:
            ai.phase -= dt;
            if (ai.phase <= 0.0f) {
                ai.count -= 1;
                if (ai.count < 1) {
                    end(ai);
                    break;
                }
                ai.phase = ai.period;
                if (ai.count % 2 != 0) {
                    ai.jink_yaw = -ai.jink_yaw;
                    ai.jink_roll = -ai.jink_roll;
                }
            }
            ai.yaw_cmd = ai.jink_yaw;
            ai.roll_cmd = ai.jink_roll;
            break;
        case kManeuverPitchLoop:
            ai.phase -= dt;
            if (ai.phase <= 0.0f) {
                end(ai);
            } else {
                ai.pitch_cmd = ai.jink_pitch;
            }
            break;
        case kManeuverWander: wander_steering(ship, step.speed_limit, dt); break;
        case kManeuverStationKeep:
            if (step.target) station_keep(ship, step);
            break;
        case kManeuverJettisonCargo:
            seed_wander_maneuver(ship, rng);
            ai.maneuver = kManeuverWander;
            ai.opcode = 0;
            end(ai);
            break;
        default: break;
    }
}

}  // namespace voidhaul::sim::maneuver_detail
