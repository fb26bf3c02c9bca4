#pragma once

#include "render/scene_draw.h"

namespace voidhaul::screens {

// Puts the scene's tint and horizontal shift back when a drawing step that changes them ends.
class SceneTintRestore {
public:
    explicit SceneTintRestore(SceneDraw& scene) : scene_(scene), tint_(scene.tint), shift_(scene.x_shift) {}
    ~SceneTintRestore() {
        scene_.tint = tint_;
        scene_.x_shift = shift_;
    }
    SceneTintRestore(const SceneTintRestore&) = delete;
    SceneTintRestore& operator=(const SceneTintRestore&) = delete;

private:
    SceneDraw& scene_;
    render::QuadTint tint_;
    float shift_;
};

}  // namespace voidhaul::screens
