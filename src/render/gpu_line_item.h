#pragma once

#include "render/gpu/gpu.h"

namespace voidhaul::screens {

// One drawn line between two canvas points.
struct GpuLineItem {
    gpu::Texture* texture = nullptr;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    float width = 1;
};

}  // namespace voidhaul::screens
