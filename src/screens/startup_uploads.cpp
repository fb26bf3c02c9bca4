#include "screens/startup_uploads.h"

#include "platform/logging/client_log.h"

namespace voidhaul::screens {

// The base screens, flight art and portraits that fill the upload batches arrive with their
// screens; until then the upload reports its counts and sends up the star field.
void upload_startup_gpu_assets(StartupUploadContext& context) {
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
