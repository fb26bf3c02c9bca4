#pragma once

#include "render/gpu/gpu.h"
#include "screens/scene/records.h"

namespace voidhaul::game {
struct InteriorVisit;
}

// Base interiors as the application ends them: the interior runtime (ambient sound, current
// scene), the landing greeting and the launch pad's hull picture.
namespace voidhaul::screens {

struct InteriorRuntime {
    bool ambient_playing = false;
    std::int32_t current_scene = -1;
    bool click_script_running = false;  // a region's click script runs; scene clicks wait
};

// What the interior screens need of the application.
struct InteriorScreensContext {
    gpu::Device* device = nullptr;
    game::InteriorVisit* visit = nullptr;
};

// Stops the ambient sound and script, releases the visit's pictures and resets the visit.
void end_interior_visit(InteriorRuntime& runtime, const InteriorScreensContext& context);
// Stops the looping ambient sound and forgets the current scene.
void leave_interior_scenes(InteriorRuntime& runtime);
void landing_greeting_end(LandingGreetingState& state, gpu::Device* device);
void pad_hull_picture_end(PadHullPictureState& state, gpu::Device* device);

}  // namespace voidhaul::screens
