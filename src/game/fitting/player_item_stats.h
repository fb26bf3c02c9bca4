#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the mods make of the player's dealer items. An empty optional (or an unset cell) means
// the stock value applies; whoever reads these supplies it.
namespace voidhaul::game {

// Gun cooler, shield regenerator, speed enhancer, thrust enhancer; the last two are exactly
// 75/64.
inline constexpr std::array<float, 4> kStockImproverMultiplier{1.25f, 1.25f, 1.171875f, 1.171875f};

// One engine pool cell (hull slot, engine upgrade id).
struct EnginePoolStat {
    float capacity = 0.0f;  // pool units
    float recharge = 0.0f;  // pool units a second
    bool set = false;       // false: the stock pool of the level applies

    bool operator==(const EnginePoolStat&) const = default;
};

using EnginePoolTable = std::array<std::array<EnginePoolStat, 8>, 4>;  // [hull slot][engine upgrade id]

// The stats of one turret kind as the mod gives them; the seat's own rate, limits and rest
// direction are the reader's to supply.
struct TurretStats {
    bool traverse_set = false;
    bool traverse_absolute = false;
    float traverse_value = 0.0f;  // degrees a second
    float traverse_mul = 1.0f;    // on the seat's own rate
    float traverse_add = 0.0f;
    bool yaw_set = false;
    std::optional<std::pair<float, float>> yaw;  // [min, max]; empty while yaw_set: a free turn
    std::optional<std::pair<float, float>> pitch;
    std::optional<std::pair<float, float>> rest;  // [yaw, pitch], yaw positive to starboard

    bool operator==(const TurretStats&) const = default;
};

using LauncherRounds = std::array<std::optional<std::int32_t>, 2>;  // missile launcher, torpedo launcher

struct PlayerItemStats {
    std::array<std::optional<std::array<float, 4>>, 3> armour;  // by armour id: left, right, front, back
    std::array<std::optional<std::int32_t>, 3> ecm_lock_break;  // percent, by ECM package id - 1
    std::array<std::optional<float>, 2> repair_period;          // raw ticks, by droid id
    // By kind - 11: gun cooler, shield regenerator, speed enhancer, thrust enhancer.
    std::array<std::optional<float>, 4> improver_multiplier;
    std::optional<std::uint16_t> cargo_expansion_percent;  // of the hull's own hold
    std::array<std::optional<std::vector<std::uint8_t>>, 4> launcher_hardpoints;  // by hull slot
    std::array<LauncherRounds, 4> launcher_rounds;                                // by hull slot
    // Registered hulls whose launcher rounds differ from those of their slot.
    std::vector<std::pair<std::string, LauncherRounds>> hull_launcher_rounds;
    std::optional<float> afterburner_speed;  // factor on the hull's afterburner speed
    std::optional<float> afterburner_drain;  // pool units a second while lit
    std::optional<float> afterburner_accel;  // factor on acceleration while lit
    std::optional<std::int32_t> jump_drive_jumps;
    std::array<TurretStats, 3> turrets;  // tail, top, bottom

    bool operator==(const PlayerItemStats&) const = default;
};

}  // namespace voidhaul::game
