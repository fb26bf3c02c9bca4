#include "app/frame/records.h"

#include <cstdio>
#include <cstdlib>

namespace voidhaul::app {

namespace {

template <typename T>
T& bound(T* pointer, const char* name) {
    if (!pointer) {
        std::fprintf(stderr, "frame argument %s was never bound\n", name);
        std::abort();
    }
    return *pointer;
}

void end_scope(Late<perf::ScopeTimer>& timer) {
    if (timer.bound() && timer->index >= 0) timer->end();
    timer.reset();
}

}  // namespace

FrameArgs frame_args_from(const StartupLocals& l) {
    return FrameArgs{bound(l.screen_busy, "screen_busy"),
                     bound(l.midgame, "midgame"),
                     bound(l.intro_running, "intro_running"),
                     bound(l.escape_was_down, "escape_was_down"),
                     bound(l.intro_click_skip, "intro_click_skip"),
                     bound(l.rng, "rng"),
                     bound(l.scene_rng, "scene_rng"),
                     bound(l.pixel_scaler_on, "pixel_scaler_on"),
                     bound(l.scene_width, "scene_width"),
                     bound(l.scene_height, "scene_height"),
                     bound(l.picture_width, "picture_width"),
                     bound(l.picture_height, "picture_height")};
}

FrameLocals::~FrameLocals() {
    pointer_callback.reset();
    end_scope(render_timer);
    scene_click_context.reset();
    menu_release_context.reset();
    escape_key_context.reset();
    flight_key_context.reset();
    mc_event_context.reset();
    mission_lookup.reset();
    frame_texts.reset();
    end_scope(update_timer);
}

void begin_late_scope(Late<perf::ScopeTimer>& timer, std::int32_t& cached, const char* name) {
    perf::ScopeTimer& t = timer.bind();
    if (perf::g_perf_enabled) t.begin(cached, name);
}

}  // namespace voidhaul::app
