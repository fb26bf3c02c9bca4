#include "screens/space/encounter_ship_trace.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/clock.h"
#include "sim/log.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr std::uint64_t kEvery = 30;

struct TraceCounters {
    std::uint64_t attitude = 0;
    std::uint64_t ai_frame = 0;
    std::uint64_t ship_attitude = 0;
    std::uint64_t sprite_size = 0;
};

TraceCounters& counters() {
    static TraceCounters c;
    return c;
}

bool written(int level) { return level >= 2; }

float bearing_deg(float right, float forward) {
    float b = std::atan2(right, forward) * kDegreesPerRadian;
    if (b < 0) b += 360.0f;
    return b;
}

}  // namespace

ShipAttitude ship_attitude(const sim::Matrix3x3& m) {
    const sim::Vector3 fwd = m.row(2), up = m.row(1);
    ShipAttitude a;
    a.yaw = std::atan2(fwd.x, fwd.z) * kDegreesPerRadian;
    a.pitch = std::asin(std::clamp(fwd.y, -1.0f, 1.0f)) * kDegreesPerRadian;
    const sim::Vector3 world_up{0, 1, 0};
    const sim::Vector3 r = world_up - fwd * sim::dot(world_up, fwd);
    const float l = sim::length(r);
    if (l < 0.001f) return a;
    const sim::Vector3 rn = r * (1.0f / l);
    a.roll = std::atan2(sim::dot(sim::cross(rn, up), fwd), sim::dot(rn, up)) * kDegreesPerRadian;
    return a;
}

void trace_viewer_attitude(const sim::GameObject& viewer) {
    const int level = sim::log_level();
    if (level <= 0) return;
    if (++counters().attitude % kEvery != 0 || !written(level)) return;
    const sim::Vector3 p = viewer.position, f = viewer.orientation.row(2), r = viewer.orientation.row(0),
                       u = viewer.orientation.row(1);
    const ShipAttitude a = ship_attitude(viewer.orientation);
    sim::log_message(sim::LogSeverity::kTrace, "pcattitude",
                     "pos=(%.0f,%.0f,%.0f) fwd=(%.2f,%.2f,%.2f) right=(%.2f,%.2f,%.2f) up=(%.2f,%.2f,%.2f) "
                     "yaw=%.1f pitch=%.1f roll=%.1f",
                     p.x, p.y, p.z, f.x, f.y, f.z, r.x, r.y, r.z, u.x, u.y, u.z, a.yaw, a.pitch, a.roll);
}

void trace_projected_ship(const sim::NpcShip& ship, const EncounterHullGpu& entry, const HullSpritePick& pick) {
    const int level = sim::log_level();
    if (level > 1 && ++counters().ai_frame % kEvery == 0) {
        const float speed = sim::length(ship.velocity);
        const float moving = speed < 0.001f ? 0.0f : sim::dot(ship.velocity, ship.orientation.row(2)) / speed;
        sim::log_message(sim::LogSeverity::kTrace, "ai frame",
                         "t=%u ship=%u dist=%.0f view(fwd=%.2f,right=%.2f,up=%.2f) frame=%d mirror(h=%d,v=%d) "
                         "speed=%.0f moving_fwd=%.2f",
                         static_cast<unsigned>(platform::ticks_ns() / 1000000u), ship.id, pick.distance,
                         pick.view_forward, pick.view_right, pick.view_up, pick.frame, pick.mirror_h ? 1 : 0,
                         pick.mirror_v ? 1 : 0, speed, moving);
    }
    if (level >= 1 && ++counters().ship_attitude % kEvery == 0 && written(level)) {
        const sim::Vector3 p = ship.position, f = ship.orientation.row(2), u = ship.orientation.row(1);
        const ShipAttitude a = ship_attitude(ship.orientation);
        const std::int32_t step = entry.stats.appearance_summary.yaw_step;
        const float bearing = bearing_deg(pick.view_right, pick.view_forward);
        const int buckets = step > 0 ? 360 / step : 0;
        const int bucket = step > 0 ? static_cast<int>(bearing / static_cast<float>(step)) : 0;
        sim::log_message(sim::LogSeverity::kTrace, "shipattitude",
                         "ship=%u pos=(%.0f,%.0f,%.0f) fwd=(%.2f,%.2f,%.2f) up=(%.2f,%.2f,%.2f) yaw=%.1f pitch=%.1f "
                         "roll=%.1f view(fwd=%.2f,right=%.2f,up=%.2f) bearing=%.1f az_bucket=%d/%d frame=%d "
                         "mirror(h=%d,v=%d) target=%u imminent=%d threat=%u",
                         ship.id, p.x, p.y, p.z, f.x, f.y, f.z, u.x, u.y, u.z, a.yaw, a.pitch, a.roll,
                         pick.view_forward, pick.view_right, pick.view_up, bearing, bucket, buckets, pick.frame,
                         pick.mirror_h ? 1 : 0, pick.mirror_v ? 1 : 0, ship.ai.target.id, ship.ai.imminent,
                         ship.ai.threat);
    }
}

void trace_drawn_ship(const EncounterHullGpu& entry, const HullSpritePick& pick, const ViewProjection& projection) {
    const int level = sim::log_level();
    if (level <= 1 || (counters().sprite_size++ % kEvery) != 0) return;
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (std::size_t i = 0; i < entry.stats.volumes.size(); ++i) {
        const sim::SubVolume& v = entry.stats.volumes[i];
        const float mins[3] = {v.min.x, v.min.y, v.min.z}, maxs[3] = {v.max.x, v.max.y, v.max.z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = i == 0 ? mins[k] : std::min(lo[k], mins[k]);
            hi[k] = i == 0 ? maxs[k] : std::max(hi[k], maxs[k]);
        }
    }
    const float real_w = std::max(hi[2] - lo[2], hi[0] - lo[0]);
    const float real_h = hi[1] - lo[1];
    const float apparent_w = pick.distance * pick.item.width / projection.scale;
    const float apparent_h = pick.distance * pick.item.height / projection.scale;
    const std::string& name = entry.stats.display_name;
    sim::log_message(sim::LogSeverity::kTrace, "spritesize",
                     "hull=%s dist=%.0f native_w=%.0f scale=%d drawn=%.1fx%.1fpx apparent=%.0fx%.0f "
                     "real=%.0fx%.0f ratio_w=%.2f ratio_h=%.2f",
                     name.empty() ? "?" : name.c_str(), pick.distance, pick.picture_width,
                     static_cast<int>(pick.scale), pick.item.width, pick.item.height, apparent_w, apparent_h, real_w,
                     real_h, real_w > 0 ? apparent_w / real_w : 0.0f, real_h > 0 ? apparent_h / real_h : 0.0f);
}

}  // namespace voidhaul::screens
