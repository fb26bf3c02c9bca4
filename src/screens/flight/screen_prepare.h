#pragma once

#include <cstdint>

#include "screens/space/encounter_ship_assets.h"

// The uploads of a flight frame, made before the scene pass opens (a copy pass cannot run
// inside it): the art of the hulls the world shows and, in an external view, the player's
// own hull. The flight screen's drawing then only reads what this left in the context.
namespace voidhaul::screens {

struct SceneDrawContext;

// Returns the encounter appearance that shows the flown hull in an external view (uploading
// its art when needed), -1 for none and in the cockpit view.
std::int32_t prepare_flight_screen_art(const SceneDrawContext& context, const EncounterArtSources& sources);

}  // namespace voidhaul::screens
