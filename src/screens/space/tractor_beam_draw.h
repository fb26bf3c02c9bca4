#pragma once

#include <cstdint>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "render/scene_draw.h"
#include "sim/world/flight_objects.h"

namespace voidhaul::screens {

// The tractor beam from the player's ship to the pod it pulls, drawn at once, and the pod's
// glow appended to the list.
void append_tractor_beam_draw_items(std::vector<GpuDrawItem>& out, const SceneDraw& scene,
                                    const sim::GameObject& viewer, const cockpit::HudRegion& region,
                                    const sim::Vector3& origin, const sim::EjectedPilot& pod, gpu::Texture* beam,
                                    const std::vector<GpuDrawItem>& glow_frames, std::uint64_t clock_ns);

}  // namespace voidhaul::screens
