#include <optional>

#include "app/client_app.h"
#include "app/frame/geometry.h"
#include "app/frame/present_outcomes.h"
#include "input/game_settings.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/skipped_present.h"

using namespace voidhaul;

// Gets the frame's command buffer and swapchain image. Without an image the buffer goes back
// submitted empty and the loop waits briefly for input instead of spinning (a minimised
// window); with one, the letterbox and the pointer rectangle of the frame are set.
bool ClientApp::acquire_frame(app::FrameArgs& args, app::FrameLocals& locals) {
    if (!gpu_device || !claimed_window) {  // headless: no frame to draw, nothing to wait for
        ++app::present_counts().skipped;
        return false;
    }
    static std::int32_t slot = -1;
    std::optional<perf::Scope> scope;
    scope.emplace(slot, "present.acquire_swapchain");
    const std::uint64_t t0 = platform::ticks_ns();
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(gpu_device);
    gpu::Texture* image = nullptr;
    std::uint32_t width = 0, height = 0;
    const bool acquired = cb && gpu::wait_and_acquire_swapchain_texture(cb, claimed_window, &image, &width, &height);
    const render::PresentOutcome outcome =
        app::acquire_outcome(cb != nullptr, acquired, image != nullptr, width, height,
                             platform::sdl::window_hidden_or_minimised(window));
    app::record_present_outcome(outcome, t0);
    if (outcome != render::PresentOutcome::Acquired) {
        if (cb) gpu::submit(cb);
        platform.wait_after_skipped_present();
        return false;
    }
    scope.reset();
    locals.command_buffer = cb;
    locals.swapchain_texture = image;
    locals.swapchain_width = width;
    locals.swapchain_height = height;
    locals.render_start_ns = platform::ticks_ns();
    static std::int32_t render_slot = -1;
    app::begin_late_scope(locals.render_timer, render_slot, "render");

    if (!fullscreen_active && !platform::sdl::window_is_fullscreen(window)) {
        g_iSavedWindowWidth = static_cast<int>(width);
        g_iSavedWindowHeight = static_cast<int>(height);
    }
    locals.letterbox = screens::compute_letterbox(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                                  args.picture_width, args.picture_height);
    int window_w = 0, window_h = 0;
    platform::sdl::window_size(window, &window_w, &window_h);
    const input::PointerRect pointer = app::pointer_rect_for(locals.letterbox, canvas.canvas_width, canvas.canvas_offset,
                                                             width, height, window_w, window_h);
    locals.window_letterbox = {pointer.x, pointer.y, pointer.width, pointer.height};
    window_letterbox = locals.window_letterbox;

    const input::WindowGeometry geometry =
        app::read_window_geometry(window_w, window_h, width, height, locals.letterbox, pointer);
    if (app::geometry_debounce_step(frame_phases.geometry, geometry, platform::ticks_ns()))
        app::log_window_geometry(geometry);
    return true;
}
