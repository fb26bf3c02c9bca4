// The screens drawing layer on the software Vulkan device: an MFD-like page of 12 lines of
// 28 characters rebuilt through a warm glyph cache (no upload), and one upload batch of 5,000
// small textures (16 x 16) submitted and waited for.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <vector>

#include "platform/logging/log_output.h"
#include "render/glyph_cache.h"
#include "render/gpu/gpu.h"
#include "render/upload_batch.h"

namespace {

using namespace voidhaul;

gpu::Device* device() {
    static gpu::Device* d = [] {
        dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
        // The batch's roll lines would flood the results.
        platform::set_log_output({[](void*, const char*) {}, nullptr});
        return gpu::create_device(gpu::DeviceCreateInfo{});
    }();
    return d;
}

// Glyphs 33 to 126: 5 x 7 boxes with a pattern that differs per character.
const screens::Font& font() {
    static const screens::Font f = [] {
        screens::Font out(128);
        for (int c = 33; c < 127; ++c) {
            shp::Image& g = out[c];
            g.right = 4;
            g.bottom = 6;
            for (std::int16_t y = 0; y < 7; ++y)
                for (std::int16_t x = 0; x < 5; ++x)
                    if ((x * 3 + y * 5 + c) % 4 != 0) g.pixels.push_back({x, y, std::uint8_t(1 + (c + x) % 3)});
        }
        return out;
    }();
    return f;
}

const std::vector<std::string>& page() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 12; ++i) {
            std::string line;
            for (int j = 0; j < 28; ++j) line += char(j % 7 == 6 ? ' ' : 33 + (i * 31 + j * 7) % 94);
            out.push_back(line);
        }
        return out;
    }();
    return lines;
}

void rebuild(std::vector<screens::GpuDrawItem>& items, const pal::Palette& palette) {
    items.clear();
    screens::LazyGpuUploadBatch batch(device());
    for (std::size_t i = 0; i < page().size(); ++i)
        screens::append_text_cached(items, device(), batch, page()[i], font(), palette, 4, float(8 * i), 1, -1);
}

void BM_WarmGlyphPageRebuild(benchmark::State& state) {
    if (!device()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    pal::Palette palette{};
    palette[1] = {0, 255, 0};
    palette[2] = {0, 160, 0};
    palette[3] = {200, 255, 200};
    std::vector<screens::GpuDrawItem> items;
    items.reserve(400);
    rebuild(items, palette);  // warms the cache
    gpu::wait_for_idle(device());
    const std::uint64_t created = screens::gpu_upload_totals().textures_created;
    for (auto _ : state) {
        rebuild(items, palette);
        benchmark::DoNotOptimize(items.data());
    }
    if (screens::gpu_upload_totals().textures_created != created) state.SkipWithError("a warm rebuild uploaded");
    state.counters["glyphs"] = double(items.size());
    screens::release_cached_glyph_textures(device());
}
BENCHMARK(BM_WarmGlyphPageRebuild)->Unit(benchmark::kMicrosecond);

void BM_UploadBatchOf5000SmallTextures(benchmark::State& state) {
    if (!device()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    render::RgbaImage picture = render::blank_rgba(16, 16);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = std::uint8_t(i * 7);
    std::vector<gpu::Texture*> textures;
    textures.reserve(5000);
    for (auto _ : state) {
        screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device());
        for (int i = 0; i < 5000; ++i) textures.push_back(screens::upload_texture_batched(device(), batch, picture));
        screens::end_gpu_upload_batch(device(), batch);
        gpu::wait_for_idle(device());
        state.PauseTiming();
        for (gpu::Texture* t : textures) gpu::release_texture(device(), t);
        textures.clear();
        gpu::wait_for_idle(device());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UploadBatchOf5000SmallTextures)->Unit(benchmark::kMillisecond);

}  // namespace
