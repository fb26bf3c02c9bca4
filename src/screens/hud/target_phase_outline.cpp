#include "screens/hud/target_phase_outline.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace voidhaul::screens {

namespace {

constexpr std::uint8_t kOutlineIndex = 117;
constexpr std::uint8_t kFacingBit = 1;
constexpr std::uint8_t kOtherBit = 2;
constexpr int kMargin = 2;

struct Box {
    int x0 = std::numeric_limits<int>::max();
    int y0 = std::numeric_limits<int>::max();
    int x1 = std::numeric_limits<int>::min();
    int y1 = std::numeric_limits<int>::min();
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

int px(const shp::Image& image, const shp::Pixel& p) { return p.x - image.left; }
int py(const shp::Image& image, const shp::Pixel& p) { return p.y - image.top; }

}  // namespace

shp::Image target_phase_layer(const std::vector<shp::Image>& pictures, int facing) {
    shp::Image out;
    if (facing < 0 || facing > 3) return out;
    const std::size_t own = static_cast<std::size_t>(3 * facing + 4);
    if (own >= pictures.size() || pictures[own].pixels.empty()) return out;

    Box all;
    Box mine;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (const shp::Pixel& p : pictures[i].pixels) {
            all.add(px(pictures[i], p), py(pictures[i], p));
            if (i == own) mine.add(px(pictures[i], p), py(pictures[i], p));
        }
    const int ox = all.x0 - kMargin;
    const int oy = all.y0 - kMargin;
    const int w = all.x1 - all.x0 + 1 + 2 * kMargin;
    const int h = all.y1 - all.y0 + 1 + 2 * kMargin;
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    const auto cell = [&](int x, int y) -> std::uint8_t* {
        const int gx = x - ox;
        const int gy = y - oy;
        if (gx < 0 || gy < 0 || gx >= w || gy >= h) return nullptr;
        return &grid[static_cast<std::size_t>(gy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(gx)];
    };
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (const shp::Pixel& p : pictures[i].pixels) *cell(px(pictures[i], p), py(pictures[i], p)) |= i == own ? kFacingBit : kOtherBit;

    static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int y = mine.y0 - 1; y <= mine.y1 + 1; ++y)
        for (int x = mine.x0 - 1; x <= mine.x1 + 1; ++x) {
            const std::uint8_t* here = cell(x, y);
            if (here && *here != 0) continue;
            const long long own_dist = static_cast<long long>(x) * x + static_cast<long long>(y) * y;
            bool inner_facing = false;
            bool touches_other = false;
            for (const auto& n : kNeighbours) {
                const int nx = x + n[0];
                const int ny = y + n[1];
                const std::uint8_t* c = cell(nx, ny);
                if (!c) continue;
                if (*c & kOtherBit) touches_other = true;
                if ((*c & kFacingBit) && static_cast<long long>(nx) * nx + static_cast<long long>(ny) * ny < own_dist)
                    inner_facing = true;
            }
            if (inner_facing && !touches_other)
                out.pixels.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kOutlineIndex});
        }
    return out;
}

}  // namespace voidhaul::screens
