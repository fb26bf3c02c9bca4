#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// The scripted ambush by a Quennari drone near the system's own scene zones.
namespace voidhaul::game {

struct DroneAmbushZone {
    std::uint8_t system = 0;
    std::uint32_t zone = 0;  // index of the owner's first marked zone
};

struct QuennariDroneAmbush {
    // Resets the ambush for a new flight.
    void start_flight();
    // Prepares it for the system entered; `game_flag` true in the expansion.
    void load_system(bool game_flag);
    // True when the drone is to spawn now.
    bool tick(std::optional<DroneAmbushZone> zone, const std::function<bool()>& player_owns_quennari_gun,
              const std::function<bool()>& drone_alive, const std::function<std::uint16_t()>& rand15);
};

}  // namespace voidhaul::game
