#pragma once

#include "screens/space/encounter_ship_draw.h"
#include "sim/npc/ship.h"

// The TRACE lines of the ship sprite pass: each with a counter of its own for the whole run,
// written on every 30th count while the log level is 2 or more.
namespace voidhaul::screens {

struct ShipAttitude {
    float yaw = 0;  // degrees
    float pitch = 0;
    float roll = 0;
};

ShipAttitude ship_attitude(const sim::Matrix3x3& orientation);

void trace_viewer_attitude(const sim::GameObject& viewer);
void trace_projected_ship(const sim::NpcShip& ship, const EncounterHullGpu& entry, const HullSpritePick& pick);
void trace_drawn_ship(const EncounterHullGpu& entry, const HullSpritePick& pick, const ViewProjection& projection);

}  // namespace voidhaul::screens
