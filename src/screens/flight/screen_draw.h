#pragma once

#include <cstdint>

#include "formats/assets/cockpit.h"
#include "render/scene_draw.h"
#include "screens/space/encounter_ship_assets.h"
#include "sim/world/game_object.h"

// One flight frame: a full-screen sequence picture, the space view from the cockpit, an
// external camera or the chase camera, and the cockpit and HUD over it, with the
// view-object gauge's own camera. Main thread, inside the scene's open render pass; it
// uploads nothing (prepare_flight_screen_art runs before the pass).
namespace voidhaul::screens {

struct SceneDrawContext;

void draw_flight_screen(const SceneDrawContext& context, const SceneDraw& draw);

// The chase view's bracket around a live NPC ship: 4 when its hull has no art entry or the
// camera is 1 unit away or nearer, else the hull's view size x 194 / distance within 4 to 60.
std::int32_t chase_bracket_size(const EncounterShipAssets& ships, const sim::GameObject& target,
                                const sim::Vector3& camera);

// The view-object gauge's focal length and its reciprocal, in the stock fixed point, for a
// field of view in 1/256 degrees and a box of width x height pixels; both 0 at a sine of 0.
struct GaugeViewFocal {
    std::int64_t focal = 0;
    std::int64_t reciprocal = 0;
};
GaugeViewFocal gauge_view_focal(std::int32_t fov_88, std::int32_t width, std::int32_t height);

}  // namespace voidhaul::screens
