#include "sim/npc/maneuver.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "sim/log.h"
#include "sim/npc/maneuver_detail.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {

using maneuver_detail::EngagedStep;

namespace {

constexpr float kFarRange = 5000.0f;
constexpr float kLeadRange = 4500.0f;
constexpr float kLeadCone = 0.8984375f;
constexpr std::uint8_t kLastOpcode = 24;

struct OpcodeRow {
    AiManeuver maneuver;
    bool own_body;
};

constexpr std::array<OpcodeRow, 25> kOpcodes{{
    {kManeuverWander, true},           {kManeuverPursuit, false},       {kManeuverThrottleMax, true},
    {kManeuverInterceptRun, true},     {kManeuverPursuit, true},        {kManeuverStationKeep, true},
    {kManeuverCombatTurn, true},       {kManeuverEvadeBreak, true},     {kManeuverPursuit, true},
    {kManeuverPursuit, false},         {kManeuverBurnRun, true},        {kManeuverAfterburnerBurst, true},
    {kManeuverRollJink, true},         {kManeuverPitchLoop, true},      {kManeuverFlatTurn, true},
    {kManeuverScatterTurn, true},      {kManeuverPursuit, false},       {kManeuverBreakTurn, true},
    {kManeuverJinkOscillate, true},    {kManeuverRollOscillate, true},  {kManeuverBrakeCoast, true},
    {kManeuverPursuit, false},         {kManeuverHitJink, true},        {kManeuverJettisonCargo, true},
    {kManeuverPursuit, true},
}};

// Opcodes not flown toward a point.
bool point_mode_skips(std::uint8_t opcode) {
    switch (opcode) {
        case 6: case 7: case 8: case 10: case 13: case 14: case 15: case 16: case 17: case 19: case 20: return true;
        default: return false;
    }
}

// One flag an opcode, for the whole process: the simulation runs on one thread.
std::array<bool, 26>& warned_opcodes() {
    static std::array<bool, 26> warned{};
    return warned;
}

float armour_sum(const NpcShip& ship) {
    float sum = 0.0f;
    for (const float a : ship.defence.armour) sum += a;
    return sum;
}

std::size_t skill_column(AiPilotSkill skill, int r) {
    switch (skill) {
        case 0: return r < 70 ? 0 : r < 90 ? 1 : 2;
        case 1: return r < 15 ? 0 : r < 85 ? 1 : 2;
        case 2: return r < 10 ? 0 : r < 30 ? 1 : 2;
        default: return 1;
    }
}

int aim_level(AiPilotSkill skill, int r) {
    switch (skill) {
        case 0: return r < 10 ? 0 : r < 40 ? 1 : 2;
        case 1: return r < 25 ? 0 : r < 75 ? 1 : 2;
        case 2: return r < 60 ? 0 : r < 90 ? 1 : 2;
        default: return 0;
    }
}

const char* skill_name(AiPilotSkill s) { return s < kSkillNames.size() ? kSkillNames[s] : "?"; }
const char* morale_name(AiPilotMorale m) { return m < kMoraleNames.size() ? kMoraleNames[m] : "?"; }

const std::vector<maneuver::Row>& rows_of(const NpcShip& ship, const maneuver::Tables& tables) {
    static const std::vector<maneuver::Row> kNone;
    if (!ship.maneuvers.empty()) return ship.maneuvers;
    return ship.morale < tables.by_morale.size() ? tables.by_morale[ship.morale] : kNone;
}

std::uint32_t base_condition(const NpcShip& ship) {
    const AiPilotState& ai = ship.ai;
    std::uint32_t c = 0;
    if (ai.near_incoming) c |= kCondNearIncoming;
    if (ai.pursued) c |= kCondPursued;
    if (ai.outnumbered) c |= kCondOutnumbered;
    if (ai.maneuver_armour_memo >= 0.0f && armour_sum(ship) < ai.maneuver_armour_memo) c |= kCondArmourFell;
    if (ship.flight.afterburner_speed > ship.flight.max_speed) c |= kCondAfterburner;
    return c;
}

std::uint32_t finish_condition(std::uint32_t c, bool imminent) {
    if (imminent) c = (c & ~0x003Eu) | kCondImminent;
    return c;
}

// Whether this evaluating step chooses anew; remembers what it saw.
bool choice_due(AiPilotState& ai, std::uint32_t target_id, bool armour_fell) {
    const bool due = ai.reselect || target_id != ai.previous_target || armour_fell || (ai.imminent && !ai.previous_imminent);
    ai.previous_imminent = ai.imminent;
    ai.previous_target = target_id;
    return due;
}

void log_choice(const NpcShip& ship, std::uint32_t condition, std::uint8_t previous, std::uint8_t opcode,
                const char* tail, int hostile) {
    if (log_level() <= 0) return;
    const char* name = opcode >= kLastOpcode ? "Pursuit" : ai_maneuver_name(maneuver_for_opcode(opcode));
    const char* body = opcode_has_own_body(opcode) ? "ported" : "DIVERGENT";
    if (hostile < 0) {
        log_message(LogSeverity::kTrace, "ai",
                    "ship=%u faction=%s tier=%u skill=%s morale=%s cond=0x%04X prev_opcode=%u new_opcode=%u "
                    "maneuver=%s body=%s notarget=1",
                    ship.id, faction_name(ship.faction), ship.relation.tier, skill_name(ship.skill),
                    morale_name(ship.morale), condition, previous, opcode, name, body);
        return;
    }
    log_message(LogSeverity::kTrace, "ai",
                "ship=%u faction=%s tier=%u skill=%s morale=%s cond=0x%04X prev_opcode=%u new_opcode=%u maneuver=%s "
                "body=%s hostile=%d%s",
                ship.id, faction_name(ship.faction), ship.relation.tier, skill_name(ship.skill), morale_name(ship.morale),
                condition, previous, opcode, name, body, hostile, tail);
}

void warn_once(const NpcShip& ship, std::uint8_t opcode) {
    const std::size_t flag = std::min<std::size_t>(opcode, 25);
    if (warned_opcodes()[flag]) return;
    warned_opcodes()[flag] = true;
    log_message(LogSeverity::kWarning, "ai",
                "ship=%u selected opcode %u, whose own real body is not ported -- %s. Further selections of this "
                "opcode are not repeated.",
                ship.id, opcode, "falling back to the pursuit run");
}

void draw_aim_offset(NpcShip& ship, const GameObject& target, float target_radius, Rng& rng) {
    const int level = aim_level(ship.skill, rand15(rng) % 100);
    const bool negative = rand15(rng) >= 16384;
    const Vector3 axis = rand15(rng) >= 16384 ? target.orientation.row(1) : target.orientation.row(0);
    if (level == 0 || !(target_radius > 0.0f)) {
        ship.ai.aim_offset = {};
        return;
    }
    ship.ai.aim_offset = axis * ((negative ? -0.5f : 0.5f) * target_radius * static_cast<float>(level));
}

void steer_log(const NpcShip& ship, const GameObject& target, float dt) {
    AiPilotState& ai = const_cast<NpcShip&>(ship).ai;
    ai.steer_log_clock += dt;
    if (log_level() <= 0 || ai.steer_log_clock < 0.5f) return;
    ai.steer_log_clock = 0.0f;
    float elevation = 0.0f, azimuth = 0.0f;
    maneuver_detail::facing_error(ship, target.position, elevation, azimuth);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    log_message(LogSeverity::kTrace, "ai steer",
                "t=%u ship=%u maneuver=%s facing_err(pitch=%.0f,yaw=%.0f) cmd(pitch=%.0f,yaw=%.0f,roll=%.0f) "
                "rate(pitch=%.1f,yaw=%.1f,roll=%.1f) phase_s=%.3f commanded_speed=%.0f actual_speed=%.0f accel=%.0f "
                "afterburner=%d",
                static_cast<unsigned>(ms.count()), ship.id, ai_maneuver_name(ai.maneuver), elevation, azimuth,
                ai.pitch_cmd, ai.yaw_cmd, ai.roll_cmd, ship.flight.pitch_rate * kRadToDeg,
                ship.flight.yaw_rate * kRadToDeg, ship.flight.roll_rate * kRadToDeg, ai.phase, ai.commanded_speed,
                length(ship.velocity), ship.flight.accel, ai.afterburner_request);
}

}  // namespace

