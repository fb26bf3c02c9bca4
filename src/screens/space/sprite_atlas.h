#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/rgba_image.h"

// Many small pictures packed onto a few pages, each surrounded by a margin that repeats its
// edge pixels so that filtering at a picture's border never reaches its neighbour.
namespace voidhaul::screens {

struct SpriteAtlasRect {
    std::int32_t page = 0;
    std::int32_t x = 0;  // the picture's first pixel; the margin lies outside
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const SpriteAtlasRect&, const SpriteAtlasRect&) = default;
};

struct SpriteAtlas {
    std::vector<render::RgbaImage> pages;  // cut to their content, origin (0, 0)
    std::vector<SpriteAtlasRect> rects;    // in the order the pictures were given

    std::size_t bytes() const;
};

struct SpriteAtlasLayout {
    std::vector<std::pair<int, int>> page_sizes;  // used size, margins included
    std::vector<SpriteAtlasRect> rects;
};

struct HullAtlasDecision {
    bool pack = true;
    std::int32_t page = 2048;
};

struct SpriteAtlasUv {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Shelf packing over candidate page widths; the layout with the fewest pages, then the least
// area, wins. None for no sizes, a negative margin, a page side below 1, an empty size or one
// that does not fit a page with its margin.
std::optional<SpriteAtlasLayout> pack_sprite_atlas(const std::vector<std::pair<int, int>>& sizes, int max_page,
                                                   int margin);

// None for a null picture, one whose pixel bytes are not width * height * 4, or what the
// packer refuses.
std::optional<SpriteAtlas> build_sprite_atlas(const std::vector<const render::RgbaImage*>& images, int max_page,
                                              int margin);

// `index` must be below the number of rectangles.
SpriteAtlasUv sprite_atlas_uv(const SpriteAtlas& atlas, std::size_t index);
render::RgbaImage sprite_atlas_image(const SpriteAtlas& atlas, std::size_t index);

// `mode` is the "HullAtlas" setting: 0 Auto, 1 On, 2 Off.
HullAtlasDecision decide_hull_atlas(int mode, const std::string& driver);

}  // namespace voidhaul::screens
