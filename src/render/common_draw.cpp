#include <algorithm>
#include <cmath>

#include "input/graphics_settings.h"
#include "render/scene_draw.h"
#include "sim/values/angle_units.h"

namespace voidhaul::screens {

namespace {

// Stock art pixels are 1.2 times as tall as wide.
constexpr float kPixelAspect = 1.2f;

std::uint64_t g_frame_draw_calls = 0;
std::uint64_t g_frame_mfd_rebuilds = 0;
std::uint64_t g_frame_mfd_draws = 0;
SceneDrawBackend g_backend;

float nx(const SceneDraw& s, float x) { return (static_cast<float>(s.side_margin) + x) / static_cast<float>(s.canvas_width); }
float nw(const SceneDraw& s, float w) { return w / static_cast<float>(s.canvas_width); }
float ny(float y) { return y / 200.0f; }

// Nearest integer, halves away from zero.
std::int32_t round_half_away(float v) { return static_cast<std::int32_t>(std::lround(v)); }

bool is_white(const render::QuadTint& t) { return t.r == 1.0f && t.g == 1.0f && t.b == 1.0f && t.a == 1.0f; }

bool in_world_pass(const SceneDraw& s) { return s.mesh_pass && s.meshes != nullptr; }

// Half the thickness along the unit normal of the line, normalised.
void line_offset(const SceneDraw& s, float x0, float y0, float x1, float y1, float thickness, float* ox, float* oy) {
    const float half = thickness / 2.0f;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    float nxv = 1.0f;
    float nyv = 0.0f;
    if (length > 0.0001f) {
        nxv = -dy / length;
        nyv = dx / length;
    }
    *ox = half * nxv / static_cast<float>(s.canvas_width);
    *oy = half * nyv / 200.0f;
}

void normalise_points(const SceneDraw& s, const float* points, float* out) {
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = nx(s, points[2 * i]);
        out[2 * i + 1] = ny(points[2 * i + 1]);
    }
}

}  // namespace

float quad_aspect(const SceneDraw& scene) {
    const float aspect = static_cast<float>(scene.canvas_width) / 200.0f;
    return g_iExperienceMode == 0 ? aspect : aspect / kPixelAspect;
}

void draw_quad(const SceneDraw& s, gpu::Texture* texture, float x, float y, float width, float height,
               float angle_degrees, render::QuadTexRect tex_rect) {
    ++g_frame_draw_calls;
    const float aspect = quad_aspect(s);
    const float angle = angle_degrees * kDegToRad;
    if (is_white(s.tint) && s.x_shift == 0.0f) {
        g_backend.quad(s.quads, s.command_buffer, s.pass, texture, s.sampler, nx(s, x), ny(y), nw(s, width),
                       ny(height), angle, aspect, tex_rect);
        return;
    }
    g_backend.quad_tinted(s.quads, s.command_buffer, s.pass, texture, s.sampler, nx(s, x + s.x_shift), ny(y),
                          nw(s, width), ny(height), s.tint, angle, aspect, tex_rect);
}

void draw_item(const SceneDraw& s, const GpuDrawItem& item) {
    draw_quad(s, item.texture, item.x, item.y, item.width, item.height, item.rotation, item.tex_rect);
}

void draw_fraction_quad(const SceneDraw& s, gpu::Texture* texture, float x, float y, float width, float height) {
    ++g_frame_draw_calls;
    g_backend.quad(s.quads, s.command_buffer, s.pass, texture, s.sampler, x, y, width, height, 0.0f, quad_aspect(s),
                   render::QuadTexRect{});
}

void draw_world_billboard(const SceneDraw& s, const GpuDrawItem& item, float view_depth) {
    if (!in_world_pass(s)) {
        draw_item(s, item);
        return;
    }
    ++g_frame_draw_calls;
    const render::QuadTexRect& r = item.tex_rect;
    const render::QuadUniforms u{{nx(s, item.x), ny(item.y)},
                                 {nw(s, item.width), ny(item.height)},
                                 item.rotation * kDegToRad,
                                 quad_aspect(s),
                                 {render::mesh_billboard_depth(view_depth), 0.0f},
                                 {r.left, r.top},
                                 {r.right - r.left, r.bottom - r.top}};
    g_backend.billboard(s.meshes, s.command_buffer, s.pass, item.texture, s.sampler, u);
}

void draw_world_effect(const SceneDraw& s, const GpuDrawItem& item, float view_depth, float projection_scale,
                       render::WorldEffect kind) {
    if (!in_world_pass(s) || !render::world_effect_in_world_pass(kind)) {
        draw_item(s, item);
        return;
    }
    const float radius =
        render::mesh_sprite_world_radius(item.width, item.height, view_depth, projection_scale, kPixelAspect);
    draw_world_billboard(s, item, view_depth - radius);
}

void draw_rotated_line(const SceneDraw& s, gpu::Texture* texture, float x0, float y0, float x1, float y1,
                       float thickness) {
    ++g_frame_draw_calls;
    float ox = 0;
    float oy = 0;
    line_offset(s, x0, y0, x1, y1, thickness, &ox, &oy);
    g_backend.line(s.lines, s.command_buffer, s.pass, texture, s.sampler, nx(s, x0), ny(y0), nx(s, x1), ny(y1), ox, oy);
}

