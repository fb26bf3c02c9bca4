// ZMBV frame encoding of a 640x400 picture (the default recording size) that stays still,
// scrolls by 3 pixels or is noise, beside plain zlib deflate of the same bytes.
#include "render/capture/zmbv_encoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

using namespace voidhaul;
using Bytes = std::vector<std::uint8_t>;

constexpr int kW = 640;
constexpr int kH = 400;

std::uint32_t mix(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    return v ^ (v >> 16);
}

// Game-like: 2 x 2 pixel cells from a 16-colour palette, blue-green-red-x, shifted by `dx`.
Bytes game_picture(int dx) {
    Bytes out(std::size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t cell = mix(std::uint32_t((x + dx) / 2) * 977u + std::uint32_t(y / 2) * 131071u) % 16;
            const std::uint32_t c = mix(cell + 1);
            std::uint8_t* p = &out[(std::size_t(y) * kW + std::size_t(x)) * 4];
            p[0] = std::uint8_t(c);
            p[1] = std::uint8_t(c >> 8);
            p[2] = std::uint8_t(c >> 16);
            p[3] = 0;
        }
    return out;
}

Bytes noise_picture(std::uint32_t seed) {
    Bytes out(std::size_t(kW) * kH * 4);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        const std::uint32_t c = mix(std::uint32_t(i) ^ seed * 0x9E3779B9u);
        out[i] = std::uint8_t(c);
        out[i + 1] = std::uint8_t(c >> 8);
        out[i + 2] = std::uint8_t(c >> 16);
    }
    return out;
}

std::vector<Bytes> frames(int kind) {
    if (kind == 0) return {game_picture(0)};
    if (kind == 1) return {game_picture(0), game_picture(3)};
    std::vector<Bytes> out;
    for (std::uint32_t s = 0; s < 4; ++s) out.push_back(noise_picture(s));
    return out;
}

const char* kKinds[] = {"static", "scrolled", "noisy"};

// Delta frames, each against the frame before it.
void BM_ZmbvDeltaFrame(benchmark::State& state) {
    const int kind = int(state.range(0));
    const std::vector<Bytes> pictures = frames(kind);
    capture::ZmbvEncoder enc;
    enc.setup_compress(kW, kH);
    Bytes out(std::size_t(capture::ZmbvEncoder::needed_size(kW, kH, capture::ZmbvFormat::Bpp32)));
    std::vector<const std::uint8_t*> rows(kH);
    std::size_t next = 0;
    std::int64_t bytes = 0;
    auto encode = [&](int flags) {
        const Bytes& p = pictures[next++ % pictures.size()];
        for (int r = 0; r < kH; ++r) rows[std::size_t(r)] = p.data() + std::size_t(r) * kW * 4;
        enc.prepare_compress_frame(flags, capture::ZmbvFormat::Bpp32, nullptr, out.data(), int(out.size()));
        enc.compress_lines(kH, rows.data());
        return enc.finish_compress_frame();
    };
    encode(capture::kZmbvKeyFrameFlag);
    for (auto _ : state) {
        const int n = encode(0);
        benchmark::DoNotOptimize(n);
        bytes += n;
    }
    state.SetLabel(kKinds[kind]);
    state.counters["out_bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZmbvDeltaFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ZmbvKeyFrame(benchmark::State& state) {
    const int kind = int(state.range(0));
    const Bytes picture = frames(kind).back();
    capture::ZmbvEncoder enc;
    enc.setup_compress(kW, kH);
    Bytes out(std::size_t(capture::ZmbvEncoder::needed_size(kW, kH, capture::ZmbvFormat::Bpp32)));
    std::vector<const std::uint8_t*> rows(kH);
    for (int r = 0; r < kH; ++r) rows[std::size_t(r)] = picture.data() + std::size_t(r) * kW * 4;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        enc.prepare_compress_frame(capture::kZmbvKeyFrameFlag, capture::ZmbvFormat::Bpp32, nullptr, out.data(),
                                   int(out.size()));
        enc.compress_lines(kH, rows.data());
        const int n = enc.finish_compress_frame();
        benchmark::DoNotOptimize(n);
        bytes += n;
    }
    state.SetLabel(kKinds[kind]);
    state.counters["out_bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZmbvKeyFrame)->DenseRange(0, 2, 2)->Unit(benchmark::kMillisecond);

// Plain zlib deflate (compress2, level 6) of the frame's bytes.
void BM_ZlibDeflateFrame(benchmark::State& state) {
    const int kind = int(state.range(0));
    const std::vector<Bytes> pictures = frames(kind);
    Bytes out(compressBound(uLong(pictures[0].size())));
    std::size_t next = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const Bytes& p = pictures[next++ % pictures.size()];
        uLongf n = uLongf(out.size());
        compress2(out.data(), &n, p.data(), uLong(p.size()), 6);
        benchmark::DoNotOptimize(n);
        bytes += std::int64_t(n);
    }
    state.SetLabel(kKinds[kind]);
    state.counters["out_bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZlibDeflateFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
