#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/values/rng.h"

namespace voidhaul::sim {

// Drive damage percentages 0-100: pitch up, pitch down, yaw left, yaw right, roll clockwise,
// roll counterclockwise, then speed, acceleration and afterburner.
struct MobilityCondition {
    std::array<std::int32_t, 9> damage{};

    bool operator==(const MobilityCondition&) const = default;
};

// The undamaged figures that weight the drive items: pitch, yaw and roll rates x 100, top
// speed, acceleration, afterburner speed. Items 0-1 use the first, 2-3 the second, 4-5 the
// third, 6, 7 and 8 one each.
struct MobilityMaxima {
    std::array<float, 6> value{};

    bool operator==(const MobilityMaxima&) const = default;
};

struct EnergyGenerator {
    bool present = false;
    float damage_percent = 0.0f;
    std::int32_t hit_points = 0;
    std::vector<std::int32_t> facings;
    float output = 0.0f;

    bool operator==(const EnergyGenerator&) const = default;
};

struct EquipmentComponent {
    bool fitted = false;
    float damage_percent = 0.0f;
    std::int32_t points = 0;  // the component's strength
    std::vector<std::int32_t> facings;  // the hit facings that reach it

    bool operator==(const EquipmentComponent&) const = default;
};

// One per gun or launcher mount.
struct MountWear {
    std::int16_t component = -1;  // the hardpoint's damage component: the facing it sits on
    float wear = 0.0f;
    std::int32_t limit = 0;  // the wear at which the mount fails for certain; 0 or less: never
    bool exempt = false;

    bool operator==(const MountWear&) const = default;
};

struct EquipmentCondition {
    MobilityCondition mobility;
    MobilityMaxima maxima;
    std::vector<EnergyGenerator> generators;
    EquipmentComponent scanner;
    EquipmentComponent jump_drive;
    std::vector<MountWear> gun_wear;
    std::vector<MountWear> launcher_wear;
    float component_damage_scale = 1.0f;  // scales every equipment hit but the scanner's
    float scanner_damage_scale = 1.0f;

    bool operator==(const EquipmentCondition&) const = default;
};

// The stock hit roll: (v + (v div 2) x r / 32768 + 1) div 2 with r one fresh 15-bit draw;
// between about v/2 and 3v/4.
std::int32_t hit_roll(std::int32_t v, Rng& rng);

// (v x 100) as a signed 16-bit value. The stock game wrapped it, so a strong hit lowered
// the damage; it saturates instead. Stock strengths never reach the limit.
std::int32_t hit_percent_points(std::int32_t v);

// The mobility item rule: draws one number (always), then, when the item's maximum is above
// 0, adds hit_roll(strength) / 2 to the item, capped at 100.
void apply_mobility_item(MobilityCondition& condition, const MobilityMaxima& maxima, std::int32_t strength,
                         int item, Rng& rng);

// The drive items a hit on a facing reaches, in roll order: left yaw and roll negative,
// right yaw and roll positive, rear both pitch items, speed, acceleration and afterburner;
// the front none.
std::vector<int> mobility_items_for_facing(std::int32_t facing);

// The mobility part of an equipment hit: the strength times the factor, truncated, rolled
// on the items of the facing.
void apply_mobility_hit(MobilityCondition& condition, const MobilityMaxima& maxima, std::int32_t strength,
                        float factor, std::int32_t facing, Rng& rng);

bool sits_on(const std::vector<std::int32_t>& facings, std::int32_t facing);

// One component's hit roll: nothing unless it is fitted, has points, the strength is above 0
// and the facing reaches it; else one draw and hit_percent_points(hit_roll) / points more
// damage, uncapped.
void apply_component_hit(EquipmentComponent& component, std::int32_t facing, float strength, Rng& rng);

}  // namespace voidhaul::sim
