#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/frame/draw_rules.h"
#include "app/frame/geometry.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "render/common.h"
#include "render/crt_filter.h"
#include "render/gpu/gpu.h"
#include "render/gpu_screen.h"
#include "render/glyph_cache.h"
#include "render/line_renderer.h"
#include "render/quad_renderer.h"
#include "render/window_surface.h"
#include "render/scene_draw.h"
#include "render/scene_fixture.h"
#include "util/png_writer.h"

// Runs under xvfb-run: a real X display, a Vulkan window on the software device.
namespace voidhaul {
namespace {

namespace sdl = platform::sdl;

class WindowTest : public ::testing::Test {
protected:
    // SDL's video starts once per program: restarting it against the same X server is not
    // what the game does and is not reliable.
    static void SetUpTestSuite() {
        dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
        video_ok = sdl::video_init();
    }
    static void TearDownTestSuite() { sdl::shutdown(); }

    void SetUp() override {
        ASSERT_TRUE(video_ok) << sdl::sdl_error();
        window = sdl::window_create("voidhauler test", 320, 200, true);
        ASSERT_NE(window, nullptr) << sdl::sdl_error();
        gpu::DeviceCreateInfo info;
        info.debug_mode = true;
        device = gpu::create_device(info);
        ASSERT_NE(device, nullptr) << gpu::last_error();
        claimed = gpu::claim_window(device, sdl::window_surface_source(window));
        ASSERT_NE(claimed, nullptr) << gpu::last_error();
    }
    void TearDown() override {
        if (device) {
            gpu::wait_for_idle(device);
            EXPECT_EQ(gpu::device_stats(device).validation_messages, 0u);
            gpu::release_window(device, claimed);
            gpu::destroy_device(device);
        }
        sdl::window_destroy(window);
    }

    // One frame cleared to a colour; the acquired size comes back in w, h.
    void frame(float red, std::uint32_t* w, std::uint32_t* h) {
        std::vector<sdl::Event> events;
        sdl::poll_events(events);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        gpu::Texture* image = nullptr;
        ASSERT_TRUE(gpu::wait_and_acquire_swapchain_texture(cb, claimed, &image, w, h)) << gpu::last_error();
        ASSERT_NE(image, nullptr);
        gpu::ColorTargetInfo ct;
        ct.texture = image;
        ct.load_op = gpu::LoadOp::Clear;
        ct.clear_color = gpu::FColor{red, 0, 0, 1};
        gpu::end_render_pass(gpu::begin_render_pass(cb, &ct, 1, nullptr));
        ASSERT_TRUE(gpu::submit(cb)) << gpu::last_error();
    }

    // Downloads the image into the buffer, submits and waits for the GPU.
    void download_and_finish(gpu::CommandBuffer* cb, gpu::Texture* image, gpu::TransferBuffer* down) {
        gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
        gpu::download_from_texture(copy, gpu::TextureRegion{image}, gpu::TextureTransferInfo{down});
        gpu::end_copy_pass(copy);
        gpu::Fence* fence = gpu::submit_and_acquire_fence(cb);
        ASSERT_TRUE(gpu::wait_for_fences(device, true, &fence, 1));
        gpu::release_fence(device, fence);
    }

