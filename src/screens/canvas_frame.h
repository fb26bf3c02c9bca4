#pragma once

#include <cstdint>

// The canvas of the render-target sizes that the drawing code reads, published by the frame
// every frame.
namespace voidhaul::screens {

struct CanvasFrame {
    std::int32_t canvas_width = 320;
    std::int32_t scene_width = 320;
    std::int32_t scene_height = 200;
    std::int32_t output_width = 320;
    std::int32_t output_height = 200;
    bool operator==(const CanvasFrame&) const = default;
};

CanvasFrame& current_canvas_frame();

}  // namespace voidhaul::screens
