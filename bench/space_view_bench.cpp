// The space view's item building and sorting for one cockpit frame with 20 NPC ships around
// the camera, dust, rocks, 64 rounds and 4 hit-scan beams. The renderer calls are replaced by
// ones that do nothing, so the GPU is left out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "render/scene_draw.h"
#include "support/space_view_scene.h"

namespace {

using namespace voidhaul;

int texture_tag[4];
gpu::Texture* fake_texture(int i) { return reinterpret_cast<gpu::Texture*>(&texture_tag[i]); }

void no_quad(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*, float, float,
             float, float, float, float, render::QuadTexRect) {}
void no_tinted(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*, float,
               float, float, float, render::QuadTint, float, float, render::QuadTexRect) {}
void no_line(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*, float, float,
             float, float, float, float) {}
void no_poly(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*,
             const float*) {}

std::unique_ptr<test::SpaceViewScene> scene_with_20_ships() {
    auto s = std::make_unique<test::SpaceViewScene>();
    s->ships.hull_gpu.push_back(test::space_view_hull(fake_texture(0), 64, 32));
    for (int i = 0; i < 20; ++i) {
        const float a = 0.3f * static_cast<float>(i);
        sim::NpcShip& ship = test::add_space_view_ship(
            s->world, {400.0f * std::sin(a), 30.0f * static_cast<float>(i % 5), 300.0f + 150.0f * static_cast<float>(i)},
            0);
        ship.velocity = {10, 0, -20};
        if (i == 3) s->target_id = ship.id;
    }
    for (auto& frames : s->dust_art) frames.push_back(test::space_picture(fake_texture(1), 2, 2));
    for (std::size_t i = 0; i < s->dust.particles.size(); ++i) {
        s->dust.particles[i].position = {static_cast<float>(i) * 10.0f - 100.0f, 0, 200};
        s->dust.particles[i].appearance = 0;
    }
    for (auto& frames : s->asteroid_art) frames.push_back(test::space_picture(fake_texture(2), 16, 16));
    s->effect_art.push_back({test::space_picture(fake_texture(3), 8, 8)});
    for (int i = 0; i < 64; ++i) {
        sim::Projectile& round = s->fire_state->projectiles[static_cast<std::size_t>(i)];
        round.active = true;
        round.art_index = 0;
        round.size = 40;
        round.launch_position = {static_cast<float>(i) - 32.0f, 0, 100.0f + static_cast<float>(i) * 20.0f};
        round.velocity = {0, 0, 800};
        round.spawn_time_ns = s->now_ns;
    }
    s->beam_textures.default_texture = fake_texture(3);
    for (std::size_t i = 0; i < 4; ++i)
        s->fire_state->hitscan_beams[i] = {true, {static_cast<float>(i) * 5.0f, -3, 0}, {0, 0, 1}, 2000.0f, 0};
    return s;
}

void BM_SpaceViewItems20Ships(benchmark::State& state) {
    screens::SceneDrawBackend quiet;
    quiet.quad = &no_quad;
    quiet.quad_tinted = &no_tinted;
    quiet.line = &no_line;
    quiet.poly = &no_poly;
    const screens::SceneDrawBackend previous = screens::set_scene_draw_backend(quiet);
    const std::unique_ptr<test::SpaceViewScene> s = scene_with_20_ships();
    for (auto _ : state) {
        s->now_ns += 16'666'667;
        s->run();
    }
    screens::set_scene_draw_backend(previous);
}
BENCHMARK(BM_SpaceViewItems20Ships);

}  // namespace
