#include "screens/space/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace voidhaul::screens {

namespace {

constexpr int kFirstCandidateWidth = 64;

std::vector<int> candidate_widths(int widest, int max_page) {
    long long t = kFirstCandidateWidth;
    while (t < widest) t *= 2;
    if (t >= max_page) return {max_page};
    std::vector<int> out;
    for (long long w = t; w < max_page; w *= 2) out.push_back(static_cast<int>(w));
    out.push_back(max_page);
    return out;
}

SpriteAtlasLayout shelf_layout(const std::vector<std::pair<int, int>>& sizes, const std::vector<std::size_t>& order,
                               int page_width, int max_page, int margin) {
    SpriteAtlasLayout layout;
    layout.rects.resize(sizes.size());
    layout.page_sizes.push_back({0, 0});
    // 64-bit positions: a page side near the int range must not wrap a sum.
    std::int64_t x = 0;
    std::int64_t shelf_top = 0;
    std::int64_t shelf_height = 0;
    for (const std::size_t i : order) {
        const std::int64_t pw = sizes[i].first + 2 * std::int64_t(margin);
        const std::int64_t ph = sizes[i].second + 2 * std::int64_t(margin);
        if (x + pw > page_width) {
            shelf_top += shelf_height;
            x = 0;
            shelf_height = 0;
        }
        if (shelf_top + ph > max_page) {
            layout.page_sizes.push_back({0, 0});
            x = 0;
            shelf_top = 0;
            shelf_height = 0;
        }
        const int page = static_cast<int>(layout.page_sizes.size()) - 1;
        layout.rects[i] = {page, static_cast<std::int32_t>(x + margin), static_cast<std::int32_t>(shelf_top + margin),
                           sizes[i].first, sizes[i].second};
        shelf_height = std::max(shelf_height, ph);
        auto& used = layout.page_sizes.back();
        used.first = static_cast<int>(std::max<std::int64_t>(used.first, x + pw));
        used.second = static_cast<int>(std::max<std::int64_t>(used.second, shelf_top + ph));
        x += pw;
    }
    return layout;
}

std::uint64_t area_of(const SpriteAtlasLayout& layout) {
    std::uint64_t area = 0;
    for (const auto& [w, h] : layout.page_sizes) area += std::uint64_t(w) * std::uint64_t(h);
    return area;
}

}  // namespace

std::size_t SpriteAtlas::bytes() const {
    std::size_t total = 0;
    for (const render::RgbaImage& page : pages) total += page.pixels.size();
    return total;
}

std::optional<SpriteAtlasLayout> pack_sprite_atlas(const std::vector<std::pair<int, int>>& sizes, int max_page,
                                                   int margin) {
    if (sizes.empty() || margin < 0 || max_page < 1) return std::nullopt;
    int widest = 0;
    for (const auto& [w, h] : sizes) {
        // Compared in 64 bits: a hostile margin must not wrap the padded size.
        if (w <= 0 || h <= 0) return std::nullopt;
        if (std::int64_t(w) + 2 * std::int64_t(margin) > max_page) return std::nullopt;
        if (std::int64_t(h) + 2 * std::int64_t(margin) > max_page) return std::nullopt;
        widest = std::max(widest, w + 2 * margin);
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });
    std::optional<SpriteAtlasLayout> best;
    std::uint64_t best_area = 0;
    for (const int width : candidate_widths(widest, max_page)) {
        SpriteAtlasLayout layout = shelf_layout(sizes, order, width, max_page, margin);
        const std::uint64_t area = area_of(layout);
        if (!best || layout.page_sizes.size() < best->page_sizes.size() ||
            (layout.page_sizes.size() == best->page_sizes.size() && area < best_area)) {
            best = std::move(layout);
            best_area = area;
        }
    }
    return best;
}

std::optional<SpriteAtlas> build_sprite_atlas(const std::vector<const render::RgbaImage*>& images, int max_page,
                                              int margin) {
    std::vector<std::pair<int, int>> sizes;
    sizes.reserve(images.size());
    for (const render::RgbaImage* image : images) {
        if (!image || image->width < 0 || image->height < 0) return std::nullopt;
        if (image->pixels.size() != std::size_t(image->width) * std::size_t(image->height) * 4) return std::nullopt;
        sizes.push_back({image->width, image->height});
    }
    std::optional<SpriteAtlasLayout> layout = pack_sprite_atlas(sizes, max_page, margin);
    if (!layout) return std::nullopt;
    SpriteAtlas atlas;
    atlas.pages.reserve(layout->page_sizes.size());
    for (const auto& [w, h] : layout->page_sizes) atlas.pages.push_back(render::blank_rgba(w, h));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const render::RgbaImage& src = *images[i];
        const SpriteAtlasRect& r = layout->rects[i];
        render::RgbaImage& page = atlas.pages[static_cast<std::size_t>(r.page)];
        const std::size_t row_bytes = std::size_t(src.width) * 4;
        for (int j = -margin; j < src.height + margin; ++j) {
            const int source_row = std::clamp(j, 0, src.height - 1);
            const std::uint8_t* from = src.pixels.data() + std::size_t(source_row) * row_bytes;
            std::uint8_t* to = page.pixels.data() + (std::size_t(r.y + j) * std::size_t(page.width) + std::size_t(r.x)) * 4;
            std::memcpy(to, from, row_bytes);
            for (int k = 1; k <= margin; ++k) {
                std::memcpy(to - std::ptrdiff_t(k) * 4, from, 4);
                std::memcpy(to + (std::ptrdiff_t(src.width) - 1 + k) * 4, from + row_bytes - 4, 4);
            }
        }
    }
    atlas.rects = std::move(layout->rects);
    return atlas;
}

SpriteAtlasUv sprite_atlas_uv(const SpriteAtlas& atlas, std::size_t index) {
    const SpriteAtlasRect& r = atlas.rects[index];
    const render::RgbaImage& page = atlas.pages[static_cast<std::size_t>(r.page)];
    const float w = static_cast<float>(page.width);
    const float h = static_cast<float>(page.height);
    return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.x + r.width) / w,
            static_cast<float>(r.y + r.height) / h};
}

render::RgbaImage sprite_atlas_image(const SpriteAtlas& atlas, std::size_t index) {
    const SpriteAtlasRect& r = atlas.rects[index];
    const render::RgbaImage& page = atlas.pages[static_cast<std::size_t>(r.page)];
    render::RgbaImage out = render::blank_rgba(r.width, r.height);
    const std::size_t row_bytes = std::size_t(r.width) * 4;
    for (int k = 0; k < r.height; ++k) {
        std::memcpy(out.pixels.data() + std::size_t(k) * row_bytes,
                    page.pixels.data() + (std::size_t(r.y + k) * std::size_t(page.width) + std::size_t(r.x)) * 4,
                    row_bytes);
    }
    return out;
}

HullAtlasDecision decide_hull_atlas(int mode, const std::string& driver) {
    HullAtlasDecision decision;
    decision.pack = mode != 2;
    decision.page = driver == "vulkan" || driver == "metal" || driver == "direct3d12" ? 4096 : 2048;
    return decision;
}

}  // namespace voidhaul::screens
