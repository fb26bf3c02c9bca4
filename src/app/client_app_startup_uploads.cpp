#include "app/client_app.h"
#include "platform/logging/client_log.h"
#include "platform/logging/startup_report.h"

using namespace voidhaul;

std::optional<int> ClientApp::startup_gpu_uploads(app::StartupLocals& locals) {
    // The stock canvas until the canvas-width setting and the xBRZ pass join the drawing.
    render_targets = app::RenderTargets{};
    if (gpu_device) {
        gpu::TextureCreateInfo info;
        info.usage = gpu::kTextureUsageSampler | gpu::kTextureUsageColorTarget;
        info.width = static_cast<std::uint32_t>(render_targets.scene_width);
        info.height = static_cast<std::uint32_t>(render_targets.scene_height);
        scene_texture = gpu::create_texture(gpu_device, info);
        if (!scene_texture) {
            client_log::report_startup_failure("the render targets could not be made", gpu::last_error(),
                                               platform::sdl::window_sdl_handle(window));
            return 1;
        }
    }
    bind_render_target_frame_refs(locals);
    perf_checkpoint("GPU uploads", nullptr);
    return std::nullopt;
}

void ClientApp::bind_render_target_frame_refs(app::StartupLocals& locals) {
    locals.pixel_scaler_on = &render_targets.pixel_scaler_on;
    locals.scene_width = &render_targets.scene_width;
    locals.scene_height = &render_targets.scene_height;
    locals.picture_width = &render_targets.output_width;
    locals.picture_height = &render_targets.output_height;
}