const std::array<const char*, 24> kManeuverNames{
    "Pursuit",       "InterceptRun",     "HitJink",     "BreakTurn",     "BreakRun",      "CombatTurn",
    "CombatRun",     "ScatterTurn",      "ScatterPursue", "EvadeBreak",  "FlatTurn",      "BurnRun",
    "BurnStop",      "AfterburnerBurst", "ThrottleMax", "RollJink",      "BrakeCoast",    "BrakePursue",
    "JinkOscillate", "RollOscillate",    "PitchLoop",   "Wander",        "StationKeep",   "JettisonCargo"};

const char* ai_maneuver_name(AiManeuver maneuver) {
    return maneuver < kManeuverNames.size() ? kManeuverNames[maneuver] : "?";
}

AiManeuver maneuver_for_opcode(std::uint8_t opcode) {
    return opcode <= kLastOpcode ? kOpcodes[opcode].maneuver : static_cast<AiManeuver>(kManeuverPursuit);
}

bool opcode_has_own_body(std::uint8_t opcode) { return opcode <= kLastOpcode && kOpcodes[opcode].own_body; }

std::uint8_t choose_maneuver_opcode(const std::vector<maneuver::Row>& rows, std::uint32_t condition, std::size_t column) {
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const maneuver::Row& row = rows[i];
        if ((row.mask0 & condition) == row.mask0 && (row.mask1 & condition) == 0) return row.opcodes[column];
    }
    return 0;
}

