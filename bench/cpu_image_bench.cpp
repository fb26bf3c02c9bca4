// The CPU image toolkit on a 1024 x 1024 RGBA picture (an opaque disc on a transparent field,
// with colour noise): area resampling to half size, the mip chain, one bleed pass and the box
// scaler, beside stb_image_resize on the same picture.
#include "render/cpu_image.h"
#include "render/rgba_transform.h"

#include <benchmark/benchmark.h>
#include <stb_image_resize.h>

#include <cstdint>
#include <vector>

namespace {

using namespace voidhaul;

constexpr std::int32_t kSide = 1024;

const render::RgbaImage& picture() {
    static const render::RgbaImage image = [] {
        render::RgbaImage out = render::blank_rgba(kSide, kSide);
        std::uint32_t seed = 12345;
        for (std::int32_t y = 0; y < kSide; ++y) {
            for (std::int32_t x = 0; x < kSide; ++x) {
                seed = seed * 1664525u + 1013904223u;
                std::uint8_t* p = out.pixels.data() + (std::size_t(y) * kSide + std::size_t(x)) * 4;
                const std::int64_t dx = x - kSide / 2;
                const std::int64_t dy = y - kSide / 2;
                const bool inside = dx * dx + dy * dy < 400 * 400;
                p[0] = static_cast<std::uint8_t>(seed >> 24);
                p[1] = static_cast<std::uint8_t>(x);
                p[2] = static_cast<std::uint8_t>(y);
                p[3] = inside ? 255 : 0;
            }
        }
        return out;
    }();
    return image;
}

void AreaResampleHalf(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(render::resample_area(picture(), kSide / 2, kSide / 2));
}
BENCHMARK(AreaResampleHalf)->Unit(benchmark::kMillisecond);

void MipChain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(render::mip_chain(picture()));
}
BENCHMARK(MipChain)->Unit(benchmark::kMillisecond);

void BleedOnePass(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        render::RgbaImage copy = picture();
        state.ResumeTiming();
        render::bleed_transparent_colour(copy, 1);
        benchmark::DoNotOptimize(copy.pixels.data());
    }
}
BENCHMARK(BleedOnePass)->Unit(benchmark::kMillisecond);

void BoxScaleHalf(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(render::resample_rgba_box(picture(), 0.5));
}
BENCHMARK(BoxScaleHalf)->Unit(benchmark::kMillisecond);

// stb's resizer with the same alpha weighting (straight alpha in, channel 3 as alpha) and its
// box filter, which averages like the area resampler when halving.
std::vector<std::uint8_t> stb_resize(const std::vector<std::uint8_t>& in, int w, int h, int out_w, int out_h) {
    std::vector<std::uint8_t> out(std::size_t(out_w) * std::size_t(out_h) * 4);
    stbir_resize_uint8_generic(in.data(), w, h, 0, out.data(), out_w, out_h, 0, 4, 3, 0, STBIR_EDGE_CLAMP,
                               STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR, nullptr);
    return out;
}

void StbResizeHalf(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(stb_resize(picture().pixels, kSide, kSide, kSide / 2, kSide / 2));
}
BENCHMARK(StbResizeHalf)->Unit(benchmark::kMillisecond);

void StbMipChain(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::vector<std::uint8_t>> levels;
        int w = kSide;
        int h = kSide;
        const std::vector<std::uint8_t>* above = &picture().pixels;
        while (w > 1 || h > 1) {
            const int nw = w > 1 ? w / 2 : 1;
            const int nh = h > 1 ? h / 2 : 1;
            levels.push_back(stb_resize(*above, w, h, nw, nh));
            above = &levels.back();
            w = nw;
            h = nh;
        }
        benchmark::DoNotOptimize(levels.data());
    }
}
BENCHMARK(StbMipChain)->Unit(benchmark::kMillisecond);

void StbResizeHalfDefaultFilter(benchmark::State& state) {
    std::vector<std::uint8_t> out(std::size_t(kSide / 2) * (kSide / 2) * 4);
    for (auto _ : state) {
        stbir_resize_uint8(picture().pixels.data(), kSide, kSide, 0, out.data(), kSide / 2, kSide / 2, 0, 4);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(StbResizeHalfDefaultFilter)->Unit(benchmark::kMillisecond);

}  // namespace
