#pragma once

#include "formats/archive/tre.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// APPEARNC\SKELETON.IFF: per skeleton index the hardpoints, default armour, collision
// volumes, damage potential and flight model of a ship, missile or other object.
namespace voidhaul::skeleton {

struct Hardpoint {
    std::uint8_t id = 0;
    std::int16_t x = 0;  // right
    std::int16_t y = 0;  // forward
    std::int16_t z = 0;  // up
    std::uint8_t facing = 0;  // 0 left, 1 right, 2 front, 3 rear; others carried as read
    std::uint8_t turret = 0;  // 1 tail, 2 top, 3 bottom
    bool has_mfd_point = false;
    std::int16_t mfd_x = 0;  // Weapons MFD icon point from the silhouette's hotspot
    std::int16_t mfd_y = 0;
};

// Box: the two corners. Sphere: the centre as both corners, and a radius. Container: kind
// and id only.
struct BoundingVolume {
    char kind = 0;  // 'B', 'S' or 'L'
    std::uint16_t id = 0;  // for a category-4 skeleton, the facing the volume covers
    float min_x = 0.0f;
    float min_y = 0.0f;
    float min_z = 0.0f;
    float max_x = 0.0f;
    float max_y = 0.0f;
    float max_z = 0.0f;
    float radius = 0.0f;
};

struct Entry {
    bool present = false;
    std::uint8_t category = 0;
    std::vector<BoundingVolume> volumes;
    std::vector<Hardpoint> gun_hardpoints;
    std::vector<Hardpoint> launcher_hardpoints;
    std::string name;
    std::array<std::uint16_t, 4> default_armour{};  // left, right, front, rear
    std::uint16_t armour_multiplier = 1;
    std::int32_t damage_potential = 5;
    bool has_flight_model = false;
    float accel_kps_per_sec = 0.0f;
    float max_velocity_kps = 0.0f;
    float pitch_rad_per_sec = 0.0f;
    float yaw_rad_per_sec = 0.0f;
    float roll_rad_per_sec = 0.0f;
    float afterburner_velocity_kps = 0.0f;
    float flight_stats_unknown_7 = 0.0f;  // carried, not interpreted
};

inline constexpr std::size_t kMinEntries = 60;

// One entry per skeleton index, at least kMinEntries. Never throws or logs.
std::vector<Entry> parse_skeletons(std::span<const std::uint8_t> bytes);

// The entry at `index` when it lies in the list and was filled from the file; else null.
const Entry* entry_for_index(const std::vector<Entry>& entries, int index);

const Hardpoint* find_hardpoint(const std::vector<Hardpoint>& hardpoints, int id);

// The acceleration and top speed of the skeleton that APPEARNC\<name>.IFF names. False, with
// the outputs untouched, when the file, its skeleton or its flight model is missing.
bool flight_model_for_appearance(const std::vector<tre::Entry>& archive_entries,
                                 const std::vector<std::uint8_t>& archive, const std::vector<Entry>& skeletons,
                                 const std::string& appearance_name, float& accel_kps_per_sec,
                                 float& max_velocity_kps);

}  // namespace voidhaul::skeleton