void seed_wander_maneuver(NpcShip& ship, Rng& rng) {
    float c[3];
    for (float& v : c) {
        const bool negative = rand15(rng) >= 16384;
        const float magnitude = static_cast<float>((rand15(rng) * 101) >> 15);
        v = negative ? -magnitude : magnitude;
    }
    const Vector3 d{c[0], c[1], c[2]};
    const float l = length(d);
    ship.ai.wander_point = l > 1e-4f ? ship.position + d * (5000.0f / l) : ship.position + Vector3{0.0f, 0.0f, 5000.0f};
    ship.ai.phase = std::clamp(8.0f * ship.reaction_time, 2.0f, 8.0f);
    ship.ai.afterburner_request = 0;
}

void force_ai_kill_jink(NpcShip& ship, Rng& rng) {
    AiPilotState& ai = ship.ai;
    ai.maneuver = kManeuverHitJink;
    ai.opcode = kHitJinkOpcode;
    ai.reselect = 0;
    ai.phase = 0.0f;
    ai.jink_pitch = 0.0f;
    ai.jink_yaw = 0.0f;
    ai.jink_roll = 0.0f;
    ai.jink_pitch = rand15(rng) >= 16384 ? 256.0f : -256.0f;
    ai.jink_roll = rand15(rng) < 16384 ? -256.0f : 256.0f;
}

