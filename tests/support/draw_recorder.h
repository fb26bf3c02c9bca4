#pragma once

#include <vector>

#include "render/scene_draw.h"

namespace voidhaul::test {

// One picture drawn through the scene: texture, canvas rectangle (before the scene's shift),
// texture rectangle, and the scene's tint and shift at the time.
struct RecordedDraw {
    gpu::Texture* texture = nullptr;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float angle_degrees = 0;
    render::QuadTexRect tex_rect;
    render::QuadTint tint;
    float shift = 0;
};

// While alive, every quad the scene draws is recorded instead of reaching a renderer. One
// recorder at a time; the scene must outlive it.
class DrawRecorder {
public:
    explicit DrawRecorder(const screens::SceneDraw& scene);
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    const std::vector<RecordedDraw>& draws() const { return draws_; }
    void clear() { draws_.clear(); }

private:
    static void quad(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* texture,
                     gpu::Sampler*, float x, float y, float w, float h, float rotation, float aspect,
                     render::QuadTexRect tex_rect);
    static void tinted(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* texture,
                       gpu::Sampler*, float x, float y, float w, float h, render::QuadTint tint, float rotation,
                       float aspect, render::QuadTexRect tex_rect);
    void record(gpu::Texture* texture, float x, float y, float w, float h, float rotation, render::QuadTexRect tex_rect,
                render::QuadTint tint, float shift);

    const screens::SceneDraw& scene_;
    screens::SceneDrawBackend previous_;
    std::vector<RecordedDraw> draws_;
};

}  // namespace voidhaul::test
