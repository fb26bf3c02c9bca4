#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/assets/cockpit.h"
#include "game/universe/base_hosts.h"
#include "render/scene_draw.h"
#include "sim/weapons/projectile.h"
#include "sim/weapons/turret.h"
#include "sim/values/vector3.h"
#include "sim/world/flight_world.h"

// The cockpit radar scope: the scanner's scope picture, the LOCK warning, the nav point and
// every contact in range as a coloured dot, and in a turret seat the two aim ticks. Canvas
// pixels of 320 x 200; everything goes through draw_quad and draw_item.
namespace voidhaul::screens {

inline constexpr std::size_t kRadarTypeCount = 9;

// Uploaded radar art: per radar type the scope picture (and its copy without palette index 0
// for transparent cockpits), the lock picture, and per palette colour a 1 x 1 dot and a 3 x 3
// plus-shaped mark.
struct RadarTypeGpuAssets {
    struct Scope {
        gpu::Texture* texture = nullptr;
        gpu::Texture* texture_without_zero = nullptr;
        float width = 0;
        float height = 0;
        std::int32_t origin_x = 0;  // the picture's first and third header values
        std::int32_t origin_y = 0;
        std::int32_t pixel_offset_x = 0;  // the first pixel relative to the shape's coordinates
        std::int32_t pixel_offset_y = 0;
    };
    std::array<Scope, kRadarTypeCount> scopes{};
    // The record's second picture, where it carries one.
    struct Second {
        gpu::Texture* texture = nullptr;
        float width = 0;
        float height = 0;
        std::int32_t pixel_offset_x = 0;
        std::int32_t pixel_offset_y = 0;
    };
    std::array<Second, kRadarTypeCount> seconds{};
    gpu::Texture* lock_texture = nullptr;
    float lock_width = 0;
    float lock_height = 0;
    std::int32_t lock_pixel_offset_x = 0;
    std::int32_t lock_pixel_offset_y = 0;
    std::array<gpu::Texture*, 256> dots{};
    std::array<gpu::Texture*, 256> marks{};
};

// Contact classes: the index into a radar type's colours and an override's radar fields.
enum RadarContactClass : std::size_t {
    kRadarOtherShip = 0,
    kRadarHostileShip = 1,
    kRadarBody = 2,
    kRadarMissile = 3,
    kRadarEjectedPilot = 4,
    kRadarJumpPoint = 5,
    kRadarNavPoint = 6,
};

// One radar type of the stock targeting tables, with the scanner range in effect.
struct RadarTypeTable {
    std::array<std::uint16_t, 7> colours{};
    float r1 = 0;
    float r2 = 0;
    float r3 = 0;
    float alpha = 0;
    std::uint32_t range = 0;  // the targeting range in effect for the fitted scanner
};

struct RadarScanner {
    std::int32_t type = 0;
    std::uint8_t grade = 0;
    bool fitted = false;
};

struct RadarScopeInputs {
    std::optional<cockpit::GaugeBox> radar_box;
    RadarScanner scanner;
    const RadarTypeGpuAssets* art = nullptr;
    std::array<RadarTypeTable, kRadarTypeCount> tables{};
    gpu::Texture* nav_dot = nullptr;  // 3 x 3 white plus
    float nav_dot_size = 3;
    const sim::World* world = nullptr;
    // The turret camera when the view is a turret seat's and one exists, else null.
    const sim::GameObject* turret_camera = nullptr;
    std::span<const sim::Vector3> jump_points;
    std::optional<sim::Vector3> nav_point;
    std::uint32_t target_id = 0;
    const std::vector<game::HostedBase>* hosted_bases = nullptr;
    std::span<const sim::Projectile> projectiles;
    // Cockpit facts.
    bool twin = false;
    const std::array<std::optional<GpuDrawItem>, kRadarTypeCount>* twin_scopes = nullptr;
    bool transparent = false;
    std::int32_t hud_opacity = 100;
    std::int32_t radar_spread = 0;
    bool lock_warning = false;  // the scope warning of lock_draw for this frame
};

struct RadarScopeResult {
    bool reached = false;        // the scope picture exists for the scanner
    bool turret_centred = false;  // and the radar is centred on the turret camera
};

// Radar type t (0 to 8) of a scanner, from k = type x 3 + grade in 1 to 9; none otherwise.
std::optional<std::size_t> radar_type_for_scanner(std::int32_t type, std::uint8_t grade);

// The scope step of the flight scene. Restores the scene's tint and shift it changes.
RadarScopeResult draw_radar_scope(SceneDraw& scene, const RadarScopeInputs& in);

// How far from the scope's centre an aim tick sits: none when the angle is at the middle of
// its limits, 0 at a limit, r at the middle's edge.
std::optional<std::int32_t> turret_tick_distance(float value, float lo, float hi, std::int32_t r);

// The yaw tick, then the pitch tick, of the manned turret within the radar box.
void draw_turret_aim_ticks(const SceneDraw& scene, const RadarScopeResult& radar, const cockpit::GaugeBox& radar_box,
                           gpu::Texture* nav_dot, const sim::Turret* turret);

}  // namespace voidhaul::screens
