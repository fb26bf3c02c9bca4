#pragma once

#include <cstdint>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "render/gpu_line_item.h"
#include "render/scene_draw.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/space/system_bodies.h"
#include "screens/hud/target_box_gpu_assets.h"
#include "sim/world/flight_objects.h"
#include "sim/weapons/lock_reticle.h"
#include "sim/npc/ship.h"

// The marks around the current target and the comm speaker: corner brackets or a full box
// in the colour of what the scanner knows of it, and the lock reticle and diamond on a ship.
namespace voidhaul::screens {

// The target's box on the canvas, rounded half away from zero.
struct BracketBox {
    float x = 0;  // centre
    float y = 0;
    float w = 0;
    float h = 0;
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

BracketBox bracket_box(float x, float y, float w, float h);
// Eight corner marks, or four edges for a full box, in the texture.
void append_bracket_marks(std::vector<GpuDrawItem>& out, const BracketBox& box, gpu::Texture* texture,
                          std::uint16_t divisor, bool full_box);

void append_target_bracket_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                      const cockpit::HudRegion& region, const sim::NpcShip* target,
                                      const EncounterShipAssets& assets, bool full_box,
                                      const TargetBoxGpuAssets& boxes, std::uint8_t radar_type, bool diamond,
                                      std::vector<GpuLineItem>* lines, const sim::LockReticle* reticle);
void append_pilot_target_bracket_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                            const cockpit::HudRegion& region, const sim::EjectedPilot* target,
                                            const std::vector<std::vector<GpuDrawItem>>& pod_frames, bool full_box,
                                            const TargetBoxGpuAssets& boxes, std::uint8_t radar_type);
void append_navigable_body_bracket_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                              const cockpit::HudRegion& region, const sim::NavigableBody* target,
                                              const SystemSpaceBodies& bodies, bool full_box,
                                              const TargetBoxGpuAssets& boxes, std::uint8_t radar_type);
void append_comm_speaker_bracket_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                            const cockpit::HudRegion& region, const sim::GameObject* speaker,
                                            const EncounterShipAssets& assets, const SystemSpaceBodies& bodies,
                                            const TargetBoxGpuAssets& boxes);

}  // namespace voidhaul::screens
