#include "screens/front/startup_uploads.h"

#include "platform/logging/client_log.h"

namespace voidhaul::screens {

namespace {

// Every pad and interior screen in one rolling batch; without a device the screens keep
// their regions and sprite records but no pictures.
void upload_stock_scene_screens(StartupUploadContext& context) {
    StockSceneScreens& built = *context.stock_scenes;
    std::vector<GpuScreen>& screens = *context.screens;
    if (screens.size() < built.screens.size()) screens.resize(built.screens.size());
    if (context.pad_ships && context.pad_ships->size() < built.screens.size())
        context.pad_ships->resize(built.screens.size());
    GpuUploadBatch batch;
    if (context.device) batch = begin_gpu_upload_batch(context.device);
    for (std::size_t i = 0; i < built.screens.size(); ++i) {
        const CpuScreen& cpu = built.screens[i];
        if (cpu.items.empty() && cpu.regions.empty() && cpu.sprites.empty()) continue;
        if (context.device) {
            screens[i] = upload_screen(context.device, batch, cpu, *context.textures);
        } else {
            screens[i] = {};
            screens[i].regions = cpu.regions;
        }
        if (!context.pad_ships || i >= built.pad_ships.size() || !built.pad_ships[i]) continue;
        GpuPadShips ships;
        if (context.device)
            for (std::size_t k = 0; k < ships.pictures.size(); ++k)
                ships.pictures[k] =
                    upload_gpu_draw_item(context.device, batch, *context.textures, built.pad_ships[i]->ships[k]);
        (*context.pad_ships)[i] = std::move(ships);
    }
    if (context.device) end_gpu_upload_batch(context.device, batch);
    built.screens.clear();
    built.screens.shrink_to_fit();
    for (std::optional<CpuPadShips>& ships : built.pad_ships)
        if (ships) ships->ships = {};
}

}  // namespace

// The base screens, flight art and portraits that fill the upload batches arrive with their
// screens; until then the upload reports its counts and sends up the star field.
void upload_startup_gpu_assets(StartupUploadContext& context) {
    if (context.stock_scenes && context.screens && context.textures) upload_stock_scene_screens(context);
    const std::size_t screens_count = context.screens ? context.screens->size() : 0;
    log_message(Info, "render", "start-up uploads: %zu screens, %zu textures", screens_count,
                context.textures ? context.textures->size() : std::size_t{0});
    if (context.checkpoint) context.checkpoint("start-up screens uploaded", "Uploading pictures");
    // One texture at a time, outside any batch.
    if (context.star_field && context.star_field_file && context.flight_palette && context.textures)
        *context.star_field =
            upload_star_field(context.device, *context.star_field_file, *context.flight_palette, *context.textures);
}

}  // namespace voidhaul::screens
