#pragma once

#include <cstdint>
#include <vector>

#include "game/universe/launch_ship_path.h"
#include "render/mesh/mesh_geometry.h"
#include "render/mesh/mesh_math.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

// Where the 3D model of the player's hull stands in a launch or landing movie in place of the
// movie's stock ship: the path's steady steps with a zoom measured against the stock ship's
// outlines, and the model pose that covers one step's picture. Pure functions.
namespace voidhaul::screens {

// The opaque pixel counts of one stock hull's appearance pictures, in picture order.
using LaunchMeshAlias = std::vector<std::int32_t>;

// One row of a launch path: its steady step and a zoom (0: none).
struct LaunchMeshStep {
    game::LaunchSteadyStep steady;
    double zoom = 0.0;
};

// The model's place for one step. The orientation's rows are the model's right, up and nose
// axes in world space.
struct LaunchMeshPose {
    bool valid = false;
    sim::Vector3 position;
    sim::Matrix3x3 orientation;
    float depth = 0.0f;
    float scale = 0.0f;
};

// The launch movies' camera: at the origin looking along +z, centre (160, 100), focal 194, on
// the frame's canvas (width and left offset).
render::MeshCamera launch_camera(float canvas_width, float canvas_x_offset);

// One step a path row; the zooms (the measured outline against the alias's picture of the same
// view) are smoothed in log space, and stay 0 when no row could be measured.
std::vector<LaunchMeshStep> launch_mesh_steps(const game::LaunchPath& path, const LaunchMeshAlias& alias);

// Invalid for a step without zoom, a sprite size or model extent that is not positive, or a
// model that would stand nearer than the camera's near distance.
LaunchMeshPose launch_mesh_pose(const LaunchMeshStep& step, std::int32_t sprite_size, const render::MeshBounds& bounds,
                                const render::MeshCamera& camera);

}  // namespace voidhaul::screens
