#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "app/headless_app.h"
#include "support/draw_recorder.h"

// A headless app whose pictures are tagged textures: the scene pass's draws come back as the
// list of textures in draw order.
namespace voidhaul::test {

class ScenePassFixture : public ::testing::Test {
protected:
    gpu::Texture* tex(std::size_t i) { return reinterpret_cast<gpu::Texture*>(&tags.at(i)); }
    screens::GpuDrawItem item(std::size_t i) {
        screens::GpuDrawItem it;
        it.texture = tex(i);
        it.width = 8;
        it.height = 8;
        return it;
    }

    // The draw context of the app as it stands; it refers to the pointer fields below.
    screens::SceneDrawContext context_now() {
        return h.app.scene_draw_context_now(hover_index, hover_slot, *h.locals.rng, *h.locals.scene_rng, pointer_u,
                                            pointer_v, pointer_inside);
    }

    // The textures `draw` puts into a recorded scene pass.
    template <typename Draw>
    std::vector<gpu::Texture*> recorded(Draw&& draw) {
        screens::SceneDraw scene;
        DrawRecorder recorder(scene);
        draw(scene);
        std::vector<gpu::Texture*> out;
        for (const RecordedDraw& d : recorder.draws()) out.push_back(d.texture);
        return out;
    }

    // The app's whole scene content for `context`.
    std::vector<gpu::Texture*> content_drawn(screens::SceneDrawContext& context) {
        return recorded([&](screens::SceneDraw& scene) {
            app::FrameLocals frame;
            h.app.draw_scene_content(*h.args, frame, scene, context);
        });
    }

    HeadlessApp h;
    std::array<int, 64> tags{};
    std::int32_t hover_index = -1, hover_slot = -1;
    float pointer_u = 0, pointer_v = 0;
    bool pointer_inside = false;
};

}  // namespace voidhaul::test
