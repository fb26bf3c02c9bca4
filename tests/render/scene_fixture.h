#pragma once

#include "input/graphics_settings.h"
#include "render/scene_draw.h"

namespace voidhaul::test {

// A classic 320 x 200 canvas drawn 1:1 into the target: the render pass is begun cleared to
// opaque black, in the Classic experience mode.
inline screens::SceneDraw begin_classic_scene(gpu::CommandBuffer* cb, gpu::Texture* target, render::QuadRenderer* quads,
                                              render::LineRenderer* lines, gpu::Sampler* sampler) {
    gpu::ColorTargetInfo ct;
    ct.texture = target;
    ct.load_op = gpu::LoadOp::Clear;
    ct.clear_color = gpu::FColor{0, 0, 0, 1};
    screens::SceneDraw scene;
    scene.quads = quads;
    scene.lines = lines;
    scene.command_buffer = cb;
    scene.pass = gpu::begin_render_pass(cb, &ct, 1, nullptr);
    scene.sampler = sampler;
    scene.target_width = 320;
    scene.target_height = 200;
    g_iExperienceMode = 0;
    return scene;
}

}  // namespace voidhaul::test
