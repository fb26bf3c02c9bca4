#pragma once

#include <cstdint>

#include "render/gpu/gpu.h"
#include "render/line_renderer.h"
#include "render/mesh_renderer.h"
#include "render/quad_renderer.h"

// Scene drawing: quads, items, lines and polygons on the scene canvas, flat or through the
// world pass. The canvas is 200 units high and canvas_width wide; x is measured from the left
// edge of the classic 320-unit picture, which has side_margin units on each side. The calls
// map canvas units to the renderers' normalised coordinates and allocate nothing.
namespace voidhaul::sim {
struct ProjectileArt;
}

namespace voidhaul::screens {

struct SceneDraw {
    render::QuadRenderer* quads = nullptr;
    gpu::CommandBuffer* command_buffer = nullptr;
    mutable gpu::RenderPass* pass = nullptr;  // the world pass functions swap it
    gpu::Sampler* sampler = nullptr;
    render::LineRenderer* lines = nullptr;
    std::int32_t target_width = 0;
    std::int32_t target_height = 0;
    std::int32_t canvas_width = 320;
    std::int32_t side_margin = 0;
    std::int32_t side_extent = 0;  // how far the screen may draw into each margin
    render::MeshRenderer* meshes = nullptr;
    const sim::ProjectileArt* projectile_art = nullptr;  // missiles, debris and pods look their art up here
    gpu::Texture* target = nullptr;
    mutable gpu::Rect clip_rect;
    mutable bool clip_active = false;
    mutable bool mesh_pass = false;  // the depth-tested world pass is open
    render::QuadTint tint;
    float x_shift = 0;
};

// One placed picture: top-left of the unrotated picture in canvas units, turned about its
// centre by `rotation` degrees. A null texture draws nothing.
struct GpuDrawItem {
    gpu::Texture* texture = nullptr;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float rotation = 0;
    render::QuadTexRect tex_rect;
};

struct LetterboxRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

void draw_quad(const SceneDraw& scene, gpu::Texture* texture, float x, float y, float width, float height,
               float angle_degrees, render::QuadTexRect tex_rect);
void draw_item(const SceneDraw& scene, const GpuDrawItem& item);
// A quad handed straight to the quad renderer in its fractions of the whole canvas (side
// margins included): the scene's tint and shift do not apply; rotation 0, whole texture.
void draw_fraction_quad(const SceneDraw& scene, gpu::Texture* texture, float x, float y, float width, float height);
void draw_world_billboard(const SceneDraw& scene, const GpuDrawItem& item, float view_depth);
void draw_world_effect(const SceneDraw& scene, const GpuDrawItem& item, float view_depth, float projection_scale,
                       render::WorldEffect kind);
void draw_rotated_line(const SceneDraw& scene, gpu::Texture* texture, float x0, float y0, float x1, float y1,
                       float thickness);
void draw_world_line(const SceneDraw& scene, gpu::Texture* texture, float x0, float y0, float depth0, float x1,
                     float y1, float depth1, float thickness, render::WorldEffect kind);
// points: four canvas points x, y in strip order.
void draw_polygon(const SceneDraw& scene, gpu::Texture* texture, const float* points);
void draw_world_polygon(const SceneDraw& scene, gpu::Texture* texture, const float* points, const float* depths,
                        render::WorldEffect kind);

void canvas_clip(const SceneDraw& scene, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
void clear_canvas_clip(const SceneDraw& scene);
void apply_scene_clip(const SceneDraw& scene);
// The screen's own area in target pixels: the classic picture widened by side_extent.
gpu::Rect scene_area(const SceneDraw& scene);

LetterboxRect compute_letterbox(std::int32_t window_width, std::int32_t window_height, std::int32_t canvas_width,
                                std::int32_t canvas_height);

// canvas_width / 200, divided by a further 1.2 outside the Classic experience mode.
float quad_aspect(const SceneDraw& scene);

std::uint64_t frame_draw_call_count();
void reset_frame_draw_call_count();
std::uint64_t frame_mfd_rebuild_count();
std::uint64_t frame_mfd_draw_count();
void reset_frame_mfd_counts();
void note_mfd_rebuild();
void note_mfd_draw();

// The renderer calls behind the draws; tests put a recording backend in place.
struct SceneDrawBackend {
    decltype(&render::quad_renderer_draw) quad = &render::quad_renderer_draw;
    decltype(&render::quad_renderer_draw_tinted) quad_tinted = &render::quad_renderer_draw_tinted;
    decltype(&render::line_renderer_draw) line = &render::line_renderer_draw;
    decltype(&render::line_renderer_draw_poly) poly = &render::line_renderer_draw_poly;
    decltype(&render::mesh_renderer_draw_billboard) billboard = &render::mesh_renderer_draw_billboard;
    decltype(&render::mesh_renderer_draw_line) world_line = &render::mesh_renderer_draw_line;
    decltype(&render::mesh_renderer_draw_polygon) world_polygon = &render::mesh_renderer_draw_polygon;
    decltype(&gpu::set_scissor) scissor = &gpu::set_scissor;
};
// Installs a backend and returns the one it replaces.
SceneDrawBackend set_scene_draw_backend(const SceneDrawBackend& backend);

}  // namespace voidhaul::screens
