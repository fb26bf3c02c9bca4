#include "app/client_app.h"
#include "app/frame/draw_rules.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/clock.h"
#include "render/glyph_cache.h"
#include "render/upload_batch.h"
#include "screens/space/encounter_hull_upload.h"
#include "screens/flight/screen_prepare.h"

using namespace voidhaul;

namespace {

// The draw counters of the frame, set only while the performance log is on.
void set_frame_counters(std::size_t texture_list) {
    static screens::GpuUploadTotals previous = screens::gpu_upload_totals();
    const screens::GpuUploadTotals totals = screens::gpu_upload_totals();
    static std::int32_t slots[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    perf::counter_set(slots[0], "draw.calls", static_cast<std::int64_t>(screens::frame_draw_call_count()));
    perf::counter_set(slots[1], "draw.mfd_rebuilds", static_cast<std::int64_t>(screens::frame_mfd_rebuild_count()));
    perf::counter_set(slots[2], "draw.mfd_draws", static_cast<std::int64_t>(screens::frame_mfd_draw_count()));
    perf::counter_set(slots[3], "upload.submissions",
                      static_cast<std::int64_t>(screens::frame_gpu_upload_submission_count()));
    perf::counter_set(slots[4], "upload.textures",
                      static_cast<std::int64_t>(totals.textures_created - previous.textures_created));
    perf::counter_set(slots[5], "upload.staging_kib",
                      static_cast<std::int64_t>((totals.staging_bytes - previous.staging_bytes) / 1024));
    perf::counter_set(slots[6], "pool.glyph_textures", static_cast<std::int64_t>(screens::cached_glyph_texture_count()));
    perf::counter_set(slots[7], "pool.textures", static_cast<std::int64_t>(texture_list));
    perf::counter_set(slots[8], "frame.presented", 1);
    previous = totals;
}

void set_mesh_counters(const render::MeshFrameStats& m) {
    static std::int32_t slots[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const std::int64_t values[11] = {m.ships,     m.ships_lod[0], m.ships_lod[1],
                                     m.ships_lod[2], static_cast<std::int64_t>(m.triangles), m.bases,
                                     m.missiles,  m.flames_afterburner + m.flames_glow, m.asteroids,
                                     m.models_loaded, static_cast<std::int64_t>(m.model_bytes / 1024)};
    const char* const names[11] = {"mesh.ships",  "mesh.ships_lod0", "mesh.ships_lod1", "mesh.ships_lod2",
                                   "mesh.triangles", "mesh.bases",  "mesh.missiles",   "mesh.flames",
                                   "mesh.rocks",  "mesh.models_loaded", "mesh.model_kib"};
    for (int i = 0; i < 11; ++i) perf::counter_set(slots[i], names[i], values[i]);
}

gpu::Filter blit_filter(std::int32_t sampler_mode) { return sampler_mode == 1 ? gpu::Filter::Linear : gpu::Filter::Nearest; }

}  // namespace

// One frame's drawing: the scene pass into the canvas, the post chain into the window's
// letterbox, the toolkit windows and the overlay, the present, then the bookkeeping and the
// video-capture read-back of the canvas as it was before the CRT filter or blit.
void ClientApp::draw_and_present(app::FrameArgs& args, app::FrameLocals& locals) {
    screens::SceneDrawContext draw =
        scene_draw_context_now(locals.hover_index, locals.hover_slot, args.rng, args.scene_rng, locals.pointer_u,
                               locals.pointer_v, locals.pointer_in_canvas);
    draw.pointer_picture = [&locals]() -> const screens::GpuDrawItem* {
        return locals.pointer_callback.bound() ? (*locals.pointer_callback)() : nullptr;
    };
    gpu::CommandBuffer* cb = locals.command_buffer;
    // The flight frame's uploads run before the scene pass opens; its drawing only reads.
    if (flight_screen >= 0 && current_screen == flight_screen && !(flyby || jump_sequence || death))
        draw.own_hull_appearance = screens::prepare_flight_screen_art(draw, encounter_art_sources());
    else if (flyby)
        screens::upload_shown_hull_art(gpu_device, encounter_art, encounter_art_sources(), world, {});

    // The mesh frame, while ship meshes are wanted outside Classic; a renderer that could not
    // be made is not tried again.
    app::FramePhaseState& st = frame_phases;
    const bool meshes_wanted = st.draw_settings.ship_meshes != 0 && g_iExperienceMode != 0;
    if (meshes_wanted) {
        if (!st.mesh_renderer && !st.mesh_renderer_failed) {
            render::GamePalette palette{};
            for (std::size_t i = 0; i < 256; ++i) {
                palette[i][0] = space_palette[i].r;
                palette[i][1] = space_palette[i].g;
                palette[i][2] = space_palette[i].b;
            }
            st.mesh_renderer = render::mesh_renderer_create(gpu_device, gpu::TextureFormat::R8G8B8A8Unorm,
                                                            home_folder + "/content/models/", &palette);
            st.mesh_renderer_failed = st.mesh_renderer == nullptr;
        }
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "render.mesh_begin_frame");
        render::mesh_renderer_set_model_filter(st.mesh_renderer, st.draw_settings.mesh_filter);
        render::mesh_renderer_begin_frame(st.mesh_renderer);
        if (perf::g_perf_enabled) set_mesh_counters(render::mesh_renderer_stats(st.mesh_renderer));
    }

    // The scene pass; a pass that cannot begin leaves the canvas as it was and the rest runs.
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "render.scene_pass");
        gpu::ColorTargetInfo target;
        target.texture = scene_texture;
        target.load_op = gpu::LoadOp::Clear;
        target.clear_color = gpu::FColor{0, 0, 0, 1};
        if (gpu::RenderPass* pass = gpu::begin_render_pass(cb, &target, 1, nullptr)) {
            screens::SceneDraw scene;
            scene.quads = quad_renderer;
            scene.command_buffer = cb;
            scene.pass = pass;
            scene.sampler = quad_sampler;
            scene.lines = line_renderer;
            scene.target_width = args.scene_width;
            scene.target_height = args.scene_height;
            scene.canvas_width = canvas.canvas_width;
            scene.side_margin = canvas.canvas_offset;
            scene.side_extent = scene_clip_inset_now();
            scene.target = scene_texture;
            scene.meshes = meshes_wanted ? st.mesh_renderer : nullptr;
            screens::apply_scene_clip(scene);
            draw_scene_content(args, locals, scene, draw);
            gpu::end_render_pass(scene.pass);
        }
    }

    // The post chain: xBRZ, image adjustments, then the CRT filter or a blit into the letterbox.
    gpu::Texture* source = scene_texture;
    std::uint32_t source_width = static_cast<std::uint32_t>(args.scene_width);
    std::uint32_t source_height = static_cast<std::uint32_t>(args.scene_height);
    const std::uint32_t post_width = static_cast<std::uint32_t>(args.picture_width);
    const std::uint32_t post_height = static_cast<std::uint32_t>(args.picture_height);
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "render.post");
        if (args.pixel_scaler_on && xbrz_texture && xbrz_filter) {
            static std::int32_t xbrz_slot = -1;
            perf::Scope xbrz_scope(xbrz_slot, "render.post.xbrz");
            render::xbrz_gpu_filter_apply(xbrz_filter, cb, source, source_width, source_height, xbrz_texture,
                                          post_width, post_height);
            source = xbrz_texture;
            source_width = post_width;
            source_height = post_height;
        }
        if (st.draw_settings.image_adjustments && image_adjustments && image_adjust_texture) {
            static std::int32_t adjust_slot = -1;
            perf::Scope adjust_scope(adjust_slot, "render.post.image_adjust");
            render::image_adjustments_apply(image_adjustments, cb, source, source_width, source_height,
                                            image_adjust_texture, render::ImageAdjustmentSettings{});
            source = image_adjust_texture;
        }
        app::FinalPass final_pass;
        final_pass.command_buffer = cb;
        final_pass.source = source;
        final_pass.source_width = source_width;
        final_pass.source_height = source_height;
        final_pass.target = locals.swapchain_texture;
        final_pass.letterbox = locals.letterbox;
        final_pass.crt = crt_filter;
        final_pass.crt_mode = g_iCRTFilterMode;
        final_pass.blit_filter = blit_filter(sampler_mode);
        static std::int32_t crt_slot = -1, blit_slot = -1;
        const bool crt = app::use_crt_filter(final_pass.crt_mode, locals.letterbox.height) && crt_filter;
        perf::Scope final_scope(crt ? crt_slot : blit_slot, crt ? "render.post.crt" : "render.post.blit");
        app::present_canvas(final_pass);
    }
    // The toolkit windows and the settings and debug overlay draw onto the swapchain image
    // here once they have drawing of their own.

    if (locals.render_timer.bound() && locals.render_timer->index >= 0) locals.render_timer->end();
    locals.render_timer.reset();
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "present.submit");
        if (gpu::submit(cb)) ++app::present_counts().presented;
        else screens::log_message(screens::Warning, "render", "present failed: %s", gpu::last_error());
    }
    locals.command_buffer = nullptr;

    const std::uint64_t now = platform::ticks_ns();
    app::fps_window_step(st.fps, now);
    if (perf::g_perf_enabled) set_frame_counters(textures.size());
    if (flight_trace.enabled) {
        client::FlightTraceFrameCost cost =
            app::frame_cost_times(locals.frame_start_ns, locals.update_end_ns, locals.render_start_ns, now);
        cost.objects = static_cast<std::uint32_t>(world.objects.size());
        cost.draw_calls = static_cast<std::uint32_t>(screens::frame_draw_call_count());
        cost.gpu_uploads = static_cast<std::uint32_t>(screens::frame_gpu_upload_submission_count());
        cost.glyph_textures = static_cast<std::uint32_t>(screens::cached_glyph_texture_count());
        cost.mfd_rebuilds = static_cast<std::uint32_t>(screens::frame_mfd_rebuild_count());
        cost.mfd_draws = static_cast<std::uint32_t>(screens::frame_mfd_draw_count());
        client::flight_trace_frame_cost(flight_trace, cost);
    }
    if (app::first_time(st.first_frame_presented)) perf_checkpoint("first frame presented", nullptr);
    double entry_ms = 0;
    if (app::screen_entry_due(st.screen_entry, st.logged_entry_screen, now, entry_ms)) {
        const bool on_flight = flight_screen >= 0 && st.screen_entry.screen == flight_screen;
        screens::log_message(screens::Debug, "screen", "screen %d%s%s entered, first frame after %.1f ms",
                             st.screen_entry.screen, on_flight ? " " : "", on_flight ? "flight" : "", entry_ms);
    }
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "capture.video_readback");
        capture_readback.step(gpu_device, source, static_cast<std::int32_t>(source_width),
                              static_cast<std::int32_t>(source_height));
    }
}
