#include <cmath>

#include "app/client_app.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/skipped_present.h"

using namespace voidhaul;

bool ClientApp::acquire_frame(app::FrameArgs& args, app::FrameLocals& locals) {
    if (!gpu_device || !claimed_window) {
        ++app::present_counts().skipped;
        return false;
    }
    gpu::CommandBuffer* cb = nullptr;
    gpu::Texture* image = nullptr;
    std::uint32_t width = 0, height = 0;
    bool acquired = false;
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "present.acquire_swapchain");
        cb = gpu::acquire_command_buffer(gpu_device);
        acquired = cb && gpu::wait_and_acquire_swapchain_texture(cb, claimed_window, &image, &width, &height);
    }
    if (!acquired || !image || width == 0 || height == 0) {
        if (cb && !acquired) screens::log_message(screens::Warning, "render", "no swapchain image: %s", gpu::last_error());
        gpu::cancel(cb);
        ++app::present_counts().skipped;
        screens::wait_after_skipped_present();
        return false;
    }
    locals.command_buffer = cb;
    locals.swapchain_texture = image;
    locals.swapchain_width = width;
    locals.swapchain_height = height;
    locals.render_start_ns = platform::ticks_ns();
    static std::int32_t render_slot = -1;
    app::begin_late_scope(locals.render_timer, render_slot, "render");
    locals.letterbox = screens::compute_letterbox(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                                  args.picture_width, args.picture_height);
    int window_width = 0, window_height = 0;
    platform::sdl::window_size(window, &window_width, &window_height);
    const float sx = static_cast<float>(window_width) / static_cast<float>(width);
    const float sy = static_cast<float>(window_height) / static_cast<float>(height);
    const screens::LetterboxRect& l = locals.letterbox;
    locals.window_letterbox = {static_cast<std::int32_t>(std::lround(l.x * sx)), static_cast<std::int32_t>(std::lround(l.y * sy)),
                               static_cast<std::int32_t>(std::lround(l.width * sx)),
                               static_cast<std::int32_t>(std::lround(l.height * sy))};
    window_letterbox = locals.window_letterbox;
    return true;
}
