#pragma once

#include "formats/assets/skeleton.h"

#include <array>
#include <cstdint>
#include <vector>

namespace voidhaul::sim {

// Per turret seat 0-7 the kind of turret it takes: 0 tail, 1 top, 2 bottom; -1 no seat.
using TurretSeatDevices = std::array<std::int32_t, 8>;

// Which gun and launcher hardpoints a player hull has, which turret each belongs to, and
// the three bays (gun, launcher, gun) of up to eight turret seats. Seat i is turret i + 1.
struct PlayerHardpointLayout {
    static constexpr std::uint8_t kAbsent = 0xFE;      // *_turret: no such hardpoint
    static constexpr std::uint8_t kForward = 0xFF;     // *_turret: no turret's
    static constexpr std::uint8_t kNotABay = 0xFF;     // *_bay
    static constexpr std::uint8_t kInvalidSeat = 0xFD; // *_bay: its turret makes no seat

    // Turret number minus one, or kAbsent / kForward, by hardpoint number 0-31.
    std::array<std::uint8_t, 32> gun_turret;
    std::array<std::uint8_t, 32> launcher_turret;
    // Place in the seat's triple: 0 or 2 for guns, 1 for a launcher.
    std::array<std::uint8_t, 32> gun_bay;
    std::array<std::uint8_t, 32> launcher_bay;
    // First gun bay, launcher bay, second gun bay as hardpoint numbers; -1 none.
    std::array<std::array<std::int8_t, 3>, 8> seats;
    TurretSeatDevices seat_kinds;

    PlayerHardpointLayout();

    // Records that do not fit (number above 31, a number already taken, turret above 128)
    // are skipped; a turret that is not two guns and at most one launcher marks its
    // hardpoints kInvalidSeat and makes no seat; a valid turret above 8 marks its bays only.
    static PlayerHardpointLayout from_records(const std::vector<skeleton::Hardpoint>& guns,
                                              const std::vector<skeleton::Hardpoint>& launchers,
                                              const TurretSeatDevices& seat_kinds);

    bool operator==(const PlayerHardpointLayout&) const = default;
};

}  // namespace voidhaul::sim
