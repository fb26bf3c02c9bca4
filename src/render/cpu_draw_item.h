#pragma once

#include "render/rgba_image.h"

#include <vector>

namespace voidhaul::render {

// A picture positioned on the canvas, ready for upload.
struct CpuDrawItem {
    RgbaImage image;
    float x = 0;  // canvas position of the top-left pixel
    float y = 0;
    float draw_width = 0;  // drawn size; 0 or less stands for the picture's own size
    float draw_height = 0;
    std::vector<RgbaImage> mips;  // levels below the picture, largest first; empty when none
};

}  // namespace voidhaul::render