    // The swapchain's BGRA bytes of a downloaded image, as RGBA.
    std::vector<std::uint8_t> read_back_rgba(gpu::TransferBuffer* down, std::size_t w, std::size_t h) {
        std::vector<std::uint8_t> rgba(w * h * 4);
        const auto* bgra = static_cast<const std::uint8_t*>(gpu::map_transfer_buffer(device, down, false));
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = bgra[i + 2];
            rgba[i + 1] = bgra[i + 1];
            rgba[i + 2] = bgra[i];
            rgba[i + 3] = bgra[i + 3];
        }
        return rgba;
    }
    // Writes the picture as PNG to the path in the environment variable, when it is set.
    static void write_screenshot(const char* variable, std::uint32_t w, std::uint32_t h,
                                 const std::vector<std::uint8_t>& rgba) {
        const char* out = std::getenv(variable);
        if (!out) return;
        auto png = png_writer::png_rgba(w, h, rgba);
        ASSERT_FALSE(png.empty());
        std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    static inline bool video_ok = false;
    sdl::Window* window = nullptr;
    gpu::Device* device = nullptr;
    gpu::Window* claimed = nullptr;
};

TEST_F(WindowTest, PresentsTenFramesInBgra) {
    EXPECT_EQ(gpu::swapchain_texture_format(device, claimed), gpu::TextureFormat::B8G8R8A8Unorm);
    for (int i = 0; i < 10; ++i) {
        std::uint32_t w = 0, h = 0;
        frame(float(i) / 10.0f, &w, &h);
        EXPECT_EQ(w, 320u);
        EXPECT_EQ(h, 200u);
    }
}

TEST_F(WindowTest, ResizeGivesTheNewSize) {
    std::uint32_t w = 0, h = 0;
    frame(0, &w, &h);
    sdl::window_set_size(window, 400, 300);
    // The X server applies the size asynchronously: a few frames at most.
    for (int i = 0; i < 50 && (w != 400 || h != 300); ++i) frame(0, &w, &h);
    EXPECT_EQ(w, 400u);
    EXPECT_EQ(h, 300u);
}

TEST_F(WindowTest, MailboxFallsBackToVsyncWhenRefused) {
    EXPECT_TRUE(gpu::set_swapchain_parameters(device, claimed, gpu::PresentMode::Vsync));
    bool offered = gpu::window_supports_present_mode(device, claimed, gpu::PresentMode::Mailbox);
    EXPECT_EQ(gpu::set_swapchain_parameters(device, claimed, gpu::PresentMode::Mailbox), offered);
    EXPECT_EQ(gpu::window_present_mode(claimed), offered ? gpu::PresentMode::Mailbox : gpu::PresentMode::Vsync);
    std::uint32_t w = 0, h = 0;
    frame(0.5f, &w, &h);
    EXPECT_EQ(w, 320u);
}

// Draws quads and a line into the swapchain image, reads it back and checks a few pixels;
// with VOIDHAUL_SCREENSHOT set, the picture is also written there as PNG.
TEST_F(WindowTest, ScreenshotOfTheSwapchainImage) {
    render::QuadRenderer* quads = render::quad_renderer_create(device, gpu::TextureFormat::B8G8R8A8Unorm);
    render::LineRenderer* lines = render::line_renderer_create(device, gpu::TextureFormat::B8G8R8A8Unorm);
    ASSERT_NE(quads, nullptr);
    ASSERT_NE(lines, nullptr);
    gpu::Sampler* sampler = gpu::create_sampler(device, gpu::SamplerCreateInfo{});
    gpu::TextureCreateInfo ti;
    ti.width = 4;
    ti.height = 4;
    gpu::Texture* checker = gpu::create_texture(device, ti);
    gpu::TransferBuffer* up = gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Upload, 64});
    auto* texels = static_cast<std::uint8_t*>(gpu::map_transfer_buffer(device, up, false));
    for (int i = 0; i < 16; ++i) {
        bool on = ((i % 4) + (i / 4)) % 2 == 0;
        std::uint8_t c[4] = {std::uint8_t(on ? 255 : 40), std::uint8_t(on ? 200 : 40), std::uint8_t(on ? 60 : 90), 255};
        std::memcpy(texels + i * 4, c, 4);
    }
    gpu::TransferBuffer* down = gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Download, 320 * 200 * 4});

    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
    gpu::upload_to_texture(copy, gpu::TextureTransferInfo{up}, gpu::TextureRegion{checker});
    gpu::end_copy_pass(copy);
    gpu::Texture* image = nullptr;
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE(gpu::wait_and_acquire_swapchain_texture(cb, claimed, &image, &w, &h));
    ASSERT_NE(image, nullptr);
    gpu::ColorTargetInfo ct;
    ct.texture = image;
    ct.load_op = gpu::LoadOp::Clear;
    ct.clear_color = gpu::FColor{0.02f, 0.03f, 0.1f, 1};
    gpu::RenderPass* pass = gpu::begin_render_pass(cb, &ct, 1, nullptr);
    const float aspect = 1.6f;
    render::quad_renderer_draw(quads, cb, pass, checker, sampler, 0.1f, 0.2f, 0.3f, 0.48f, 0, aspect, {});
    render::quad_renderer_draw_tinted(quads, cb, pass, checker, sampler, 0.55f, 0.25f, 0.25f, 0.4f, {0.4f, 0.8f, 1, 1},
                                      0.5f, aspect, {});
    render::line_renderer_draw(lines, cb, pass, checker, sampler, 0.05f, 0.9f, 0.95f, 0.9f, 0, 0.01f);
    gpu::end_render_pass(pass);
    ASSERT_NO_FATAL_FAILURE(download_and_finish(cb, image, down));

    const std::vector<std::uint8_t> rgba = read_back_rgba(down, 320, 200);
    auto at = [&](int x, int y) { return std::vector<std::uint8_t>(&rgba[(y * 320 + x) * 4], &rgba[(y * 320 + x) * 4 + 4]); };
    EXPECT_EQ(at(1, 1), (std::vector<std::uint8_t>{5, 8, 26, 255}));        // the clear colour
    EXPECT_EQ(at(33, 41), (std::vector<std::uint8_t>{255, 200, 60, 255}));  // first checker cell
    EXPECT_EQ(at(160, 180), (std::vector<std::uint8_t>{255, 200, 60, 255}));  // the line
    write_screenshot("VOIDHAUL_SCREENSHOT", 320, 200, rgba);
    render::quad_renderer_destroy(quads);
    render::line_renderer_destroy(lines);
    gpu::release_sampler(device, sampler);
    gpu::release_texture(device, checker);
    gpu::release_transfer_buffer(device, up);
    gpu::release_transfer_buffer(device, down);
}

