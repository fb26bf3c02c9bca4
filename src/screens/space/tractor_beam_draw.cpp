#include "screens/space/tractor_beam_draw.h"

#include <algorithm>
#include <array>

#include "screens/cameras/view_rules.h"
#include "screens/combat/weapon_aim.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr float kBeamScale = 194.0f;
constexpr float kBeamThickness = 2.0f;
constexpr std::uint64_t kGlowFrameNs = 54'925'000;

ProjectedSprite project(const sim::GameObject& viewer, const cockpit::HudRegion& region, const sim::Vector3& p) {
    return project_world_sprite(viewer, p, 0.0f, 0.0f, region, kBeamScale);
}

// Where the beam meets the side of the view toward a pod that is not in front.
std::array<float, 2> side_end(const SceneDraw& scene, const sim::GameObject& viewer, const sim::EjectedPilot& pod) {
    const sim::Vector3 d = pod.position - viewer.position;
    const float l = sim::length(d);
    const sim::Vector3 u = l < 0.001f ? viewer.orientation.row(2) : d * (1.0f / l);
    const float margin = scene.side_extent >= 0 ? static_cast<float>(std::min(scene.side_margin, scene.side_extent)) : 0.0f;
    const float x = sim::dot(u, viewer.orientation.row(0)) >= 0 ? 320.0f - 12.0f + margin : 12.0f - margin;
    const float y = std::clamp(100.0f - sim::dot(u, viewer.orientation.row(1)) * 100.0f, 12.0f, 188.0f);
    return {x, y};
}

void draw_beam_body(const SceneDraw& scene, const sim::GameObject& viewer, const cockpit::HudRegion& region,
                    float ox, float oy, const ProjectedSprite& at, const sim::EjectedPilot& pod, gpu::Texture* beam) {
    const float s = static_cast<float>(pod.distance_offset);
    if (s > 0) {
        const sim::Vector3& c = pod.position;
        const ProjectedSprite p[3] = {project(viewer, region, {c.x + s / 2, c.y, c.z - s / 2}),
                                      project(viewer, region, {c.x - s / 2, c.y, c.z - s / 2}),
                                      project(viewer, region, {c.x, c.y, c.z + s})};
        if (p[0].visible && p[1].visible && p[2].visible) {
            const float span_x = std::max({p[0].x, p[1].x, p[2].x}) - std::min({p[0].x, p[1].x, p[2].x});
            const float span_y = std::max({p[0].y, p[1].y, p[2].y}) - std::min({p[0].y, p[1].y, p[2].y});
            if (span_x >= 1.0f || span_y >= 1.0f) {
                for (int i = 0; i < 3; ++i) {
                    const ProjectedSprite& a = p[i];
                    const ProjectedSprite& b = p[(i + 1) % 3];
                    const float strip[8] = {ox, oy, a.x, a.y, b.x, b.y, b.x, b.y};
                    draw_polygon(scene, beam, strip);
                }
                return;
            }
        }
    }
    draw_rotated_line(scene, beam, ox, oy, at.x, at.y, kBeamThickness);
}

}  // namespace

void append_tractor_beam_draw_items(std::vector<GpuDrawItem>& out, const SceneDraw& scene,
                                    const sim::GameObject& viewer, const cockpit::HudRegion& region,
                                    const sim::Vector3& origin, const sim::EjectedPilot& pod, gpu::Texture* beam,
                                    const std::vector<GpuDrawItem>& glow_frames, std::uint64_t clock_ns) {
    const ProjectedSprite from = project(viewer, region, origin);
    const float ox = from.visible ? from.x : static_cast<float>(region.x1);
    const float oy = from.visible ? from.y : 8.0f;
    const ProjectedSprite at = project(viewer, region, pod.position);
    if (!at.visible) {
        if (!beam) return;
        const std::array<float, 2> end = side_end(scene, viewer, pod);
        draw_rotated_line(scene, beam, ox, oy, end[0], end[1], kBeamThickness);
        return;
    }
    if (beam) draw_beam_body(scene, viewer, region, ox, oy, at, pod, beam);
    if (glow_frames.empty()) return;
    const long scale = world_sprite_scale_fixed(pod.reference_size_px, pod.distance_offset,
                                                sim::length(pod.position - viewer.position), kBeamScale);
    if (scale < 1) return;
    GpuDrawItem frame = glow_frames[(clock_ns / kGlowFrameNs) % glow_frames.size()];
    const float target_w = world_sprite_scaled_width_px(static_cast<float>(scale), static_cast<int>(frame.width));
    if (target_w < 1.0f) return;
    const float k = frame.width > 0 ? target_w / frame.width : 1.0f;
    frame.width *= k;
    frame.height *= k;
    frame.x = at.x - frame.width / 2;
    frame.y = at.y - frame.height / 2;
    out.push_back(frame);
}

}  // namespace voidhaul::screens
