#pragma once

namespace voidhaul::sim {

// A ship's flight constants, integrated by the flight model: the one record of them, which the
// hull tables read into and the rules scale. Speeds in the skeleton's units (kps), turn rates
// in radians a second.
struct ShipFlightModel {
    float max_speed = 0.0f;
    float afterburner_speed = 0.0f;
    float accel = 0.0f;
    float decel = 0.0f;
    float afterburner_accel = 0.0f;
    float yaw_rate = 0.0f;
    float pitch_rate = 0.0f;
    float roll_rate = 0.0f;
};

}  // namespace voidhaul::sim
