// The CPU work of one whole flight frame with 20 NPC ships about the player: the frame's update
// phases, then the scene background and the flight screen's drawing in the cockpit view or the
// chase view, with the renderer calls replaced by ones that only count (the GPU left out). The
// NPC ships show a stand-in hull and the cockpit a canvas-wide view picture, so that each is
// projected and drawn; hull-art uploads, which need the device, are left out.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "headless_flight.h"
#include "render/scene_draw.h"
#include "screens/cameras/flight.h"
#include "screens/flight/screen_draw.h"
#include "screens/scene/background.h"
#include "support/space_view_scene.h"

namespace {

using namespace voidhaul;

constexpr int kShips = 20;

int texture_tag;
std::int64_t g_quads = 0;
std::int64_t g_lines = 0;

void count_quad(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*, float,
                float, float, float, float, float, render::QuadTexRect) {
    ++g_quads;
}
void count_tinted(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*, float,
                  float, float, float, render::QuadTint, float, float, render::QuadTexRect) {
    ++g_quads;
}
void count_line(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*, float,
                float, float, float, float, float) {
    ++g_lines;
}
void count_poly(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*,
                const float*) {
    ++g_lines;
}

// range(0): 0 the cockpit view, 1 the chase view.
void BM_FlightFrameCpu20Ships(benchmark::State& state) {
    const bool chase = state.range(0) != 0;
    test::HeadlessApp h;
    ClientApp& app = h.app;
    bench::put_in_flight_with_ships(app, kShips);
    gpu::Texture* const hull_texture = reinterpret_cast<gpu::Texture*>(&texture_tag);
    app.encounter_art.hull_gpu.push_back(test::space_view_hull(hull_texture, 64, 32));
    for (const auto& object : app.world.objects)
        if (object->kind == sim::ObjectKind::kNpcShip) static_cast<sim::NpcShip&>(*object).hull_index = 0;
    // A cockpit without instruments whose view pictures cover the canvas.
    app.flight_screen_art.cockpit_assets.emplace_back(screens::CockpitHullAssets{});
    screens::CockpitHullGpuAssets cockpit;
    for (auto& view : cockpit.views) view = test::space_picture(hull_texture, 320, 200);
    app.cockpits_gpu.emplace_back(std::move(cockpit));
    app.flight.cockpit_index = 0;
    if (chase) screens::flight_set_chase_camera(app.flight, *app.world.player);

    screens::SceneDrawBackend counting;
    counting.quad = &count_quad;
    counting.quad_tinted = &count_tinted;
    counting.line = &count_line;
    counting.poly = &count_poly;
    const screens::SceneDrawBackend previous = screens::set_scene_draw_backend(counting);
    screens::SceneDraw scene;
    scene.target_width = app.canvas.scene_width;
    scene.target_height = app.canvas.scene_height;
    scene.canvas_width = app.canvas.canvas_width;

    std::uint64_t now = 0;
    std::int32_t hover_index = -1;
    std::int32_t hover_slot = -1;
    float pointer_u = 0;
    float pointer_v = 0;
    bool pointer_in_canvas = false;
    g_quads = g_lines = 0;
    for (auto _ : state) {
        app::FrameLocals locals;
        bench::run_update_phases(h, now, locals);
        screens::SceneDrawContext context = app.scene_draw_context_now(
            hover_index, hover_slot, h.args->rng, h.args->scene_rng, pointer_u, pointer_v, pointer_in_canvas);
        context.pointer_picture = []() -> const screens::GpuDrawItem* { return nullptr; };
        screens::draw_scene_background(context, scene);
        screens::draw_flight_screen(context, scene);
    }
    screens::set_scene_draw_backend(previous);
    state.counters["quads"] = benchmark::Counter(static_cast<double>(g_quads), benchmark::Counter::kAvgIterations);
    state.counters["lines"] = benchmark::Counter(static_cast<double>(g_lines), benchmark::Counter::kAvgIterations);
    state.counters["chase"] = chase && app.flight.external_camera.mode != 0 ? 1 : 0;
    bench::leave_flight();
}
BENCHMARK(BM_FlightFrameCpu20Ships)->Arg(0)->Arg(1)->ArgName("chase");

}  // namespace
