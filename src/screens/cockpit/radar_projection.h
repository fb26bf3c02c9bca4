#pragma once

#include <utility>

#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

// Where a contact lies on the radar scope: an inner disc for the forward cone, a ring for the
// sides, the rear cone pushed out between the ring and the outer edge.
namespace voidhaul::screens {

// The offset (x right, y down) from the scope centre, in the units of the radii; r1 the inner
// disc, r2 the side ring, r3 the rear cone's outer radius, alpha the cones' half-angle (degrees).
std::pair<float, float> project_radar_contact(const sim::Vector3& viewer, const sim::Matrix3x3& orientation,
                                              const sim::Vector3& contact, float r1, float r2, float r3,
                                              float alpha);

}  // namespace voidhaul::screens
