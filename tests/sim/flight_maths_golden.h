#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/weapons/gun_heat.h"
#include "sim/ship/rotation.h"
#include "sim/weapons/turret_aiming.h"

// One run of turning, aiming and cooling whose float bits both programs must reproduce: the
// same text from the server's and the client's link sets.
namespace voidhaul::sim::testing {

inline void append_bits(std::string& out, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    char text[12];
    std::snprintf(text, sizeof text, "%08x", bits);
    out += text;
}

inline std::string flight_maths_golden_text() {
    std::string out;
    Matrix3x3 m;
    RotationCarry carry;
    ShipFlightModel model;
    model.pitch_rate = 1.1f;
    model.roll_rate = 1.7f;
    model.yaw_rate = 0.9f;
    ShipControlInput input;
    input.pitch = 0.73f;
    input.roll = -0.41f;
    input.yaw = 0.58f;
    ShipIntegrationResult result;
    for (int frame = 0; frame < 40; ++frame) {
        const float dt = frame % 3 == 0 ? 0.0515f : 0.0166667f;
        apply_rotation_commands(m, input, ShipControlContext{}, model, dt, result, &carry);
    }
    for (const float v : m.m) append_bits(out, v);
    append_bits(out, carry.pitch);
    append_bits(out, carry.roll);
    append_bits(out, carry.yaw);
    out += '|';

    Turret turret;
    turret.offset = {1.5f, 2.0f, -3.0f};
    turret.traverse_dps = 90.0f;
    turret.yaw_min = -120.0f;
    turret.yaw_max = 120.0f;
    turret.pitch_min = -10.0f;
    turret.pitch_max = 80.0f;
    turret.kind = 2;
    turret.kind_rest = true;
    GameObject ship;
    ship.orientation = m;
    ship.position = {100.0f, -40.0f, 250.0f};
    for (int frame = 0; frame < 30; ++frame)
        turret_track_point(turret, ship, Vector3{-300.0f, 500.0f, 120.0f}, 0.0166667f, 2.0f);
    append_bits(out, turret.yaw);
    append_bits(out, turret.pitch);
    for (const float v : turret.aim.m) append_bits(out, v);
    out += '|';

    GunMountState mount;
    mount.heat = 57.0f;
    guns::GunHeat heat;
    heat.cool_per_s = 13.3f;
    heat.cool_delay_s = 0.37f;
    for (int step = 0; step < 9; ++step) cool_heat(mount, heat, 0.0515f);
    append_bits(out, mount.heat);
    append_bits(out, mount.since_shot);
    return out;
}

}  // namespace voidhaul::sim::testing
