#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "input/graphics_settings.h"
#include "render/scene_draw.h"

// Every allocation of this test program is counted, so the draw calls can be shown to make none.
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns operator new; its allocator hooks see every allocation.
// The hook installer of the sanitizer runtime (its allocator interface header is not shipped).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
namespace {
void count_malloc(const volatile void*, std::size_t) { ++g_allocations; }
void ignore_free(const volatile void*) {}
const int g_hooks_installed = __sanitizer_install_malloc_and_free_hooks(count_malloc, ignore_free);
}  // namespace
#else
// Kept out of line: inlined into a caller, free() after operator new looks mismatched to g++.
// The library's nothrow forms must meet the same delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace voidhaul {
namespace {

// What reached the renderers: the kind of call and its arguments in order.
struct Call {
    std::string kind;
    std::vector<float> args;
    gpu::Texture* texture = nullptr;
};

std::vector<Call>* g_calls = nullptr;

gpu::Texture* const kTexture = reinterpret_cast<gpu::Texture*>(0x1000);

void record(const char* kind, gpu::Texture* texture, std::initializer_list<float> args) {
    if (g_calls) g_calls->push_back({kind, std::vector<float>(args), texture});
}

void rec_quad(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* t, gpu::Sampler*, float x,
              float y, float w, float h, float rot, float aspect, render::QuadTexRect r) {
    record("quad", t, {x, y, w, h, rot, aspect, r.left, r.top, r.right, r.bottom});
}
void rec_tinted(render::QuadRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* t, gpu::Sampler*, float x,
                float y, float w, float h, render::QuadTint tint, float rot, float aspect, render::QuadTexRect) {
    record("tinted", t, {x, y, w, h, tint.r, tint.g, tint.b, tint.a, rot, aspect});
}
void rec_line(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* t, gpu::Sampler*, float x0,
              float y0, float x1, float y1, float px, float py) {
    record("line", t, {x0, y0, x1, y1, px, py});
}
void rec_poly(render::LineRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* t, gpu::Sampler*,
              const float* c) {
    record("poly", t, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]});
}
void rec_billboard(render::MeshRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* t, gpu::Sampler*,
                   const render::QuadUniforms& u) {
    record("billboard", t,
           {u.ndcOrigin[0], u.ndcOrigin[1], u.ndcSize[0], u.ndcSize[1], u.rotationRadians, u.aspect, u._pad[0],
            u._pad[1], u.texOrigin[0], u.texOrigin[1], u.texSize[0], u.texSize[1]});
}
void rec_world_line(render::MeshRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* t, gpu::Sampler*,
                    const render::WorldLineUniforms& u) {
    record("world_line", t, {u.p0[0], u.p0[1], u.p1[0], u.p1[1], u.perp[0], u.perp[1], u.depths[0], u.depths[1]});
}
void rec_world_poly(render::MeshRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture* t, gpu::Sampler*,
                    const render::WorldPolyUniforms& u) {
    record("world_poly", t, {u.c0[0], u.depths[0], u.depths[3]});
}
void rec_scissor(gpu::RenderPass*, const gpu::Rect& r) {
    record("scissor", nullptr, {float(r.x), float(r.y), float(r.w), float(r.h)});
}

class SceneDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        screens::SceneDrawBackend b;
        b.quad = rec_quad;
        b.quad_tinted = rec_tinted;
        b.line = rec_line;
        b.poly = rec_poly;
        b.billboard = rec_billboard;
        b.world_line = rec_world_line;
        b.world_polygon = rec_world_poly;
        b.scissor = rec_scissor;
        previous = screens::set_scene_draw_backend(b);
        calls.reserve(64);
        g_calls = &calls;
        g_iExperienceMode = 0;
        screens::reset_frame_draw_call_count();
        scene.canvas_width = 426;
        scene.side_margin = 53;
        scene.target_width = 852;
        scene.target_height = 400;
        scene.pass = reinterpret_cast<gpu::RenderPass*>(0x2000);
    }
    void TearDown() override {
        g_calls = nullptr;
        screens::set_scene_draw_backend(previous);
        g_iExperienceMode = 0;
    }

    screens::SceneDrawBackend previous;
    std::vector<Call> calls;
    screens::SceneDraw scene;
    render::MeshRenderer* const meshes = reinterpret_cast<render::MeshRenderer*>(0x3000);
};

