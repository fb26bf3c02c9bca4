#pragma once

// Degrees and radians in single precision, as the stock maths converts them. The figures are
// the exact float constants the simulation's golden values were pinned with.
namespace voidhaul {

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

}  // namespace voidhaul
