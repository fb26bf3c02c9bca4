#include "screens/space/tractor_beam_draw.h"

#include <gtest/gtest.h>

#include <string>

namespace voidhaul::screens {
namespace {

struct Call {
    std::string kind;
    std::vector<float> v;
};
std::vector<Call> calls;

void rec_line(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*, float x0,
              float y0, float x1, float y1, float, float) {
    calls.push_back({"line", {x0, y0, x1, y1}});
}
void rec_poly(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*,
              const float* c) {
    calls.push_back({"poly", {c, c + 8}});
}

class TractorBeamDraw : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        SceneDrawBackend b;
        b.line = rec_line;
        b.poly = rec_poly;
        previous = set_scene_draw_backend(b);
        scene.canvas_width = 320;
        pod.reference_size_px = 20;
    }
    void TearDown() override { set_scene_draw_backend(previous); }

    std::vector<GpuDrawItem> draw(const std::vector<GpuDrawItem>& glow, std::uint64_t clock = 0) {
        std::vector<GpuDrawItem> out;
        append_tractor_beam_draw_items(out, scene, viewer, region, {0, -5, 10}, pod, beam, glow, clock);
        return out;
    }

    SceneDrawBackend previous;
    SceneDraw scene;
    sim::GameObject viewer;
    cockpit::HudRegion region{160, 100, 160, 100};
    sim::EjectedPilot pod;
    int tag = 0;
    gpu::Texture* beam = reinterpret_cast<gpu::Texture*>(&tag);
};

TEST_F(TractorBeamDraw, APodBehindGetsABeamToTheSideTowardIt) {
    struct Case {
        const char* name;
        sim::Vector3 pod;
        std::int32_t margin;
        std::int32_t extent;
        float end_x;
        float end_y;
    };
    const Case cases[] = {
        {"behind and right", {100, 0, -100}, 0, 0, 308, 100},
        {"behind and left", {-100, 0, -100}, 0, 0, 12, 100},
        {"a wide canvas: further out by the smaller margin", {100, 0, -100}, 40, 20, 328, 100},
        {"a negative extent keeps the classic edge", {100, 0, -100}, 40, -1, 308, 100},
        {"far above: height clamped", {0, 1000, -1}, 0, 0, 308, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        pod.position = c.pod;
        scene.side_margin = c.margin;
        scene.side_extent = c.extent;
        scene.canvas_width = 320 + 2 * c.margin;
        EXPECT_TRUE(draw({}).empty());
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, "line");
        EXPECT_NEAR(calls[0].v[2] * static_cast<float>(scene.canvas_width) - static_cast<float>(c.margin), c.end_x, 1e-3);
        EXPECT_NEAR(calls[0].v[3] * 200.0f, c.end_y, 1e-3);
    }
}

TEST_F(TractorBeamDraw, APodInFrontGetsAConeAndTheGlowAdvancesEvery54925000Ns) {
    pod.position = {0, 0, 300};
    pod.distance_offset = 10;
    GpuDrawItem a, b;
    a.width = b.width = 16;
    a.height = b.height = 16;
    a.texture = beam;
    b.texture = nullptr;  // tells the frames apart
    const std::vector<GpuDrawItem> glow{a, b};
    ASSERT_EQ(draw(glow, 0).size(), 1u);
    EXPECT_EQ(calls.size(), 3u);  // three triangles to the pod's edges
    EXPECT_EQ(calls[0].kind, "poly");
    EXPECT_EQ(draw(glow, 54'924'999)[0].texture, beam);
    EXPECT_EQ(draw(glow, 54'925'000)[0].texture, nullptr);
    EXPECT_EQ(draw(glow, 2 * 54'925'000)[0].texture, beam);  // wraps around
    calls.clear();
    pod.distance_offset = 0;
    draw({});
    ASSERT_EQ(calls.size(), 1u);  // without a size the beam is a line
    EXPECT_EQ(calls[0].kind, "line");
}

}  // namespace
}  // namespace voidhaul::screens
