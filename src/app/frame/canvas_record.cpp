#include "app/frame/canvas_record.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::app {

std::int32_t wanted_canvas_width(std::int32_t window_width, std::int32_t window_height, int experience_mode) {
    if (experience_mode == 0 || window_width <= 0 || window_height <= 0) return 320;
    std::int64_t width = static_cast<std::int64_t>(window_width) * 240 / window_height;
    width -= width % 2;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(width, 320, 852));
}

CanvasRecord settle_canvas(std::int32_t wanted_width, std::int32_t pixel_scaler, std::int32_t render_scale) {
    CanvasRecord c;
    c.wanted_canvas_width = wanted_width;
    c.render_scale = render_scale;
    c.pixel_scaler = pixel_scaler;
    std::int32_t width = std::clamp(wanted_width, 320, 852);
    if (width % 2 != 0) width -= 1;
    c.canvas_width = width;
    c.canvas_offset = (width - 320) / 2;
    c.pixel_factor = kPixelScalerFactors[std::clamp(pixel_scaler, 0, 4)];
    c.xbrz_on = pixel_scaler != 0;
    if (c.xbrz_on) {
        c.scene_width = width;
        c.scene_height = 200;
        c.output_width = width * c.pixel_factor;
        c.output_height = 200 * c.pixel_factor;
    } else {
        const std::int32_t r = render_scale < 0 ? 1 : kRenderScaleFactors[std::min(render_scale, 3)];
        c.scene_width = c.output_width = width * r;
        c.scene_height = c.output_height = 200 * r;
    }
    return c;
}

bool drop_scaling_beyond(CanvasRecord& canvas, std::uint32_t max_texture_dimension) {
    if (!canvas.xbrz_on || (static_cast<std::uint32_t>(canvas.output_width) <= max_texture_dimension &&
                            static_cast<std::uint32_t>(canvas.output_height) <= max_texture_dimension))
        return false;
    canvas.xbrz_on = false;
    canvas.output_width = canvas.scene_width;
    canvas.output_height = canvas.scene_height;
    return true;
}

screens::LetterboxRect stock_picture_letterbox(std::int32_t window_width, std::int32_t window_height,
                                               const CanvasRecord& canvas) {
    screens::LetterboxRect box =
        screens::compute_letterbox(window_width, window_height, canvas.output_width, canvas.output_height);
    if (canvas.canvas_width > 320) {
        const double ratio = static_cast<double>(box.width) / canvas.canvas_width;
        box.x += static_cast<std::int32_t>(std::round(canvas.canvas_offset * ratio));
        box.width = static_cast<std::int32_t>(std::round(320 * ratio));
    }
    return box;
}

voc::Sample calibration_reject_beep() {
    voc::Sample beep;
    beep.name = "calibration reject";
    beep.rate = 11025;
    for (std::uint32_t i = 0; i < 77; ++i) beep.data.push_back((i * 2000 / 11025) % 2 == 0 ? 192 : 64);
    return beep;
}

}  // namespace voidhaul::app