void update_engaged_npc(NpcShip& ship, const GameObject& target, bool hostile, bool evaluate, float distance,
                        float speed_limit, float target_radius, float dt, Rng& rng, const maneuver::Tables& tables,
                        bool point_mode) {
    AiPilotState& ai = ship.ai;
    ai.pitch_cmd = ai.yaw_cmd = ai.roll_cmd = 0.0f;
    ai.afterburner_request = 0;
    ai.lead_target = 0;
    const EngagedStep step{&target, distance, speed_limit, target_radius, dt};
    if (evaluate) {
        std::uint32_t c = base_condition(ship) | kCondHasTarget;
        if (hostile) c |= kCondHostile;
        if (ai.moving_to_point || ai.target_is_owner) c |= kCondPointOrOwner;
        const bool far = distance > kFarRange;
        if ((point_mode || hostile || ai.target_is_owner) && far) c |= kCondFar;
        if (!point_mode && distance < ship.close_margin + ship.radius + target_radius) c |= kCondNear;
        c = finish_condition(c, ai.imminent);
        const bool fell = (c & kCondArmourFell) != 0;
        ai.maneuver_armour_memo = armour_sum(ship);
        if (hostile && distance < kLeadRange) {
            const Vector3 d = normalized(target.position - ship.position);
            if (dot(ship.orientation.row(2), d) > kLeadCone) ai.lead_target = 1;
        }
        if (choice_due(ai, target.id, fell)) {
            ai.reselect = 0;
            const std::vector<maneuver::Row>& rows = rows_of(ship, tables);
            std::uint8_t opcode = 0;
            if (rows.empty()) {
                opcode = distance <= kFarRange ? 4 : 3;
            } else {
                opcode = choose_maneuver_opcode(rows, c, skill_column(ship.skill, rand15(rng) % 100));
            }
            const std::uint8_t previous = ai.opcode;
            if (fell && ai.maneuver == kManeuverHitJink && ai.phase < 2.0f) {
                log_choice(ship, c, previous, opcode, " jink_preempt=1", hostile ? 1 : 0);
                ai.opcode = kHitJinkOpcode;
            } else {
                log_choice(ship, c, previous, opcode, "", hostile ? 1 : 0);
                if (!(opcode == previous && opcode == 6)) {
                    ai.opcode = opcode;
                    ai.jink_pitch = ai.jink_yaw = ai.jink_roll = 0.0f;
                    ai.maneuver = maneuver_for_opcode(opcode);
                    if (opcode > kLastOpcode || !opcode_has_own_body(opcode)) warn_once(ship, opcode);
                    if (point_mode && point_mode_skips(opcode)) {
                        ai.reselect = 1;
                    } else if (opcode <= 23) {
                        maneuver_detail::start_maneuver(ship, step, rng);
                    }
                    if (opcode == 3 || opcode == 4) draw_aim_offset(ship, target, target_radius, rng);
                }
            }
        }
    }
    if (point_mode && point_mode_skips(ai.opcode)) {
        ai.reselect = 1;
        ai.commanded_speed = speed_limit;
        return;
    }
    maneuver_detail::run_maneuver(ship, step, rng);
    steer_log(ship, target, dt);
}

void update_unengaged_npc(NpcShip& ship, float speed_limit, bool evaluate, float dt, Rng& rng,
                          const maneuver::Tables& tables) {
    AiPilotState& ai = ship.ai;
    ai.pitch_cmd = ai.yaw_cmd = ai.roll_cmd = 0.0f;
    ai.afterburner_request = 0;
    if (evaluate) {
        const std::uint32_t c = finish_condition(base_condition(ship), ai.imminent);
        if (choice_due(ai, 0, (c & kCondArmourFell) != 0)) {
            ai.reselect = 0;
            const std::vector<maneuver::Row>& rows = rows_of(ship, tables);
            const std::uint8_t opcode =
                rows.empty() ? 0 : choose_maneuver_opcode(rows, c, skill_column(ship.skill, rand15(rng) % 100));
            log_choice(ship, c, ai.opcode, opcode, "", -1);
            ai.opcode = opcode;
            ai.jink_pitch = ai.jink_yaw = ai.jink_roll = 0.0f;
            ai.maneuver = maneuver_for_opcode(opcode);
            if (opcode > 23) {
                ai.reselect = 1;
                ai.commanded_speed = speed_limit;
                return;
            }
            if (opcode == 0) {
                seed_wander_maneuver(ship, rng);
            } else {
                ai.reselect = 1;
            }
        }
    }
    if (ai.maneuver == kManeuverWander) {
        maneuver_detail::wander_steering(ship, speed_limit, dt);
    } else {
        ai.commanded_speed = speed_limit;
    }
}

