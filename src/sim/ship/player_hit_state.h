#pragma once

#include <cstdint>
#include <vector>

// What hits on the player's ship leave on the cockpit: cracks in the glass and the flash.
namespace voidhaul::sim {

struct PlayerCockpitDamageState {
    float accumulated = 0.0f;          // strength of the front hits so far
    std::vector<std::int32_t> cracks;  // crack slots shown, in the order they appeared

    bool operator==(const PlayerCockpitDamageState&) const = default;
};

struct PlayerHitFlashState {
    std::int32_t level = 0;  // 0: no flash; a stronger hit gives a lower level, 40 at most
    std::int32_t time = 0;

    bool operator==(const PlayerHitFlashState&) const = default;
};

}  // namespace voidhaul::sim
