#pragma once

#include <array>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "sim/world/game_object.h"
#include "sim/ship/player_hardpoint_layout.h"

// The targeting computer's lead marks, a turret's intercept point, how far the guns reach,
// and how a world sprite scales with distance.
namespace voidhaul::screens {

struct IttsLeadPoint {
    bool valid = false;
    sim::Vector3 point;  // world; zero when not valid
    int gun = -1;        // gun catalogue index; -1 an unused slot
};

// One mark per distinct forward gun type with an enabled mount, by its lowest hardpoint.
std::array<IttsLeadPoint, 8> compute_itts_lead_points(const sim::GameObject& shooter, float shooter_speed,
                                                      const sim::GameObject& target,
                                                      const sim::Vector3& target_velocity,
                                                      const std::vector<savegame::GunMount>& mounts,
                                                      const std::vector<guns::GunType>& gun_types,
                                                      const std::array<bool, 8>& enabled,
                                                      const sim::PlayerHardpointLayout& layout);
// Where the turret's gun meets the target, by the relative velocity; false when it cannot.
bool turret_lead_aim_point(const sim::Vector3& turret_position, const sim::Vector3& shooter_velocity,
                           const sim::Vector3& target_position, const sim::Vector3& target_velocity,
                           const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                           int turret, const sim::PlayerHardpointLayout& layout, sim::Vector3& aim);
float forward_gun_max_range(const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                            const std::array<bool, 8>& enabled, const sim::PlayerHardpointLayout& layout);
float turret_gun_max_range(const std::vector<savegame::GunMount>& mounts, const std::vector<guns::GunType>& gun_types,
                           int turret, const sim::PlayerHardpointLayout& layout);

// 16 x the pixel scale of a sprite of the given size and distance bias; 0 to 1536.
long world_sprite_scale_fixed(int size, int bias, float distance, float focal);
// The same, 0 to 1024.
long explosion_sprite_scale_fixed(int size, int bias, float distance, float focal);
float world_sprite_scaled_width_px(float scale, int width);

}  // namespace voidhaul::screens
