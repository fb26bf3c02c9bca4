#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/assets/pal.h"
#include "render/cpu_draw_item.h"
#include "render/rgba_image.h"
#include "render/scene_draw.h"
#include "render/text_layout.h"

// Pictures of the generic HUD made from palette colours: filled rectangles of one colour at
// one opacity. Fixed pieces are rasterised once per layout with ten opacity bands stacked
// downwards, so a frame only picks a band; changing pieces sample a palette atlas.
namespace voidhaul::screens {

struct GenericHudLayout;

struct HudPrim {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::uint8_t colour = 0;
    std::uint8_t opacity = 100;  // percent; above 100 counts as 100
    bool operator==(const HudPrim&) const = default;
};

struct HudPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const HudPoint&) const = default;
};

// Prims within 0..width x 0..height; the origin is the pixel placed on an anchor point.
struct HudPicture {
    std::vector<HudPrim> prims;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t origin_x = 0;
    std::int32_t origin_y = 0;
};

// Ten bands of the picture at 10 % to 100 %, one empty row after each.
struct RasterHudPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
    std::int32_t origin_x = 0;
    std::int32_t origin_y = 0;
};

// The three scope radii of one radar type.
struct RadarScopeRadii {
    float inner = 0;
    float middle = 0;
    float outer = 0;
};
inline constexpr std::size_t kRadarTypes = 9;

struct GenericHudPictures {
    std::array<std::optional<RasterHudPicture>, kRadarTypes> radar_scopes;
    RasterHudPicture auto_unlit;
    RasterHudPicture auto_lit;
    RasterHudPicture lock_unlit;
    RasterHudPicture lock_lit;
    RasterHudPicture nav_marker;
    std::optional<RasterHudPicture> crosshair;
    render::RgbaImage palette_atlas;
};

// The prims moved so that their bounding box starts at (0, 0); the old (0, 0) is the origin.
HudPicture picture_from(std::vector<HudPrim> prims);
render::CpuDrawItem placed_at(const RasterHudPicture& raster, std::int32_t x, std::int32_t y);

// Draws the prims in order onto an image whose pixel (0, 0) is canvas point (left, top);
// nothing when the image does not hold width x height x 4 bytes.
void composite_hud_prims(render::RgbaImage& image, std::int32_t left, std::int32_t top,
                         const std::vector<HudPrim>& prims, const pal::Palette& palette);
void composite_hud_prims(render::RgbaImage& image, const std::vector<HudPrim>& prims, const pal::Palette& palette);
render::RgbaImage rasterise_hud_picture(const HudPicture& picture, const pal::Palette& palette);
RasterHudPicture rasterise_hud_picture_bands(const HudPicture& picture, const pal::Palette& palette);

// (first row, row count) of the band for an opacity.
std::pair<std::int32_t, std::int32_t> hud_picture_band(std::int32_t raster_height, std::int32_t opacity);
GpuDrawItem hud_band_item(GpuDrawItem item, std::int32_t opacity);
render::CpuDrawItem hud_band_item(const render::CpuDrawItem& item, std::int32_t opacity);

// 256 x 10: column j palette colour j, row i alpha of (i + 1) tenths.
render::RgbaImage hud_palette_atlas(const pal::Palette& palette);
HudPoint hud_atlas_texel(const HudPrim& prim);

HudPicture crosshair_picture(const GenericHudLayout& layout);
HudPicture nav_marker_picture(const GenericHudLayout& layout);
HudPicture light_picture(const GenericHudLayout& layout, std::string_view text, bool lit, std::uint8_t lit_colour,
                         const Font& font);
HudPicture radar_scope_picture(const GenericHudLayout& layout, float inner, float middle, float outer);
// The midpoint circle of the radius, each point once, in the order found.
std::vector<HudPoint> ring_pixels(std::int32_t radius);

GenericHudPictures build_generic_hud_pictures(const GenericHudLayout& layout, const pal::Palette& palette,
                                              const Font& font,
                                              const std::array<RadarScopeRadii, kRadarTypes>& radar_art);

// The picture with every pixel of non-zero alpha in the palette colour, its alpha kept.
render::CpuDrawItem tint_crosshair(render::RgbaImage image, unsigned char colour, const pal::Palette& palette);

}  // namespace voidhaul::screens
