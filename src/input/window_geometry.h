#pragma once

#include <cstdint>

// The window's shape as the pointer sees it: where the canvas lies in the window and which
// part of it the pointer maps onto the 320x200 stock picture.
namespace voidhaul::input {

// x, y, width, height in window units.
struct PointerRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const PointerRect&) const = default;
};

// One frame's window geometry, compared as a whole to notice a resize.
struct WindowGeometry {
    std::int32_t window_width = 0;  // window units
    std::int32_t window_height = 0;
    std::uint32_t swapchain_width = 0;  // pixels
    std::uint32_t swapchain_height = 0;
    std::int32_t letterbox_x = 0;  // swapchain pixels
    std::int32_t letterbox_y = 0;
    std::int32_t letterbox_width = 0;
    std::int32_t letterbox_height = 0;
    PointerRect pointer;
    bool operator==(const WindowGeometry&) const = default;
};

}  // namespace voidhaul::input
