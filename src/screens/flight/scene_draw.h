#pragma once

#include <cstddef>

#include "render/scene_draw.h"
#include "screens/flight/state.h"

// Everything of a flight frame that lies in front of the 3D world: the flown hull's cockpit
// (view picture, gauges, covers and lights), the radar scope, the crosshair and nav marker,
// the generic HUD's primitives, the HUD texts, the MFDs and the caption and notice plaques.
// Canvas pixels of 320 x 200. Main thread, inside the scene's open render pass.
namespace voidhaul::screens {

// The cockpit slot indexes both cockpit lists; a slot past either draws nothing. The scene's
// tint and shift change only for the time of a step; nothing is uploaded.
void draw_flight_scene(SceneDraw& scene, std::size_t cockpit_slot, const FlightState& state,
                       const FlightRenderRefs& render, const FlightSceneRenderRefs& refs);

}  // namespace voidhaul::screens
