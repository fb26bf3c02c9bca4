#pragma once

#include "platform/sdl/window.h"
#include "render/gpu/gpu.h"

// The GPU layer presents to an SDL window through this binding: the window layer knows SDL and
// the GPU layer knows Vulkan, and neither sees the other.
namespace voidhaul::platform::sdl {

// What gpu::claim_window needs of the window: its Vulkan surface (an SDL failure becomes the
// GPU layer's error text) and its drawable size.
gpu::WindowSurfaceSource window_surface_source(Window* window);

}  // namespace voidhaul::platform::sdl