TEST_F(SceneDrawTest, QuadMapsCanvasUnitsToTheTarget) {
    screens::draw_quad(scene, kTexture, 0, 50, 213, 100, 90, {});
    screens::draw_quad(scene, kTexture, -53, 0, 10, 10, 0, {0.25f, 0, 0.5f, 1});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "quad");
    EXPECT_FLOAT_EQ(calls[0].args[0], 53.0f / 426.0f);
    EXPECT_FLOAT_EQ(calls[0].args[1], 0.25f);
    EXPECT_FLOAT_EQ(calls[0].args[2], 0.5f);
    EXPECT_FLOAT_EQ(calls[0].args[3], 0.5f);
    EXPECT_FLOAT_EQ(calls[0].args[4], 90 * 0.017453292f);
    EXPECT_FLOAT_EQ(calls[1].args[0], 0.0f);  // the left edge of the canvas
    EXPECT_FLOAT_EQ(calls[1].args[6], 0.25f);
    EXPECT_FLOAT_EQ(calls[1].args[8], 0.5f);
    EXPECT_EQ(screens::frame_draw_call_count(), 2u);
}

TEST_F(SceneDrawTest, AspectFollowsTheExperienceMode) {
    scene.canvas_width = 320;
    scene.side_margin = 0;
    const struct {
        int mode;
        float aspect;
    } kCases[] = {{0, 1.6f}, {1, 1.6f / 1.2f}, {2, 1.6f / 1.2f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        g_iExperienceMode = c.mode;
        calls.clear();
        screens::draw_quad(scene, kTexture, 0, 0, 1, 1, 0, {});
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_FLOAT_EQ(calls[0].args[5], c.aspect);
    }
    EXPECT_NEAR(1.6f / 1.2f, 1.3333f, 1e-4);
}

TEST_F(SceneDrawTest, TintOrShiftTakesTheTintedDraw) {
    scene.tint = {1, 1, 1, 1};
    scene.x_shift = 0.5f;
    screens::draw_quad(scene, kTexture, 0, 0, 10, 10, 0, {});
    scene.tint = {1, 1, 1, 0.5f};
    scene.x_shift = 0;
    screens::draw_item(scene, screens::GpuDrawItem{kTexture, 0, 0, 10, 10, 0, {}});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "tinted");
    EXPECT_FLOAT_EQ(calls[0].args[0], 53.5f / 426.0f);
    EXPECT_EQ(calls[1].kind, "tinted");
    EXPECT_FLOAT_EQ(calls[1].args[0], 53.0f / 426.0f);
    EXPECT_FLOAT_EQ(calls[1].args[7], 0.5f);
}

TEST_F(SceneDrawTest, LinesTakeTheirNormalAndAZeroLengthLinePointsAlongX) {
    screens::draw_rotated_line(scene, kTexture, 0, 0, 0, 100, 4);
    screens::draw_rotated_line(scene, kTexture, 10, 10, 10, 10, 4);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].args[4], -2.0f / 426.0f);
    EXPECT_FLOAT_EQ(calls[0].args[5], 0.0f);
    EXPECT_FLOAT_EQ(calls[0].args[3], 0.5f);
    EXPECT_FLOAT_EQ(calls[1].args[4], 2.0f / 426.0f);
    EXPECT_FLOAT_EQ(calls[1].args[5], 0.0f);
    EXPECT_EQ(screens::frame_draw_call_count(), 2u);
}

