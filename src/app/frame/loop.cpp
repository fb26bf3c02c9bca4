#include "app/client_app.h"
#include "screens/front/shutdown.h"

using namespace voidhaul;

void ClientApp::run_frame(app::FrameArgs& args) {
    app::perf_session_frame(gpu_device, window, render_targets.canvas_width);
    static std::int32_t frame_slot = -1;
    perf::ScopeTimer frame_scope;
    if (perf::g_perf_enabled) frame_scope.begin(frame_slot, "frame");
    // The locals die before the frame scope ends, on every road out (an exception included).
    struct FrameScopeEnd {
        perf::ScopeTimer& timer;
        ~FrameScopeEnd() {
            if (timer.index >= 0) timer.end();
        }
    } frame_scope_end{frame_scope};
    app::FrameLocals locals;
    if (!frame_prelude(args, locals)) return;
    frame_events(args, locals);
    frame_input_polls(args, locals);
    control_wheel_frame(args.screen_busy, *locals.flight_key_context, *locals.escape_key_context);
    flight_step(args, locals);
    net_and_iteration_step(args, locals);
    music_step(args, locals);
    after_flight_step(args, locals);
    if (!acquire_frame(args, locals)) return;
    screen_updates_after_acquire(args, locals);
    pointer_paths(args, locals);
    draw_and_present(args, locals);
}

void ClientApp::shutdown_after_loop(screens::MidgamePlayerRuntime& intro_midgame) {
    screens::end_interior_visit(interior_runtime, interior_screens_context());
    screens::landing_greeting_end(landing_greeting, gpu_device);
    screens::pad_hull_picture_end(pad_hull_picture, gpu_device);
    for (std::vector<gpu::Texture*>& retired : retired_hull_art) {
        textures.insert(textures.end(), retired.begin(), retired.end());
        retired.clear();
    }
    textures.insert(textures.end(), scene_overlay_art.textures.begin(), scene_overlay_art.textures.end());
    scene_overlay_art = {};
    screens::vignette_release(gpu_device, vignette);
    release_cockpit_slots();
    release_post_passes();
    render::mesh_renderer_destroy(frame_phases.mesh_renderer);
    frame_phases.mesh_renderer = nullptr;
    screens::ShutdownContext context{gpu_device,    window,        claimed_window, debug_overlay, flight_trace,
                                     capture_readback, crt_filter, scene_texture, line_renderer, quad_renderer,
                                     quad_sampler,  textures,      flight,         conversation,  intro_midgame,
                                     modal_midgame};
    screens::shutdown_client(context);
    app::set_current_window(nullptr);
}
