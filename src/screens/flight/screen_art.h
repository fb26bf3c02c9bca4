#pragma once

#include <array>
#include <optional>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "formats/assets/haze.h"
#include "render/gpu/gpu.h"
#include "render/scene_draw.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/combat/gun_presentation.h"
#include "screens/cockpit/radar_type_art.h"
#include "screens/space/dust.h"
#include "screens/space/system_bodies.h"
#include "screens/hud/target_box_gpu_assets.h"

// The art the flight screen draws from, kept by the application for its whole life and
// filled by start-up and on entering a system. Entries only point at textures; the uploads'
// own lists release them.
namespace voidhaul::screens {

struct FlightScreenArt {
    std::vector<std::optional<CockpitHullAssets>> cockpit_assets;  // by cockpit index
    IttsGpuAssets itts_art;
    std::vector<cockpit::SoftwarePage> software_pages;
    haze::BeamLineInfo beam_line_info;
    std::vector<GpuDrawItem> beam_items;
    gpu::Texture* space_texture = nullptr;
    GunBeamLineTextures gun_beam_lines;
    std::vector<gpu::Texture*> full_screen_pictures;  // shown at the sequence counter's end
    TargetBoxArtSet target_boxes;
    JumpMarkerGpuAssets jump_marker_art;
    SystemSpaceBodies space_bodies;
    StarFieldGpuAssets star_field;
    std::array<std::vector<GpuDrawItem>, 3> dust_items;
    DustFieldState dust_field;
    std::array<std::vector<GpuDrawItem>, 2> asteroid_items;
    std::vector<std::vector<GpuDrawItem>> pilot_pictures;
    gpu::Texture* black_texture = nullptr;  // gauge backdrops
};

}  // namespace voidhaul::screens
