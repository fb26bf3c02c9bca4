#pragma once

#include <string_view>

#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

// The maths of the mesh pass: meshes land exactly where, and as large as, the stock sprites
// they replace. Pure functions, no state, no allocation.
//
// Frames: world space (sim::Vector3, sim::Matrix3x3 rows right, up, forward); view space x
// right, y up, z forward; model space +x right, +y forward (the nose), +z up, so model x is the
// orientation's row 0, model y its row 2 and model z its row 1; the 320 x 200 canvas, y down;
// clip space y up with reverse Z (1 at the near plane, 0 at the far plane) and w the view depth.
namespace voidhaul::render {

struct MeshCamera {
    float position[3] = {0, 0, 0};
    float right[3] = {1, 0, 0};
    float up[3] = {0, 1, 0};
    float forward[3] = {0, 0, 1};
    float centre_x = 160;  // canvas point of the view axis
    float centre_y = 100;
    float focal = 160;          // focal length in canvas pixels
    float pixel_aspect = 1.2f;  // height / width of one canvas pixel on the display
    float near_plane = 1.0f;
    float far_plane = 43240.0f;
    float canvas_width = 320;    // the whole canvas; 0 or less means 320
    float canvas_x_offset = 0;   // where x = 0 of the 320-wide game area lies in it
};

// Row-major, for column vectors: the translation is the fourth column.
struct MeshMatrix4 {
    float m[16] = {};
    float operator()(int row, int column) const { return m[row * 4 + column]; }
    float& operator()(int row, int column) { return m[row * 4 + column]; }
};

// Vertex uniform block of the mesh pipelines (std140, 112 bytes).
struct MeshTransformUniforms {
    float clipRow0[4];
    float clipRow1[4];
    float clipRow2[4];
    float clipRow3[4];
    float lightRow0[4];
    float lightRow1[4];
    float lightRow2[4];
};
static_assert(sizeof(MeshTransformUniforms) == 112);

// Fragment uniform block of the mesh pipelines (std140, 112 bytes). material: x alpha
// cut-off, y opacity override (1 opaque), z palette look above 0.5.
struct MeshLightingUniforms {
    float keyDirection[4];
    float keyColor[4];
    float fillDirection[4];
    float fillColor[4];
    float ambientColor[4];
    float baseColor[4];
    float material[4];
    bool operator==(const MeshLightingUniforms&) const = default;
};
static_assert(sizeof(MeshLightingUniforms) == 112);

struct MeshCanvasPoint {
    float x = 0;
    float y = 0;
    float depth = 0;  // clip z / w, reverse Z
};

struct MeshViewPosition {
    float right = 0;
    float up = 0;
    float depth = 0;
};

inline constexpr float kMeshNearPlane = 1.0f;
inline constexpr float kMeshFarPlane = 43240.0f;

// Element (i, j) is the sum over k of a(i, k) b(k, j), accumulated in doubles.
MeshMatrix4 operator*(const MeshMatrix4& a, const MeshMatrix4& b);
// out[0..3] = m (x, y, z, 1).
void mesh_transform_point(const MeshMatrix4& m, float x, float y, float z, float* out);
MeshViewPosition mesh_view_position(const MeshCamera& camera, const sim::Vector3& point);

// near far / ((far - near) depth) - near / (far - near): 1 at the near plane, 0 at the far.
float mesh_reverse_z_depth(float view_depth, float near_plane, float far_plane);
// The same for the planes 1 and 43240: 1 at 1 or less, 0 at 43240 or more.
float mesh_billboard_depth(float distance);
// The depth of the near side of a round thing: the distance less a radius that is not negative.
float mesh_billboard_near_depth(float distance, float radius);
// Half the larger of width and height / aspect, times depth / focal; 0 unless depth, focal and
// aspect are all positive.
float mesh_sprite_world_radius(float width, float height, float depth, float focal, float aspect);
// The factor on a mesh's own size that shows it as large as the stock sprite rule draws it.
float mesh_size_parity_scale(float sprite_size, float sprite_distance_offset, float distance, float view_depth,
                             float focal);

MeshMatrix4 mesh_object_to_clip(const MeshCamera& camera, const sim::Vector3& position,
                                const sim::Matrix3x3& orientation, float scale);

// Canvas pixels of a clip point on the 320-wide canvas, or on the camera's canvas.
MeshCanvasPoint mesh_canvas_point(const float* clip);
MeshCanvasPoint mesh_canvas_point(const MeshCamera& camera, const float* clip);

// The matrix's rows and identity light rows: normals stay in model space.
MeshTransformUniforms make_mesh_transform_uniforms(const MeshMatrix4& object_to_clip);
MeshLightingUniforms default_ship_lighting();
// The key light from the sun (towards_sun need not be unit length); the default lighting for
// a vector of length 0.000001 or less.
MeshLightingUniforms sun_ship_lighting(const sim::Vector3& towards_sun, const sim::Matrix3x3& orientation);
// "sun..." (3 or more characters) or "starwhit..." (8 or more), ASCII case ignored.
bool is_sun_body_name(std::string_view name);

}  // namespace voidhaul::render
