#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/npc_hull_data.h"
#include "game/ship_mod_records.h"
#include "render/scene_draw.h"

namespace voidhaul::screens {

// The GPU art of one encounter hull, as far as the mesh pass reads it.
struct EncounterHullGpu {
    std::string name;
    const ship_mods::ShipVariant* mod = nullptr;  // null for a stock hull
    std::vector<GpuDrawItem> frames;               // none: the hull gets no model
    std::int32_t sprite_size = 0;                  // the two sprite scale inputs
    std::int32_t sprite_distance_offset = 0;
    float hull_size = 0.0f;  // above 0; scales the synthetic box
    std::vector<GpuDrawItem> flame_frames;  // present: flames are drawn
    std::uint32_t flame_ramp = 0;           // render::MeshFlameRamp
    // How the view-object display frames the hull: picture size in pixels and its centre.
    std::array<std::int32_t, 2> view_object_size{};
    std::array<float, 2> view_object_centre{};
};
// The NPC hulls of the current star system: the simulation's hull set and, beside it, their
// art; an NPC ship's hull index selects both.
struct EncounterShipAssets {
    game::NpcHullSet hull_set;
    std::vector<EncounterHullGpu> hulls;
};

}  // namespace voidhaul::screens
