// One encounter hull's sprite set: 37 view frames of 40 to 79 by 30 to 59 pixels (filled
// ellipses, as a ship's views roughly are) and 37 flame frames of 24 by 12, converted through
// the palette with their mirrors and flipped views, then packed on 4096-pixel atlas pages
// with a 1-pixel margin (150 pictures).
#include "screens/space/hull_art_cpu.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace voidhaul;

shp::Image ellipse_frame(std::int32_t width, std::int32_t height, std::uint8_t base) {
    shp::Image frame;
    frame.left = static_cast<std::int16_t>(width / 2);
    frame.right = static_cast<std::int16_t>(width - 1 - width / 2);
    frame.top = static_cast<std::int16_t>(height / 2);
    frame.bottom = static_cast<std::int16_t>(height - 1 - height / 2);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int64_t dx = 2 * x - width + 1;
            const std::int64_t dy = 2 * y - height + 1;
            if (dx * dx * height * height + dy * dy * width * width > std::int64_t(width) * width * height * height)
                continue;
            frame.pixels.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                    static_cast<std::uint8_t>(base + (x + y) % 16)});
        }
    }
    return frame;
}

struct Hull {
    std::vector<shp::Image> views;
    std::vector<shp::Image> flames;
    std::array<pal::Color, 256> palette{};
};

const Hull& hull() {
    static const Hull h = [] {
        Hull out;
        for (int i = 0; i < 37; ++i) {
            out.views.push_back(ellipse_frame(40 + (i * 7) % 40, 30 + (i * 5) % 30, 32));
            out.flames.push_back(ellipse_frame(24, 12, 200));
        }
        for (int i = 0; i < 256; ++i)
            out.palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i)};
        return out;
    }();
    return h;
}

void HullSpriteSetBuildAndPack(benchmark::State& state) {
    const Hull& h = hull();
    for (auto _ : state) {
        screens::HullSpriteSetCpu set = screens::make_hull_sprite_set(h.views, h.flames, h.palette);
        const bool packed = screens::pack_hull_sprite_set(set, 4096);
        benchmark::DoNotOptimize(packed);
        benchmark::DoNotOptimize(set.atlas);
    }
    screens::HullSpriteSetCpu set = screens::make_hull_sprite_set(h.views, h.flames, h.palette);
    screens::pack_hull_sprite_set(set, 4096);
    state.counters["pictures"] = static_cast<double>(screens::hull_sprite_set_image_count(set));
    state.counters["pages"] = set.atlas ? static_cast<double>(set.atlas->pages.size()) : 0.0;
    state.counters["bytes"] = static_cast<double>(set.bytes());
}
BENCHMARK(HullSpriteSetBuildAndPack)->Unit(benchmark::kMicrosecond);

void HullSpriteSetBuildOnly(benchmark::State& state) {
    const Hull& h = hull();
    for (auto _ : state) {
        screens::HullSpriteSetCpu set = screens::make_hull_sprite_set(h.views, h.flames, h.palette);
        benchmark::DoNotOptimize(set.frames);
    }
}
BENCHMARK(HullSpriteSetBuildOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
