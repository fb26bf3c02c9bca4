#pragma once

#include <cstdint>

#include "audio/voc.h"
#include "render/scene_draw.h"

// The canvas the screens draw on and the sizes of the pictures of the post chain, settled
// once at start-up from the window and the PixelScaler and RenderScale settings.
namespace voidhaul::app {

inline constexpr std::int32_t kPixelScalerFactors[] = {1, 2, 3, 4, 5};
inline constexpr std::int32_t kRenderScaleFactors[] = {1, 2, 3, 4};

struct CanvasRecord {
    bool xbrz_on = false;
    std::int32_t pixel_factor = 1;
    std::int32_t canvas_width = 320;  // 320 to 852, even; always 200 lines high
    std::int32_t canvas_offset = 0;   // where the stock 320 columns start
    std::int32_t scene_width = 320;
    std::int32_t scene_height = 200;
    std::int32_t output_width = 320;  // after scaling: the xBRZ output, or the scene
    std::int32_t output_height = 200;
    std::int32_t render_scale = 0;
    std::int32_t pixel_scaler = 0;
    std::int32_t wanted_canvas_width = 320;
};

// The canvas width for the window: 320 in the Classic experience mode (0), else the
// window's shape at 240 lines (the stock pixels are 1.2 times as high as wide), even, within
// 320 to 852.
std::int32_t wanted_canvas_width(std::int32_t window_width, std::int32_t window_height, int experience_mode);

CanvasRecord settle_canvas(std::int32_t wanted_width, std::int32_t pixel_scaler, std::int32_t render_scale);

// A scaled picture larger than the device's textures (852 x 5 is 4260 wide) cannot be made:
// xBRZ is turned off and the output is the scene. True when that happened.
bool drop_scaling_beyond(CanvasRecord& canvas, std::uint32_t max_texture_dimension);

// The window rectangle of the stock 320 columns: the letterbox of the output picture, narrowed
// to those columns on a wider canvas (rounding half away from zero).
screens::LetterboxRect stock_picture_letterbox(std::int32_t window_width, std::int32_t window_height,
                                               const CanvasRecord& canvas);

// The joystick calibration's rejection beep: 77 unsigned 8-bit samples at 11025 Hz, 192 while
// floor(i * 2000 / 11025) is even, else 64 (a 1000 Hz square wave of about 7 ms).
voc::Sample calibration_reject_beep();

}  // namespace voidhaul::app
