#pragma once

#include <array>
#include <cstdint>

#include "sim/weapons/gun_mount_state.h"
#include "sim/world/handles.h"
#include "sim/npc/maneuver.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {

// A ship's phase-decode progress against a phase-shielded target. The reset state is all
// zero with no ordnance (-1).
struct PhaseDecodeState {
    float elapsed_s = 0.0f;  // progress, at most the decode time
    std::uint8_t decoded = 0;
    std::uint32_t ship_id = 0;  // the ship decoded
    float over_turn_s = 0.0f;   // the nose has swung faster than the turn limit this long
    std::uint8_t decoding = 0;  // advanced in the last step, not yet complete
    float held_s = 0.0f;        // how long a completed decode has been held
    std::int32_t ordnance_id = -1;
    bool previous_forward_known = false;
    Vector3 previous_forward;

    bool operator==(const PhaseDecodeState&) const = default;
};

// An NPC pilot's state between AI steps: targeting and clearance, the maneuver and its
// steering, then the weapon members. A new pilot starts with opcode 4 and `reselect` set.
struct AiPilotState {
    RegisteredHandle target;

    // Targeting, clearance, fixed point and ownership bookkeeping.
    float target_timer = 0.0f;
    std::uint8_t pursued = 0;
    std::uint8_t imminent = 0;
    std::uint32_t threat = 0;
    std::uint32_t pursuer = 0;
    std::uint8_t outnumbered = 0;
    std::uint8_t near_incoming = 0;
    std::uint8_t moving_to_point = 0;
    Vector3 point;
    std::uint8_t target_is_owner = 0;
    std::uint32_t leave_player = 0;
    std::uint8_t jettison_request = 0;

    // Maneuver and steering.
    std::uint8_t opcode = 4;
    std::uint8_t reselect = 1;
    AiManeuver maneuver = kManeuverPursuit;
    float phase = 0.0f;
    float phase2 = 0.0f;
    float duration = 0.0f;
    float saved_time = 0.0f;
    std::int32_t stage = 0;
    std::int32_t count = 0;
    float period = 0.0f;
    float pause = 0.0f;
    std::int32_t choice = 0;
    float turned = 0.0f;
    float saved_speed = 0.0f;
    Vector3 wander_point;
    std::uint8_t previous_imminent = 0;
    std::uint32_t previous_target = 0;
    float maneuver_armour_memo = 0.0f;
    Vector3 aim_offset;
    float pitch_cmd = 0.0f;
    float yaw_cmd = 0.0f;
    float roll_cmd = 0.0f;
    float jink_pitch = 0.0f;
    float jink_yaw = 0.0f;
    float jink_roll = 0.0f;
    float commanded_speed = 0.0f;
    std::uint8_t afterburner_request = 0;
    std::uint8_t lead_target = 0;
    float steer_log_clock = 0.0f;

    // Guns, indexed by mount.
    std::array<GunMountState, kMaxGunMounts> gun_states{};
    std::array<ChargeState, kMaxGunMounts> gun_charges{};
    std::array<std::uint8_t, kMaxGunMounts> first_delay_done{};
    std::array<float, kMaxGunMounts> full_hold_s{};

    // Launchers, the ordnance gate and the phase decode.
    std::array<float, kMaxLauncherMounts> mount_reloads{};
    std::array<std::int32_t, kMaxLauncherMounts> mount_rounds{};
    std::array<std::uint8_t, kMaxLauncherMounts> mount_ordnance{};
    float ordnance_wait = 0.0f;
    std::int32_t last_round_slot = -1;
    std::uint64_t last_round_spawn_ns = 0;
    float pending_ordnance_wait = 0.0f;
    PhaseDecodeState decode;
    std::uint8_t decode_ordnance_id = 0;  // the launch's copy of decode.ordnance_id, 0 for none
    std::int32_t current_ordnance = -1;   // the ordnance id the pilot has selected, -1 none

    // Turret aim, degrees, and the flak shell wait.
    std::array<float, kMaxGunMounts> turret_yaw{};
    std::array<float, kMaxGunMounts> turret_pitch{};
    std::uint16_t shell_wait_ms = 0;
};

}  // namespace voidhaul::sim
