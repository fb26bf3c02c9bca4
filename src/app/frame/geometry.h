#pragma once

#include <cstdint>

#include "input/window_geometry.h"
#include "render/present_outcome.h"
#include "render/scene_draw.h"

// The acquire phase's decisions over plain numbers: what a failed or empty acquire counts as,
// the pointer rectangle of the canvas, and the window-geometry log that waits for a resize to
// settle.
namespace voidhaul::app {

// v to the nearest integer, halves away from zero.
std::int32_t round_half_away(double v);

// Failing acquires map to outcomes 1 to 4; a null image or a zero size is "no image".
render::PresentOutcome acquire_outcome(bool have_command_buffer, bool acquire_ok, bool have_image, std::uint32_t width,
                                       std::uint32_t height, bool window_hidden_or_minimised);

// The letterbox narrowed to the stock 320 columns of a wider canvas, in window units when the
// swapchain and the window differ in size (a high-density display).
input::PointerRect pointer_rect_for(const screens::LetterboxRect& letterbox, std::int32_t canvas_width,
                                    std::int32_t canvas_x_offset, std::uint32_t swapchain_width,
                                    std::uint32_t swapchain_height, std::int32_t window_width,
                                    std::int32_t window_height);

input::WindowGeometry read_window_geometry(std::int32_t window_width, std::int32_t window_height,
                                           std::uint32_t swapchain_width, std::uint32_t swapchain_height,
                                           const screens::LetterboxRect& letterbox, const input::PointerRect& pointer);
void log_window_geometry(const input::WindowGeometry& geometry);

// A geometry is logged the first time and then once it has stayed the same for more than
// 249,999,999 ns, so a window dragged through many sizes logs only its last one.
struct GeometryDebounce {
    bool logged_once = false;
    input::WindowGeometry logged;
    bool pending = false;
    input::WindowGeometry pending_geometry;
    std::uint64_t pending_since_ns = 0;
};
// True when the geometry should be logged now.
bool geometry_debounce_step(GeometryDebounce& debounce, const input::WindowGeometry& geometry, std::uint64_t now_ns);

}  // namespace voidhaul::app
