#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "render/mesh/mesh_math.h"
#include "render/model/ship_model.h"

// Engine flames of ships drawn as meshes: at each exhaust a streak (seen from the side) and a
// disc (seen into the nozzle), generated once from a warm or a cool colour ramp and drawn
// additively in the depth-tested pass. Pure functions.
namespace voidhaul::render {

// Any value other than Hot is the cool ramp.
enum class MeshFlameRamp : std::int32_t { Cool = 0, Hot = 1 };
enum class MeshFlamePart : std::int32_t { Streak = 0, Disc = 1 };
// The ShipMeshGlow setting.
enum class MeshGlowMode : std::int32_t { Original = 0, Afterburner = 1, Off = 2 };

struct MeshFlameColourCount {
    std::uint64_t bluish = 0;
    std::uint64_t reddish = 0;
};

struct MeshFlameShape {
    bool visible = false;
    float length = 0;     // factor on the exhaust's flame length
    float width = 0;      // factor on the exhaust radius
    float intensity = 0;  // 0..1
};

// Corners in strip order (texture coordinates (0,0), (1,0), (0,1), (1,1)), x and y in canvas
// pixels of the camera's canvas; depths are view depths. For the streak u runs from the
// nozzle (c0, c2) to the tail (c1, c3).
struct MeshFlameQuads {
    bool visible = false;
    float streak[4][2] = {};
    float streak_depth[4] = {};
    float disc[4][2] = {};
    float disc_depth[4] = {};
    float streak_alpha = 0;
    float disc_alpha = 0;
};

std::array<std::uint8_t, 3> mesh_flame_ramp_rgb(MeshFlameRamp ramp, float t);
// Adds the strongly coloured pixels of an RGBA picture to the counts.
void mesh_flame_count_colours(const std::uint8_t* rgba, std::size_t pixel_count, MeshFlameColourCount& counts);
// Hot when fewer pixels are bluish than reddish; a tie (none counted included) is Cool.
MeshFlameRamp mesh_flame_ramp_of(const MeshFlameColourCount& counts);
float mesh_flame_core_heat(float t);
// One premultiplied RGBA texel into out[0..3].
void mesh_flame_streak_texel(MeshFlameRamp ramp, float u, float v, std::uint8_t* out);
void mesh_flame_disc_texel(MeshFlameRamp ramp, float x, float y, std::uint8_t* out);
// Empty images for a size of 0 or less. The renderer builds 128 x 32 streaks and 32 x 32 discs.
ModelImage build_flame_streak(MeshFlameRamp ramp, std::int32_t width, std::int32_t height);
ModelImage build_flame_disc(MeshFlameRamp ramp, std::int32_t size);

MeshGlowMode mesh_glow_mode_from_setting(std::int32_t setting);
MeshFlameShape mesh_flame_shape(MeshGlowMode mode, bool afterburner, float throttle);
// In -1..1 (1 excluded), holding for 67 time units; only the low 16 bits of the channel count.
float mesh_flame_shimmer(std::uint32_t object_id, std::uint32_t flame_index, std::uint32_t channel,
                         std::uint64_t time);
MeshFlameQuads mesh_flame_geometry(const MeshCamera& camera, const sim::Vector3& position,
                                   const sim::Matrix3x3& orientation, float scale, const ModelExhaust& exhaust,
                                   float model_radius, float length_factor, float width_factor);

}  // namespace voidhaul::render
