#pragma once

#include <array>
#include <cstdint>

namespace voidhaul::screens {

// One gun group's charge between gun updates; a stale update or a change of seat resets all.
struct GunGroupCharge {
    float charge = 0.0f;
    std::int32_t count = 0;
    std::uint8_t flag = 0;
    std::int64_t time_ns = -1;  // -1 never

    bool operator==(const GunGroupCharge&) const = default;
};

inline constexpr std::size_t kGunGroupCount = 24;
using GunGroupCharges = std::array<GunGroupCharge, kGunGroupCount>;

}  // namespace voidhaul::screens
