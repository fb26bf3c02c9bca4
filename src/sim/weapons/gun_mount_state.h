#pragma once

#include <cstdint>

#include "formats/tables/guns.h"

namespace voidhaul::sim {

// A gun mount's state between steps, kept by its shooter (24 a ship).
struct GunMountState {
    float cooldown = 0.0f;  // seconds before the mount may fire again
    float heat = 0.0f;
    bool locked = false;  // overheated, or a whole burst finished
    float lock_left = 0.0f;
    float since_shot = 0.0f;
    guns::GunHeat heat_block;  // the heat block of the gun that fired last
    bool burst_continues = false;

    bool operator==(const GunMountState&) const = default;
};

// The charge of a charge gun's mount.
struct ChargeState {
    float charged_s = 0.0f;
    bool charging = false;
    bool full = false;
    bool release_queued = false;
    float release_level = -1.0f;  // 0-1: fire at this level next; -1 no release pending

    bool operator==(const ChargeState&) const = default;
};

// An AI pilot's gun preference.
struct AiGunRank {
    std::int32_t wear_weight = 0;
    std::int32_t damage_weight = 0;
    std::int32_t energy_weight = 0;
    std::int32_t gun_count = 0;  // ranked mounts that may fire, 0 to 4

    bool operator==(const AiGunRank&) const = default;
};

inline constexpr int kMaxGunMounts = 24;
inline constexpr int kMaxLauncherMounts = 8;

}  // namespace voidhaul::sim
