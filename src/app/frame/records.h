#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "app/late_bound.h"
#include "platform/os/perf_scope.h"
#include "render/gpu/gpu.h"
#include "render/scene_draw.h"
#include "screens/movies/midgame_player.h"
#include "screens/contexts.h"
#include "sim/values/rng.h"

// The records every frame phase receives: the references bound once at start-up, and one
// frame's scratch state with its contexts.
namespace voidhaul::app {

// References into the application, in the order of FrameArgs, bound by the start-up phases
// (the audio and session phase the first five, the mod-layer phase the two generators, the
// GPU-upload phase the last five). All null until then.
struct StartupLocals {
    bool* screen_busy = nullptr;
    screens::MidgamePlayerRuntime* midgame = nullptr;
    bool* intro_running = nullptr;
    bool* escape_was_down = nullptr;
    bool* intro_click_skip = nullptr;
    sim::Rng* rng = nullptr;
    sim::Rng* scene_rng = nullptr;
    bool* pixel_scaler_on = nullptr;
    std::int32_t* scene_width = nullptr;
    std::int32_t* scene_height = nullptr;
    std::int32_t* picture_width = nullptr;  // the picture acquire_frame letterboxes
    std::int32_t* picture_height = nullptr;
};

struct FrameArgs {
    bool& screen_busy;  // a midgame movie is pending or playing (the opening movie at start)
    screens::MidgamePlayerRuntime& midgame;
    bool& intro_running;
    bool& escape_was_down;
    bool& intro_click_skip;
    sim::Rng& rng;
    sim::Rng& scene_rng;
    bool& pixel_scaler_on;
    std::int32_t& scene_width;
    std::int32_t& scene_height;
    std::int32_t& picture_width;
    std::int32_t& picture_height;
};

// Copies the start-up references; a reference left unbound is a programming error that
// aborts the process.
FrameArgs frame_args_from(const StartupLocals& locals);

struct FrameLocals {
    FrameLocals() = default;
    FrameLocals(const FrameLocals&) = delete;
    FrameLocals& operator=(const FrameLocals&) = delete;
    // Destroys the bound members in reverse order, ending the "render" scope before the
    // "update" scope.
    ~FrameLocals();

    Late<perf::ScopeTimer> update_timer;
    std::uint64_t frame_start_ns = 0;
    std::uint64_t phase_mark_ns = 0;
    std::uint64_t render_start_ns = 0;
    Late<std::set<std::string>> frame_texts;
    Late<screens::MissionLookup> mission_lookup;
    Late<screens::McEventContext> mc_event_context;
    Late<screens::FlightKeyContext> flight_key_context;
    Late<screens::EscapeKeyContext> escape_key_context;
    Late<screens::MenuReleaseContext> menu_release_context;
    Late<screens::SceneClickContext> scene_click_context;
    bool pointer_screen_flag = false;
    gpu::CommandBuffer* command_buffer = nullptr;
    gpu::Texture* swapchain_texture = nullptr;
    std::uint32_t swapchain_width = 0;
    std::uint32_t swapchain_height = 0;
    Late<perf::ScopeTimer> render_timer;
    screens::LetterboxRect letterbox;         // the canvas in the swapchain image
    screens::LetterboxRect window_letterbox;  // the same in window coordinates
    float pointer_u = 0;
    float pointer_v = 0;
    float draw_scale = 1.0f;
    Late<std::function<const screens::GpuDrawItem*()>> pointer_callback;
    bool pointer_in_canvas = false;
    std::int32_t hover_index = -1;
    std::int32_t hover_item = -1;
    std::int32_t hover_slot = -1;
    // The flight update's landing decision, rewritten every frame by the flight step and
    // acted on by the after-flight step.
    bool land_now = false;
    std::uint64_t update_end_ns = 0;  // end of the after-flight step (real clock)
};

// Starts a profiling scope on a late-bound timer, which FrameLocals ends when it is destroyed.
void begin_late_scope(Late<perf::ScopeTimer>& timer, std::int32_t& cached, const char* name);

}  // namespace voidhaul::app