TEST_F(SceneDrawTest, PolygonsAreNotCountedAsDrawCalls) {
    const float points[8] = {0, 0, 10, 0, 0, 20, 10, 20};
    const float depths[4] = {5, 5, 5, 5};
    screens::draw_polygon(scene, kTexture, points);
    scene.mesh_pass = true;
    scene.meshes = meshes;
    screens::draw_world_polygon(scene, kTexture, points, depths, render::WorldEffect{8});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "poly");
    EXPECT_FLOAT_EQ(calls[0].args[0], 53.0f / 426.0f);
    EXPECT_FLOAT_EQ(calls[0].args[5], 0.1f);
    EXPECT_EQ(calls[1].kind, "world_poly");
    EXPECT_FLOAT_EQ(calls[1].args[1], render::mesh_billboard_depth(5));
    EXPECT_EQ(screens::frame_draw_call_count(), 0u);
}

TEST_F(SceneDrawTest, WorldDrawsFallBackToFlatOutsideTheWorldPass) {
    const screens::GpuDrawItem item{kTexture, 10, 20, 30, 40, 0, {}};
    const struct {
        const char* name;
        bool mesh_pass;
        bool meshes;
        std::uint32_t kind;
        const char* drawn;
    } kCases[] = {
        {"no world pass", false, true, 13, "quad"},     {"no mesh renderer", true, false, 13, "quad"},
        {"kind 11 is flat", true, true, 11, "quad"},    {"kind 12 is flat", true, true, 12, "quad"},
        {"kind 0 is flat", true, true, 0, "quad"},      {"kind 18 is flat", true, true, 18, "quad"},
        {"kind 13 is a billboard", true, true, 13, "billboard"},
        {"kind 1 is a billboard", true, true, 1, "billboard"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        screens::reset_frame_draw_call_count();
        scene.mesh_pass = c.mesh_pass;
        scene.meshes = c.meshes ? meshes : nullptr;
        screens::draw_world_effect(scene, item, 100, 2, render::WorldEffect{c.kind});
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, c.drawn);
        EXPECT_EQ(screens::frame_draw_call_count(), 1u);  // a billboard counts once, not twice
    }
    // Kind 13 in the world pass: nearer than the view depth by the sprite's radius.
    const float radius = render::mesh_sprite_world_radius(30, 40, 100, 2, 1.2f);
    EXPECT_FLOAT_EQ(calls.back().args[6], render::mesh_billboard_depth(100 - radius));
}

TEST_F(SceneDrawTest, WorldLineCarriesDepthsInTheWorldPass) {
    scene.mesh_pass = true;
    scene.meshes = meshes;
    screens::draw_world_line(scene, kTexture, 0, 0, 10, 0, 100, 20, 2, render::WorldEffect{9});
    screens::draw_world_line(scene, kTexture, 0, 0, 10, 0, 100, 20, 2, render::WorldEffect{11});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "world_line");
    EXPECT_FLOAT_EQ(calls[0].args[6], render::mesh_billboard_depth(10));
    EXPECT_FLOAT_EQ(calls[0].args[7], render::mesh_billboard_depth(20));
    EXPECT_EQ(calls[1].kind, "line");
    EXPECT_EQ(screens::frame_draw_call_count(), 2u);
}

