#include "app/frame/geometry.h"

#include <cmath>

#include "platform/logging/client_log.h"

namespace voidhaul::app {

std::int32_t round_half_away(double v) { return static_cast<std::int32_t>(std::round(v)); }

render::PresentOutcome acquire_outcome(bool have_command_buffer, bool acquire_ok, bool have_image, std::uint32_t width,
                                       std::uint32_t height, bool window_hidden_or_minimised) {
    using render::PresentOutcome;
    if (!have_command_buffer) return PresentOutcome::NoCommandBuffer;
    if (!acquire_ok) return PresentOutcome::AcquireFailed;
    if (!have_image || width == 0 || height == 0)
        return window_hidden_or_minimised ? PresentOutcome::NoImageHidden : PresentOutcome::NoImageShown;
    return PresentOutcome::Acquired;
}

input::PointerRect pointer_rect_for(const screens::LetterboxRect& letterbox, std::int32_t canvas_width,
                                    std::int32_t canvas_x_offset, std::uint32_t swapchain_width,
                                    std::uint32_t swapchain_height, std::int32_t window_width,
                                    std::int32_t window_height) {
    input::PointerRect r{letterbox.x, letterbox.y, letterbox.width, letterbox.height};
    if (canvas_width > 320) {
        const double per_column = static_cast<double>(letterbox.width) / static_cast<double>(canvas_width);
        r.x += round_half_away(per_column * canvas_x_offset);
        r.width = round_half_away(per_column * 320.0);
    }
    const bool sizes_known = swapchain_width > 0 && swapchain_height > 0 && window_width > 0 && window_height > 0;
    if (sizes_known && (static_cast<std::uint32_t>(window_width) != swapchain_width ||
                        static_cast<std::uint32_t>(window_height) != swapchain_height)) {
        const double sx = static_cast<double>(window_width) / swapchain_width;
        const double sy = static_cast<double>(window_height) / swapchain_height;
        const std::int32_t left = round_half_away(r.x * sx);
        const std::int32_t top = round_half_away(r.y * sy);
        const std::int32_t right = round_half_away((static_cast<double>(r.x) + r.width) * sx);
        const std::int32_t bottom = round_half_away((static_cast<double>(r.y) + r.height) * sy);
        r = {left, top, right - left > 0 ? right - left : 0, bottom - top > 0 ? bottom - top : 0};
    }
    return r;
}

input::WindowGeometry read_window_geometry(std::int32_t window_width, std::int32_t window_height,
                                           std::uint32_t swapchain_width, std::uint32_t swapchain_height,
                                           const screens::LetterboxRect& letterbox, const input::PointerRect& pointer) {
    input::WindowGeometry g;
    g.window_width = window_width;
    g.window_height = window_height;
    g.swapchain_width = swapchain_width;
    g.swapchain_height = swapchain_height;
    g.letterbox_x = letterbox.x;
    g.letterbox_y = letterbox.y;
    g.letterbox_width = letterbox.width;
    g.letterbox_height = letterbox.height;
    g.pointer = pointer;
    return g;
}

void log_window_geometry(const input::WindowGeometry& g) {
    screens::log_message(screens::Info, "render",
                         "window %dx%d, swapchain %ux%u, canvas at %d,%d size %dx%d, pointer area %d,%d size %dx%d",
                         g.window_width, g.window_height, g.swapchain_width, g.swapchain_height, g.letterbox_x,
                         g.letterbox_y, g.letterbox_width, g.letterbox_height, g.pointer.x, g.pointer.y,
                         g.pointer.width, g.pointer.height);
}

bool geometry_debounce_step(GeometryDebounce& d, const input::WindowGeometry& geometry, std::uint64_t now_ns) {
    if (!d.logged_once) {
        d.logged_once = true;
        d.logged = geometry;
        d.pending = false;
        return true;
    }
    if (geometry == d.logged) {
        d.pending = false;
        return false;
    }
    if (!d.pending || !(geometry == d.pending_geometry)) {
        d.pending = true;
        d.pending_geometry = geometry;
        d.pending_since_ns = now_ns;
        return false;
    }
    if (now_ns < d.pending_since_ns || now_ns - d.pending_since_ns <= 249'999'999ull) return false;
    d.logged = geometry;
    d.pending = false;
    return true;
}

}  // namespace voidhaul::app
