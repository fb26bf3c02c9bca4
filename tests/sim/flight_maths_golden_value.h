#pragma once

// Float bits of the golden run (tests/sim/flight_maths_golden.h): the rotation matrix and
// carries, the turret's yaw, pitch and aim, the mount's heat and delay clock.
namespace voidhaul::sim::testing {

inline constexpr const char* kFlightMathsGolden =
    "3f297d663f3d4c1dbdf9e464beb069893ee3cb143f539ed93f2a60edbf0158463f0ca1823cbfcc80bd8785a03ddb9940|c158273bc1200000bf4f83c3bf0fe12f3e2865163e04e6523dcfb2663f7c80eebf122f193f5224f1bc17c851|425f069a3ebd70a4";

}  // namespace voidhaul::sim::testing
