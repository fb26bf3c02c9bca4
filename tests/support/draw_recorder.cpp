#include "support/draw_recorder.h"

#include <cmath>

namespace voidhaul::test {

namespace {

DrawRecorder* g_recorder = nullptr;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

DrawRecorder::DrawRecorder(const screens::SceneDraw& scene) : scene_(scene) {
    screens::SceneDrawBackend backend;
    backend.quad = &DrawRecorder::quad;
    backend.quad_tinted = &DrawRecorder::tinted;
    previous_ = screens::set_scene_draw_backend(backend);
    g_recorder = this;
}

DrawRecorder::~DrawRecorder() {
    screens::set_scene_draw_backend(previous_);
    g_recorder = nullptr;
}

void DrawRecorder::quad(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* texture,
                        gpu::Sampler*, float x, float y, float w, float h, float rotation, float,
                        render::QuadTexRect tex_rect) {
    if (g_recorder) g_recorder->record(texture, x, y, w, h, rotation, tex_rect, render::QuadTint{}, 0.0f);
}

void DrawRecorder::tinted(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* texture,
                          gpu::Sampler*, float x, float y, float w, float h, render::QuadTint tint, float rotation,
                          float, render::QuadTexRect tex_rect) {
    if (g_recorder) g_recorder->record(texture, x, y, w, h, rotation, tex_rect, tint, g_recorder->scene_.x_shift);
}

void DrawRecorder::record(gpu::Texture* texture, float x, float y, float w, float h, float rotation,
                          render::QuadTexRect tex_rect, render::QuadTint tint, float shift) {
    // Back from the renderers' normalised coordinates to canvas units.
    const float canvas = float(scene_.canvas_width);
    RecordedDraw d;
    d.texture = texture;
    d.x = std::round((x * canvas - float(scene_.side_margin) - shift) * 1000.0f) / 1000.0f;
    d.y = std::round(y * 200.0f * 1000.0f) / 1000.0f;
    d.width = std::round(w * canvas * 1000.0f) / 1000.0f;
    d.height = std::round(h * 200.0f * 1000.0f) / 1000.0f;
    d.angle_degrees = rotation * kRadToDeg;
    d.tex_rect = tex_rect;
    d.tint = tint;
    d.shift = shift;
    draws_.push_back(d);
}

}  // namespace voidhaul::test
