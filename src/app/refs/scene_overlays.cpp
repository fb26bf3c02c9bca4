#include <exception>

#include "app/client_app.h"
#include "platform/logging/client_log.h"
#include "render/upload_batch.h"
#include "screens/scene/cursor_image.h"

using namespace voidhaul;

// The overlays' start-up art: the game's pointer from the stock archive. Without it the
// system pointer stays over the canvas and no game pointer is drawn.
void ClientApp::upload_scene_overlay_art() {
    screens::SceneOverlayArt& art = scene_overlay_art;
    try {
        art.cursor = screens::load_cursor_image(archive_bytes, archive_entries);
    } catch (const std::exception& e) {
        art.cursor = {};
        screens::log_message(screens::Warning, "render", "pointer picture PNT.SHP not read (%s); the system pointer stays",
                             e.what());
    }
    if (!gpu_device || !art.cursor.loaded) return;
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(gpu_device);
    art.cursor_texture = screens::upload_texture_batched(gpu_device, batch, art.cursor.normal);
    screens::end_gpu_upload_batch(gpu_device, batch);
    if (!art.cursor_texture) return;
    art.textures.push_back(art.cursor_texture);
    screens::GpuDrawItem picture;
    picture.texture = art.cursor_texture;
    picture.width = static_cast<float>(art.cursor.normal.width);
    picture.height = static_cast<float>(art.cursor.normal.height);
    frame_phases.pointer_picture = picture;
}
