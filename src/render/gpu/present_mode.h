#pragma once

#include <vector>

#include "render/gpu/gpu.h"

namespace voidhaul::gpu {

// The mode asked for when the surface offers it, otherwise vsync (which every surface offers).
PresentMode choose_present_mode(PresentMode wanted, const std::vector<PresentMode>& supported);

}  // namespace voidhaul::gpu