namespace maneuver_detail {

float command_for(float angle, float budget) {
    if (budget <= 0.0f) return 0.0f;
    if (std::fabs(angle) >= budget) return angle < 0.0f ? -256.0f : 256.0f;
    return 256.0f * angle / budget;
}

void facing_error(const NpcShip& ship, const Vector3& point, float& elevation, float& azimuth) {
    const Vector3 rel = point - ship.position;
    const float x = dot(ship.orientation.row(0), rel);
    const float up = dot(ship.orientation.row(1), rel);
    const float fwd = dot(ship.orientation.row(2), rel);
    const float l = length(rel);
    elevation = azimuth = 0.0f;
    if (l < 1e-4f) return;
    elevation = std::asin(std::clamp(up / l, -1.0f, 1.0f)) * kRadToDeg;
    if (fwd < 0.0f) elevation = -elevation;
    azimuth = std::atan2(x, fwd) * kRadToDeg;
}

void steer_at(NpcShip& ship, const Vector3& point, float dt) {
    if (length(point - ship.position) < 1e-4f) {
        ship.ai.pitch_cmd = ship.ai.yaw_cmd = 0.0f;
        return;
    }
    float elevation = 0.0f, azimuth = 0.0f;
    facing_error(ship, point, elevation, azimuth);
    ship.ai.pitch_cmd = command_for(elevation, ship.flight.pitch_rate * kRadToDeg * dt);
    ship.ai.yaw_cmd = command_for(azimuth, ship.flight.yaw_rate * kRadToDeg * dt);
}

Vector3 pursuit_aim(const NpcShip& ship, const GameObject& target) {
    Vector3 aim = target.position + ship.ai.aim_offset;
    if (!ship.ai.lead_target) return aim;
    const float d = distance(ship.position, aim);
    const float a = length(target.velocity);
    if (d < 0.001f || a < 0.001f) return aim;
    const float b = length(ship.orientation.row(2) * 1000.0f + ship.velocity);
    const float c = dot(ship.position - aim, target.velocity) / (d * a);
    const float q = b * b - a * a * (1.0f - c * c);
    if (q >= 0.0f) {
        const float s = std::sqrt(q) + a * c;
        if (s > 0.001f) aim += target.velocity * (d / s);
    }
    return aim;
}

void pursuit_steering(NpcShip& ship, const EngagedStep& step) {
    if (!step.target) return;
    const GameObject& target = *step.target;
    steer_at(ship, pursuit_aim(ship, target), step.dt);
    const float d = step.distance;
    const float g = 600.0f + ship.radius + step.target_radius;
    const float v = length(target.velocity);
    const std::int32_t f = truncate_i32(dot(target.velocity, ship.orientation.row(2)));
    float speed = 0.0f;
    if (f < 0 || (f == 0 && v == 0.0f)) {
        speed = d < g ? step.speed_limit * 0.125f : d < kFarRange ? step.speed_limit * 0.5f : step.speed_limit;
    } else if (d < g) {
        speed = v * 0.125f;
    } else if (d < (g + kFarRange) / 2.0f) {
        speed = v;
    } else {
        speed = d < kFarRange ? v * 1.5f : v * 2.0f;
    }
    ship.ai.commanded_speed = std::max(100.0f, speed);
}

void wander_steering(NpcShip& ship, float speed_limit, float dt) {
    AiPilotState& ai = ship.ai;
    steer_at(ship, ai.wander_point, dt);
    const float d = distance(ship.position, ai.wander_point);
    const float speed = d < ship.radius + 600.0f ? speed_limit * 0.125f : d < kFarRange ? speed_limit * 0.5f : speed_limit;
    ai.commanded_speed = std::max(100.0f, speed);
    ai.afterburner_request = 0;
    ai.phase -= dt;
    if (ai.phase <= 0.0f) ai.reselect = 1;
}

}  // namespace maneuver_detail

}  // namespace voidhaul::sim
