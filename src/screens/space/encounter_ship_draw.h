#pragma once

#include <cstdint>
#include <vector>

#include "formats/assets/appearance_view.h"
#include "formats/assets/cockpit_views.h"
#include "render/scene_draw.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/scene/records.h"
#include "screens/cameras/view_projection.h"
#include "sim/world/game_object.h"
#include "sim/world/flight_world.h"

// Non-player ships drawn as pre-rendered sprites: the view frame for the direction they are
// seen from, scaled by distance, the afterburner flame over the hull, farthest ship first.
namespace voidhaul::screens {

struct DrawnHullSprite {
    float distance = 0;
    float depth = 0;
    GpuDrawItem item;
};

// What one ship's pick came to, for the trace lines.
struct HullSpritePick {
    bool projected = false;
    bool drawn = false;
    float distance = 0;
    float view_forward = 0;
    float view_right = 0;
    float view_up = 0;
    std::int32_t frame = 0;
    bool mirror_h = false;
    bool mirror_v = false;
    float rotation = 0;
    std::int64_t scale = 0;
    float picture_width = 0;
    GpuDrawItem item;
};

// Zero, one or (with the flame) two sprites.
HullSpritePick append_hull_sprite(std::vector<DrawnHullSprite>& out, const EncounterHullGpu& entry,
                                  const sim::GameObject& viewer, const cockpit::HudRegion& region,
                                  const sim::Vector3& position, const sim::Matrix3x3& orientation, bool burning,
                                  const ViewProjection& projection, appearance::VshpBandMemory* band_memory,
                                  float hold_margin);

void append_encounter_ship_draw_items(std::vector<GpuDrawItem>& out, const sim::GameObject& viewer,
                                      const cockpit::HudRegion& region, const sim::World& world,
                                      const EncounterShipAssets& assets, const OwnHullSprite* own_hull,
                                      const ViewProjection& projection, std::vector<float>* distances,
                                      const std::vector<std::uint32_t>* leave_out, std::vector<float>* depths);

// The ship is left out for the near cut of the view.
bool near_cut_hides(const ViewProjection& projection, float distance, std::uint32_t id);

}  // namespace voidhaul::screens