void draw_world_line(const SceneDraw& s, gpu::Texture* texture, float x0, float y0, float depth0, float x1, float y1,
                     float depth1, float thickness, render::WorldEffect kind) {
    if (!in_world_pass(s) || !render::world_effect_in_world_pass(kind)) {
        draw_rotated_line(s, texture, x0, y0, x1, y1, thickness);
        return;
    }
    ++g_frame_draw_calls;
    float ox = 0;
    float oy = 0;
    line_offset(s, x0, y0, x1, y1, thickness, &ox, &oy);
    const render::WorldLineUniforms u{{nx(s, x0), ny(y0)},
                                      {nx(s, x1), ny(y1)},
                                      {ox, oy},
                                      {render::mesh_billboard_depth(depth0), render::mesh_billboard_depth(depth1)}};
    g_backend.world_line(s.meshes, s.command_buffer, s.pass, texture, s.sampler, u);
}

void draw_polygon(const SceneDraw& s, gpu::Texture* texture, const float* points) {
    float corners[8];
    normalise_points(s, points, corners);
    g_backend.poly(s.lines, s.command_buffer, s.pass, texture, s.sampler, corners);
}

void draw_world_polygon(const SceneDraw& s, gpu::Texture* texture, const float* points, const float* depths,
                        render::WorldEffect kind) {
    if (!in_world_pass(s) || !render::world_effect_in_world_pass(kind)) {
        draw_polygon(s, texture, points);
        return;
    }
    float c[8];
    normalise_points(s, points, c);
    render::WorldPolyUniforms u{{c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}, {c[6], c[7]}, {}};
    for (int i = 0; i < 4; ++i) u.depths[i] = render::mesh_billboard_depth(depths[i]);
    g_backend.world_polygon(s.meshes, s.command_buffer, s.pass, texture, s.sampler, u);
}

gpu::Rect scene_area(const SceneDraw& s) {
    const float sx = static_cast<float>(s.target_width) / static_cast<float>(s.canvas_width);
    const float sy = static_cast<float>(s.target_height) / 200.0f;
    const std::int32_t e = std::clamp(s.side_extent, 0, std::max(s.side_margin, 0));
    if (s.canvas_width > 320 && e != s.side_margin) {
        return {round_half_away(static_cast<float>(s.side_margin - e) * sx), 0,
                round_half_away(static_cast<float>(2 * e + 320) * sx), round_half_away(200.0f * sy)};
    }
    return {0, 0, s.target_width, s.target_height};
}

void canvas_clip(const SceneDraw& s, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    const float sx = static_cast<float>(s.target_width) / static_cast<float>(s.canvas_width);
    const float sy = static_cast<float>(s.target_height) / 200.0f;
    s.clip_rect = {round_half_away(static_cast<float>(x + s.side_margin) * sx),
                   round_half_away(static_cast<float>(y) * sy), round_half_away(static_cast<float>(width) * sx),
                   round_half_away(static_cast<float>(height) * sy)};
    s.clip_active = true;
    if (s.pass) g_backend.scissor(s.pass, s.clip_rect);
}

void clear_canvas_clip(const SceneDraw& s) {
    s.clip_active = false;
    if (s.pass) g_backend.scissor(s.pass, scene_area(s));
}

void apply_scene_clip(const SceneDraw& s) {
    if (!s.pass) return;
    g_backend.scissor(s.pass, s.clip_active ? s.clip_rect : scene_area(s));
}

LetterboxRect compute_letterbox(std::int32_t window_width, std::int32_t window_height, std::int32_t canvas_width,
                                std::int32_t canvas_height) {
    const float w = static_cast<float>(window_width);
    const float h = static_cast<float>(window_height);
    const float shown = (static_cast<float>(canvas_width) / static_cast<float>(canvas_height)) / kPixelAspect;
    LetterboxRect r;
    if (w / h > shown) {
        const float width = shown * h;
        r.x = static_cast<std::int32_t>((w - width) * 0.5f);
        r.y = 0;
        r.width = static_cast<std::int32_t>(width);
        r.height = window_height;
    } else {
        const float height = w / shown;
        r.y = static_cast<std::int32_t>((h - height) * 0.5f);
        r.x = 0;
        r.width = window_width;
        r.height = static_cast<std::int32_t>(height);
    }
    return r;
}

std::uint64_t frame_draw_call_count() { return g_frame_draw_calls; }
void reset_frame_draw_call_count() { g_frame_draw_calls = 0; }
std::uint64_t frame_mfd_rebuild_count() { return g_frame_mfd_rebuilds; }
std::uint64_t frame_mfd_draw_count() { return g_frame_mfd_draws; }
void reset_frame_mfd_counts() {
    g_frame_mfd_rebuilds = 0;
    g_frame_mfd_draws = 0;
}
void note_mfd_rebuild() { ++g_frame_mfd_rebuilds; }
void note_mfd_draw() { ++g_frame_mfd_draws; }

SceneDrawBackend set_scene_draw_backend(const SceneDrawBackend& backend) {
    const SceneDrawBackend previous = g_backend;
    g_backend = backend;
    return previous;
}

}  // namespace voidhaul::screens
