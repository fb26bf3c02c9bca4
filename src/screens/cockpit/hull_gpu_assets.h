#pragma once

#include <array>
#include <optional>
#include <vector>

#include "render/gpu/gpu.h"
#include "render/gpu_screen.h"
#include "render/scene_draw.h"
#include "screens/cockpit/hull_assets.h"

// The uploaded form of one cockpit: every picture of its CPU record as a draw item, absent
// where the picture was (or its upload failed). The textures belong to the record's own list;
// release them with release_cockpit_gpu_list while the device lives. Main thread.
namespace voidhaul::screens {

struct CockpitHullGpuAssets {
    // Slots 0 front, 1 right, 2 back, 3 left, 4-11 turret seats, as the CPU record's.
    std::array<std::optional<GpuDrawItem>, 12> views;
    std::optional<GpuDrawItem> shield_background;
    std::vector<GpuDrawItem> shield_frames;
    std::array<std::optional<GpuDrawItem>, 3> energy_pictures;  // records 0, 1 and 2
    std::optional<GpuDrawItem> fuel_picture;
    std::optional<GpuDrawItem> shield_spent;
    std::array<std::optional<GpuDrawItem>, 3> energy_spent;
    std::optional<GpuDrawItem> fuel_spent;
    std::optional<GpuDrawItem> lock_light;
    std::optional<GpuDrawItem> crosshair;
    std::optional<GpuDrawItem> nav_marker;
    std::array<std::optional<GpuDrawItem>, 2> autopilot_frames;  // off, on
    std::vector<GpuDrawItem> damage_decals;
    std::vector<GpuDrawItem> lit_pictures;  // parallel to the CPU record's lit pictures
    // Generic HUD twins only.
    std::array<std::optional<GpuDrawItem>, 2> twin_lock_lights;  // unlit, lit
    std::array<std::optional<GpuDrawItem>, 9> twin_radar_scopes;
    gpu::Texture* palette_atlas = nullptr;
    float palette_atlas_width = 0;
    float palette_atlas_height = 0;
    std::optional<GpuDrawItem> itts_crosshair;

    TextureOwnerList textures;
};

CockpitHullGpuAssets upload_cockpit_hull_gpu_assets(gpu::Device* device, const CockpitHullAssets& cockpit);
// One entry per slot of the CPU list; an absent CPU entry stays absent.
std::vector<std::optional<CockpitHullGpuAssets>> upload_cockpit_gpu_list(
    gpu::Device* device, const std::vector<std::optional<CockpitHullAssets>>& cockpits);
void release_cockpit_gpu_list(gpu::Device* device, std::vector<std::optional<CockpitHullGpuAssets>>& list);

}  // namespace voidhaul::screens
