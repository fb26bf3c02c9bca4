#include "app/client_app.h"
#include "platform/logging/client_log.h"

using namespace voidhaul;

// One frame's drawing: the scene pass into the canvas, the canvas into the window's letterbox
// with black bars, the present, then the video-capture read-back of the canvas. The screens
// draw into the scene pass once they exist; until then the canvas shows the clear colour.
void ClientApp::draw_and_present(app::FrameArgs& args, app::FrameLocals& locals) {
    screens::SceneDrawContext draw =
        scene_draw_context_now(locals.hover_index, locals.hover_slot, args.rng, args.scene_rng, locals.pointer_u,
                               locals.pointer_v, locals.pointer_in_canvas);
    draw.pointer_picture = [&locals]() -> const screens::GpuDrawItem* {
        return locals.pointer_callback.bound() ? (*locals.pointer_callback)() : nullptr;
    };

    gpu::CommandBuffer* cb = locals.command_buffer;
    gpu::ColorTargetInfo target;
    target.texture = scene_texture;
    target.load_op = gpu::LoadOp::Clear;
    target.clear_color = gpu::FColor{locals.clear_color[0], locals.clear_color[1], locals.clear_color[2],
                                     locals.clear_color[3]};
    gpu::end_render_pass(gpu::begin_render_pass(cb, &target, 1, nullptr));

    gpu::BlitInfo blit;
    blit.source = {scene_texture, 0, 0, 0, static_cast<std::uint32_t>(args.scene_width),
                   static_cast<std::uint32_t>(args.scene_height)};
    const screens::LetterboxRect& l = locals.letterbox;
    blit.destination = {locals.swapchain_texture, 0, static_cast<std::uint32_t>(l.x), static_cast<std::uint32_t>(l.y),
                        static_cast<std::uint32_t>(l.width), static_cast<std::uint32_t>(l.height)};
    blit.load_op = gpu::LoadOp::Clear;
    blit.clear_color = gpu::FColor{0, 0, 0, 1};
    blit.filter = sampler_mode == 1 ? gpu::Filter::Linear : gpu::Filter::Nearest;
    gpu::blit_texture(cb, blit);
    if (gpu::submit(cb)) ++app::present_counts().presented;
    else screens::log_message(screens::Warning, "render", "present failed: %s", gpu::last_error());
    locals.command_buffer = nullptr;

    capture_readback.step(gpu_device, scene_texture, args.scene_width, args.scene_height);
}