TEST_F(SceneDrawTest, ClipsAndTheScreenArea) {
    scene.side_extent = 0;
    screens::canvas_clip(scene, 10, 20, 100, 50);
    EXPECT_TRUE(scene.clip_active);
    screens::apply_scene_clip(scene);
    screens::clear_canvas_clip(scene);
    EXPECT_FALSE(scene.clip_active);
    ASSERT_EQ(calls.size(), 3u);
    // sx = 852 / 426 = 2, sy = 2
    EXPECT_EQ(calls[0].args, (std::vector<float>{126, 40, 200, 100}));
    EXPECT_EQ(calls[1].args, calls[0].args);
    EXPECT_EQ(calls[2].args, (std::vector<float>{106, 0, 640, 400}));  // the classic picture only

    const struct {
        const char* name;
        std::int32_t canvas, margin, extent;
        gpu::Rect area;
    } kAreas[] = {
        {"classic canvas", 320, 0, 40, {0, 0, 852, 400}},
        {"extent equals the margin", 426, 53, 53, {0, 0, 852, 400}},
        {"extent 20", 426, 53, 20, {66, 0, 720, 400}},
        {"negative extent counts as 0", 426, 53, -5, {106, 0, 640, 400}},
        {"too large counts as the margin", 426, 53, 90, {0, 0, 852, 400}},
    };
    for (const auto& c : kAreas) {
        SCOPED_TRACE(c.name);
        scene.canvas_width = c.canvas;
        scene.side_margin = c.margin;
        scene.side_extent = c.extent;
        const gpu::Rect r = screens::scene_area(scene);
        EXPECT_EQ(r.x, c.area.x);
        EXPECT_EQ(r.w, c.area.w);
        EXPECT_EQ(r.h, c.area.h);
    }
    // Without a pass nothing reaches a scissor, but the clip is still stored.
    calls.clear();
    scene.pass = nullptr;
    screens::canvas_clip(scene, 0, 0, 10, 10);
    screens::apply_scene_clip(scene);
    EXPECT_TRUE(scene.clip_active);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SceneDrawTest, LetterboxCases) {
    const struct {
        std::int32_t w, h;
        screens::LetterboxRect r;
    } kCases[] = {
        {1920, 1080, {240, 0, 1439, 1080}},
        {1280, 1024, {0, 31, 1280, 960}},
        {640, 480, {0, 0, 639, 480}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.w);
        const screens::LetterboxRect r = screens::compute_letterbox(c.w, c.h, 320, 200);
        EXPECT_EQ(r.x, c.r.x);
        EXPECT_EQ(r.y, c.r.y);
        EXPECT_EQ(r.width, c.r.width);
        EXPECT_EQ(r.height, c.r.height);
    }
}

TEST_F(SceneDrawTest, DrawCallsAllocateNothing) {
    const screens::GpuDrawItem item{kTexture, 1, 2, 3, 4, 5, {}};
    const float points[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    const float depths[4] = {1, 2, 3, 4};
    g_calls = nullptr;  // recording itself would allocate
    const std::uint64_t before = g_allocations.load();
    for (int pass = 0; pass < 2; ++pass) {
        scene.mesh_pass = pass == 1;
        scene.meshes = pass == 1 ? meshes : nullptr;
        screens::draw_quad(scene, kTexture, 0, 0, 1, 1, 0, {});
        screens::draw_item(scene, item);
        scene.tint = {0.5f, 1, 1, 1};
        screens::draw_item(scene, item);
        scene.tint = {};
        screens::draw_world_billboard(scene, item, 50);
        screens::draw_world_effect(scene, item, 50, 2, render::WorldEffect{13});
        screens::draw_rotated_line(scene, kTexture, 0, 0, 5, 5, 1);
        screens::draw_world_line(scene, kTexture, 0, 0, 1, 5, 5, 2, 1, render::WorldEffect{8});
        screens::draw_polygon(scene, kTexture, points);
        screens::draw_world_polygon(scene, kTexture, points, depths, render::WorldEffect{8});
        screens::canvas_clip(scene, 0, 0, 10, 10);
        screens::apply_scene_clip(scene);
        screens::clear_canvas_clip(scene);
    }
    EXPECT_EQ(g_allocations.load(), before);
    EXPECT_EQ(screens::frame_draw_call_count(), 14u);
}

TEST(MeshDepth, BillboardDepthAndSpriteRadius) {
    EXPECT_EQ(render::mesh_billboard_depth(0.5f), 1.0f);
    EXPECT_EQ(render::mesh_billboard_depth(1.0f), 1.0f);
    EXPECT_EQ(render::mesh_billboard_depth(43240.0f), 0.0f);
    EXPECT_NEAR(render::mesh_billboard_depth(100.0f), 1.0000231272693634 / 100 - 0.000023127269363306275, 1e-7);
    EXPECT_EQ(render::mesh_sprite_world_radius(10, 24, 100, 0, 1.2f), 0.0f);
    EXPECT_FLOAT_EQ(render::mesh_sprite_world_radius(10, 24, 100, 50, 1.2f), 20.0f);
}

}  // namespace
}  // namespace voidhaul
