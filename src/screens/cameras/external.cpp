#include "screens/cameras/external.h"

#include <cmath>

#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::screens {

namespace {


}  // namespace

void external_camera_chase_step(ExternalCameraState& cam, const sim::Vector3& object_position,
                                const sim::Matrix3x3& object_orientation, float s) {
    using namespace sim;
    if (s <= 0.0f) return;
    const float lp = cam.position_lag;
    const float ld = cam.aim_lag;
    float kp = 0.0f;
    if (lp > 0.0f) kp = s == 1.0f ? 1.0f / lp : 1.0f - std::pow(1.0f - 1.0f / lp, s);
    float kd = 0.0f;
    if (ld > 0.0f) {
        if (s == 1.0f) {
            kd = 1.0f / ld;
        } else {
            const float e = 1.0f - std::pow(ld / (ld + 1.0f), s);
            kd = e >= 0.999f ? 999.0f : e / (1.0f - e);
        }
    }

    const Vector3 anchor = object_position - object_orientation.row(2) * cam.follow_distance;
    const Vector3 d = anchor - cam.position;
    const float dl = length(d);
    if (dl > cam.leash_distance && dl > 0.001f)
        cam.position = anchor - d * (cam.leash_distance / dl);
    else if (lp > 0.0f)
        cam.position = cam.position + d * kp;

    Vector3 r = cam.orientation.row(0);
    Vector3 u = cam.orientation.row(1);
    Vector3 f = cam.orientation.row(2);
    const Vector3 v = object_position - cam.position;
    const float ul = length(v);
    if (ul > 0.001f && ld > 0.0f) {
        const Vector3 want = f * ul + v * kd;
        if (length(want) > 0.0001f) {
            const Vector3 f1 = normalized(want);
            const Vector3 u1 = cross(f1, r);
            const Vector3 r1 = cross(u1, f1);
            r = normalized(r1);
            u = normalized(u1);
            f = f1;
        }
    }

    const Vector3 rt = object_orientation.row(0);
    const Vector3 ut = object_orientation.row(1);
    const float a = std::atan2(dot(u, rt), dot(u, ut));
    if (cam.roll_follow > 0.0f) {
        const float n = std::trunc(a * kRadToDeg / cam.roll_follow);
        const float theta = s * n * cam.roll_follow;
        if (theta != 0.0f) {
            const float c = std::cos(theta * kDegToRad);
            float sn = std::sin(theta * kDegToRad);
            const Vector3 tried = r * sn + u * c;
            if (std::fabs(std::atan2(dot(tried, rt), dot(tried, ut))) > std::fabs(a)) sn = -sn;
            const Vector3 r1 = r * c - u * sn;
            const Vector3 u1 = cross(f, r1);
            const Vector3 r2 = cross(u1, f);
            r = normalized(r2);
            u = normalized(u1);
            f = normalized(f);
        }
    }
    cam.orientation = frame_of_rows(r, u, f);
}

}  // namespace voidhaul::screens