// A 5 x 7 bitmap font of the letters the screenshot needs, colour index 1.
screens::Font tiny_font() {
    const struct {
        char c;
        const char* rows[7];
    } kGlyphs[] = {
        {'V', {"X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."}},
        {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
        {'I', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"}},
        {'D', {"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."}},
        {'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {'U', {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
        {'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
        {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
        {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
        {'C', {".XXXX", "X....", "X....", "X....", "X....", "X....", ".XXXX"}},
        {'T', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
        {'K', {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},
        {'1', {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
    };
    screens::Font font(128);
    for (const auto& g : kGlyphs) {
        shp::Image& image = font[static_cast<unsigned char>(g.c)];
        image.right = 4;
        image.bottom = 6;
        for (std::int16_t y = 0; y < 7; ++y)
            for (std::int16_t x = 0; x < 5; ++x)
                if (g.rows[y][x] == 'X') image.pixels.push_back({x, y, 1});
    }
    return font;
}

// A synthetic screen (a gradient, a planet, text through the glyph cache and a CPU screen)
// drawn at 320 x 200 and shown through CRT look 1, letterboxed in a 960 x 600 window. With
// VOIDHAUL_CRT_SCREENSHOT set, the swapchain image is written there as PNG.
TEST_F(WindowTest, SyntheticScreenThroughCrtLookOne) {
    std::uint32_t w = 0, h = 0;
    sdl::window_set_size(window, 960, 600);
    for (int i = 0; i < 50 && (w != 960 || h != 600); ++i) frame(0, &w, &h);
    ASSERT_EQ(w, 960u);
    ASSERT_EQ(h, 600u);

    const screens::Font font = tiny_font();
    pal::Palette amber{};
    amber[1] = {255, 190, 60};
    pal::Palette cyan{};
    cyan[1] = {90, 220, 255};
    screens::CpuScreen cpu;
    render::CpuDrawItem sky;
    sky.image = render::blank_rgba(320, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            std::uint8_t* p = &sky.image.pixels[(std::size_t(y) * 320 + std::size_t(x)) * 4];
            p[0] = std::uint8_t(10 + y / 8);
            p[1] = std::uint8_t(12 + y / 5);
            p[2] = std::uint8_t(40 + y / 2);
            p[3] = 255;
            if ((x * 7 + y * 13) % 97 == 0) p[0] = p[1] = p[2] = 230;  // stars
        }
    cpu.items.push_back(std::move(sky));
    render::CpuDrawItem planet;
    planet.image = screens::make_filled_circle(90, pal::Color{160, 90, 60});
    planet.x = 200;
    planet.y = 80;
    cpu.items.push_back(std::move(planet));
    screens::append_text(cpu, "VOIDHAULER", font, amber, 100, 40, 1, 4);
    screens::TextureOwnerList owner;
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    const screens::GpuScreen screen = screens::upload_screen(device, batch, cpu, owner);
    screens::end_gpu_upload_batch(device, batch);
    std::vector<screens::GpuDrawItem> caption;
    {
        screens::LazyGpuUploadBatch lazy(device);
        screens::append_text_cached(caption, device, lazy, "CRT LOOK 1", font, cyan, 40, 160, 1, 4);
    }
    ASSERT_EQ(caption.size(), 8u);

    render::QuadRenderer* quads = render::quad_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
    render::LineRenderer* lines = render::line_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
    render::CrtFilter* crt = render::crt_filter_create(device, claimed, gpu::Filter::Nearest);
    ASSERT_NE(quads, nullptr);
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(crt, nullptr);
    gpu::Sampler* sampler = gpu::create_sampler(device, gpu::SamplerCreateInfo{});
    gpu::TextureCreateInfo ti;
    ti.usage = gpu::kTextureUsageColorTarget | gpu::kTextureUsageSampler;
    ti.width = 320;
    ti.height = 200;
    gpu::Texture* scene_target = gpu::create_texture(device, ti);
    gpu::TransferBuffer* down = gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Download, 960 * 600 * 4});

    std::vector<sdl::Event> events;
    sdl::poll_events(events);
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    screens::SceneDraw scene = test::begin_classic_scene(cb, scene_target, quads, lines, sampler);
    for (const screens::GpuDrawItem& item : screen.items) screens::draw_item(scene, item);
    scene.tint = {0, 0, 0, 0.7f};
    scene.x_shift = 1;
    for (const screens::GpuDrawItem& item : caption) screens::draw_item(scene, item);
    scene.tint = {};
    scene.x_shift = 0;
    for (const screens::GpuDrawItem& item : caption) screens::draw_item(scene, item);
    screens::draw_rotated_line(scene, screen.items[0].texture, 20, 185, 300, 185, 1);
    gpu::end_render_pass(scene.pass);

    gpu::Texture* image = nullptr;
    ASSERT_TRUE(gpu::wait_and_acquire_swapchain_texture(cb, claimed, &image, &w, &h));
    ASSERT_NE(image, nullptr);
    const screens::LetterboxRect box = screens::compute_letterbox(int(w), int(h), 320, 200);
    EXPECT_EQ(box.x, 80);
    EXPECT_EQ(box.width, 799);  // single precision, truncated
    render::crt_filter_apply(crt, 1, cb, scene_target, 320, 200, image, std::uint32_t(box.x), std::uint32_t(box.y),
                             std::uint32_t(box.width), std::uint32_t(box.height));
    ASSERT_NO_FATAL_FAILURE(download_and_finish(cb, image, down));

    const std::vector<std::uint8_t> rgba = read_back_rgba(down, 960, 600);
    auto at = [&](int x, int y) { return std::vector<std::uint8_t>(&rgba[(y * 960 + x) * 4], &rgba[(y * 960 + x) * 4 + 4]); };
    EXPECT_EQ(at(10, 300), (std::vector<std::uint8_t>{0, 0, 0, 255}));   // left bar
    EXPECT_EQ(at(950, 300), (std::vector<std::uint8_t>{0, 0, 0, 255}));  // right bar
    // Inside the title's first stroke (canvas 100..101, 40..46): amber, brightest on the odd rows.
    const auto title = at(80 + 100 * 800 / 320 + 1, 40 * 3 + 7);
    EXPECT_GT(title[0], 120);
    EXPECT_GT(title[0], title[2]);
    write_screenshot("VOIDHAUL_CRT_SCREENSHOT", 960, 600, rgba);
    screens::release_cached_glyph_textures(device);
    screens::release_owned_textures(device, owner);
    render::crt_filter_destroy(crt);
    render::quad_renderer_destroy(quads);
    render::line_renderer_destroy(lines);
    gpu::release_sampler(device, sampler);
    gpu::release_texture(device, scene_target);
    gpu::release_transfer_buffer(device, down);
}

// The canvas reaches the swapchain image through the CRT filter only from a letterbox 800
// pixels high: at 799 a flat grey canvas arrives unchanged by the blit, at 800 the filter's
// scan lines change it. The bars are black either way.
TEST_F(WindowTest, CrtFilterFromAnEightHundredPixelLetterboxBlitBelow) {
    render::CrtFilter* crt = render::crt_filter_create(device, claimed, gpu::Filter::Nearest);
    ASSERT_NE(crt, nullptr) << gpu::last_error();
    gpu::TextureCreateInfo ti;
    ti.width = 320;
    ti.height = 200;
    ti.usage = gpu::kTextureUsageSampler | gpu::kTextureUsageColorTarget;
    gpu::Texture* canvas = gpu::create_texture(device, ti);
    ASSERT_NE(canvas, nullptr) << gpu::last_error();
    {
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        gpu::ColorTargetInfo ct;
        ct.texture = canvas;
        ct.load_op = gpu::LoadOp::Clear;
        ct.clear_color = gpu::FColor{0.5f, 0.5f, 0.5f, 1};
        gpu::end_render_pass(gpu::begin_render_pass(cb, &ct, 1, nullptr));
        ASSERT_TRUE(gpu::submit(cb));
    }
    for (const std::uint32_t height : {799u, 800u}) {
        SCOPED_TRACE(height);
        std::uint32_t w = 0, h = 0;
        sdl::window_set_size(window, 1280, int(height));
        for (int i = 0; i < 50 && (w != 1280 || h != height); ++i) frame(0, &w, &h);
        ASSERT_EQ(w, 1280u);
        ASSERT_EQ(h, height);

        gpu::TransferBuffer* down =
            gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Download, w * h * 4});
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        gpu::Texture* image = nullptr;
        ASSERT_TRUE(gpu::wait_and_acquire_swapchain_texture(cb, claimed, &image, &w, &h));
        ASSERT_NE(image, nullptr);
        app::FinalPass pass;
        pass.command_buffer = cb;
        pass.source = canvas;
        pass.source_width = 320;
        pass.source_height = 200;
        pass.target = image;
        pass.letterbox = screens::compute_letterbox(int(w), int(h), 320, 200);
        pass.crt = crt;
        pass.crt_mode = 1;
        ASSERT_EQ(pass.letterbox.height, int(height));
        const bool crt_drew = app::present_canvas(pass);
        ASSERT_NO_FATAL_FAILURE(download_and_finish(cb, image, down));
        const std::vector<std::uint8_t> rgba = read_back_rgba(down, w, h);
        gpu::release_transfer_buffer(device, down);

        const screens::LetterboxRect& l = pass.letterbox;
        std::size_t grey = 0, other = 0;
        for (int y = l.y; y < l.y + l.height; ++y)
            for (int x = l.x; x < l.x + l.width; ++x) {
                const std::uint8_t* p = &rgba[(std::size_t(y) * w + std::size_t(x)) * 4];
                const bool is_grey = p[0] >= 127 && p[0] <= 128 && p[1] == p[0] && p[2] == p[0];
                (is_grey ? grey : other)++;
            }
        const std::uint8_t* bar = &rgba[(std::size_t(h / 2) * w + 2) * 4];
        EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
        if (height == 799) {
            EXPECT_FALSE(crt_drew);
            EXPECT_EQ(other, 0u);
        } else {
            EXPECT_TRUE(crt_drew);
            EXPECT_GT(other, std::size_t(l.width) * std::size_t(l.height) / 4);
        }
    }
    gpu::release_texture(device, canvas);
    render::crt_filter_destroy(crt);
}

}  // namespace
}  // namespace voidhaul
