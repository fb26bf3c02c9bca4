#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "sim/weapons/gun_fire.h"

// The trace lines of the player's gun fire: what fired with the pool before and after, and
// the shots refused for lack of energy, gathered per gun slot and reported about every
// quarter second. Main thread.
namespace voidhaul::screens {

inline constexpr std::uint64_t kGunRefusalReportNs = 250'000'000;

// Refusals counted per mount slot since each slot's last report.
struct GunRefusalLog {
    std::array<std::int32_t, 32> count{};
    std::array<std::uint64_t, 32> reported_ns{};
};

// The process's counters, used by log_player_gun_fire.
GunRefusalLog& player_gun_refusal_log();

// Once a frame after the player's guns fired; pool figures are percent of the capacity.
void log_player_gun_fire(const sim::GunFireResult& fire, const std::vector<savegame::GunMount>& mounts,
                         const std::vector<guns::GunType>& gun_types, float pool_percent_before,
                         float pool_percent_after, float pool_capacity, std::uint64_t now_ns);
void log_player_gun_fire(GunRefusalLog& refusals, const sim::GunFireResult& fire,
                         const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                         float pool_percent_before, float pool_percent_after, float pool_capacity,
                         std::uint64_t now_ns);

}  // namespace voidhaul::screens
