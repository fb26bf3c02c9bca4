#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/gpu/gpu.h"
#include "render/gpu_screen.h"
#include "formats/assets/pal.h"
#include "screens/movies/midgame_player.h"
#include "screens/scene/records.h"
#include "screens/base/stock_scene_screens.h"
#include "screens/space/system_bodies.h"

// The GPU uploads of start-up: the screens and art built on the CPU side while the archive was
// read go to the GPU in batches.
namespace voidhaul::screens {

struct StartupUploadContext {
    gpu::Device* device = nullptr;
    std::vector<gpu::Texture*>* textures = nullptr;  // the application's owned textures
    std::vector<GpuScreen>* screens = nullptr;
    bool* screen_busy = nullptr;  // the first start-up-locals entry
    // Forwards a checkpoint name and a loading-screen text.
    std::function<void(const char* label, const char* text)> checkpoint;
    // The star field: the pictures' PAK bytes in, with the flight palette; the art out.
    const std::vector<std::uint8_t>* star_field_file = nullptr;
    const pal::Palette* flight_palette = nullptr;
    StarFieldGpuAssets* star_field = nullptr;
    // The base screens built from the stock scene file go to `screens` at their numbers, their
    // pad ships to `pad_ships`; the CPU lists are emptied.
    StockSceneScreens* stock_scenes = nullptr;
    std::vector<std::optional<GpuPadShips>>* pad_ships = nullptr;
};

// Uploads what the start-up built and logs the counts; may throw an exception of the standard
// family, which ends start-up.
void upload_startup_gpu_assets(StartupUploadContext& context);

}  // namespace voidhaul::screens
