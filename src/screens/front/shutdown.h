#pragma once

#include <vector>

#include "input/debug_overlay.h"
#include "platform/sdl/window.h"
#include "render/capture/capture_readback.h"
#include "render/crt_filter.h"
#include "render/gpu/gpu.h"
#include "render/line_renderer.h"
#include "render/quad_renderer.h"
#include "screens/dialogue/conversation.h"
#include "screens/flight/state.h"
#include "screens/movies/midgame_player.h"
#include "screens/scene/records.h"

// The client's last step: everything the application holds that lives outside its own memory
// is given back, in order, and SDL is left. The references are the application's own
// members, which are null (or empty) afterwards, so nothing can be released twice.
namespace voidhaul::screens {

struct ShutdownContext {
    gpu::Device*& device;
    platform::sdl::Window*& window;
    gpu::Window*& claimed_window;
    DebugOverlay*& debug_overlay;
    FlightTrace& flight_trace;
    capture::CaptureReadback& capture_readback;
    render::CrtFilter*& crt_filter;
    gpu::Texture*& scene_texture;
    render::LineRenderer*& line_renderer;
    render::QuadRenderer*& quad_renderer;
    gpu::Sampler*& sampler;
    std::vector<gpu::Texture*>& textures;
    FlightState& flight;
    ConversationRuntime& conversation;
    MidgamePlayerRuntime& midgame;
    MidgamePlayerRuntime& bar_midgame;
};

// Closes the flight trace, ends video capture and its read-back, saves the settings, closes
// the toolkit windows and the overlay, destroys the renderers and releases the sampler, the
// textures, the glyph cache and the flight record's textures, tears the midgames and the
// conversation down, then releases the window from the device, destroys device and window
// and quits SDL.
void shutdown_client(ShutdownContext& context);

}  // namespace voidhaul::screens
