#include "screens/hud/pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "formats/texts/i18n.h"
#include "screens/hud/layout.h"

namespace voidhaul::screens {

namespace {

constexpr std::int32_t kBands = 10;
constexpr float kSqrt2 = 1.4142135f;

std::uint8_t channel(float value) { return std::uint8_t(std::clamp<long>(std::lroundf(value), 0, 255)); }

void composite_prim(render::RgbaImage& image, std::int32_t left, std::int32_t top, const HudPrim& prim,
                    const pal::Color& colour) {
    const float s = float(std::min<std::int32_t>(prim.opacity, 100)) / 100.0f;
    const std::int32_t x0 = std::max(prim.x - left, 0);
    const std::int32_t y0 = std::max(prim.y - top, 0);
    const std::int32_t x1 = std::min(prim.x - left + prim.w, image.width);
    const std::int32_t y1 = std::min(prim.y - top + prim.h, image.height);
    const float source[3] = {float(colour.r), float(colour.g), float(colour.b)};
    for (std::int32_t y = y0; y < y1; ++y) {
        for (std::int32_t x = x0; x < x1; ++x) {
            std::uint8_t* px = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
            const float a = float(px[3]) / 255.0f;
            const float out_alpha = (1.0f - s) * a + s;
            if (out_alpha <= 0.0f) {
                std::fill(px, px + 4, std::uint8_t(0));
                continue;
            }
            for (int c = 0; c < 3; ++c)
                px[c] = channel((float(px[c]) * a * (1.0f - s) + source[c] * s) / out_alpha);
            px[3] = channel(255.0f * out_alpha);
        }
    }
}

HudPrim pixel_prim(std::int32_t x, std::int32_t y, std::uint8_t colour, std::uint8_t opacity = 100) {
    return {x, y, 1, 1, colour, opacity};
}

// Looked up once per process: a language change needs a restart anyway.
const std::string& auto_light_text() {
    static const std::string text = i18n::get("spaceflight_hudauto", "AUTO");
    return text;
}

const std::string& lock_light_text() {
    static const std::string text = i18n::get("spaceflight_hudlock", "LOCK");
    return text;
}

std::optional<RasterHudPicture> non_empty(RasterHudPicture raster) {
    if (raster.width <= 0 || raster.height <= 0) return std::nullopt;
    return raster;
}

}  // namespace

HudPicture picture_from(std::vector<HudPrim> prims) {
    HudPicture out;
    if (prims.empty()) return out;
    std::int32_t min_x = std::numeric_limits<std::int32_t>::max();
    std::int32_t min_y = min_x;
    std::int32_t max_x = std::numeric_limits<std::int32_t>::min();
    std::int32_t max_y = max_x;
    for (const HudPrim& p : prims) {
        min_x = std::min(min_x, p.x);
        min_y = std::min(min_y, p.y);
        max_x = std::max(max_x, p.x + p.w);
        max_y = std::max(max_y, p.y + p.h);
    }
    for (HudPrim& p : prims) {
        p.x -= min_x;
        p.y -= min_y;
    }
    out.prims = std::move(prims);
    out.width = max_x - min_x;
    out.height = max_y - min_y;
    out.origin_x = -min_x;
    out.origin_y = -min_y;
    return out;
}

render::CpuDrawItem placed_at(const RasterHudPicture& raster, std::int32_t x, std::int32_t y) {
    render::CpuDrawItem item;
    item.image.width = raster.width;
    item.image.height = raster.height;
    item.image.pixels = raster.pixels;
    item.x = float(x - raster.origin_x);
    item.y = float(y - raster.origin_y);
    return item;
}

void composite_hud_prims(render::RgbaImage& image, std::int32_t left, std::int32_t top,
                         const std::vector<HudPrim>& prims, const pal::Palette& palette) {
    if (image.width < 0 || image.height < 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return;
    for (const HudPrim& prim : prims) composite_prim(image, left, top, prim, palette[prim.colour]);
}

void composite_hud_prims(render::RgbaImage& image, const std::vector<HudPrim>& prims, const pal::Palette& palette) {
    composite_hud_prims(image, 0, 0, prims, palette);
}

render::RgbaImage rasterise_hud_picture(const HudPicture& picture, const pal::Palette& palette) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    render::RgbaImage image = render::blank_rgba(picture.width, picture.height);
    composite_hud_prims(image, picture.prims, palette);
    return image;
}

RasterHudPicture rasterise_hud_picture_bands(const HudPicture& picture, const pal::Palette& palette) {
    RasterHudPicture out;
    if (picture.width <= 0 || picture.height <= 0) return out;
    const std::int32_t pitch = picture.height + 1;
    render::RgbaImage image = render::blank_rgba(picture.width, kBands * pitch);
    for (std::int32_t b = 1; b <= kBands; ++b) {
        std::vector<HudPrim> band = picture.prims;
        for (HudPrim& p : band) {
            p.y += (b - 1) * pitch;
            p.opacity = std::uint8_t(std::max<long>(1, std::lround(double(b) * double(p.opacity) / 10.0)));
        }
        composite_hud_prims(image, band, palette);
    }
    out.width = image.width;
    out.height = image.height;
    out.pixels = std::move(image.pixels);
    out.origin_x = picture.origin_x;
    out.origin_y = picture.origin_y;
    return out;
}

std::pair<std::int32_t, std::int32_t> hud_picture_band(std::int32_t raster_height, std::int32_t opacity) {
    const std::int32_t pitch = raster_height / kBands;
    const std::int32_t k = std::clamp((opacity + 5) / 10 - 1, 0, kBands - 1);
    return {k * pitch, pitch < 1 ? 0 : pitch - 1};
}

GpuDrawItem hud_band_item(GpuDrawItem item, std::int32_t opacity) {
    if (!(item.height > 0.0f)) return item;
    const std::int32_t raster_height = std::int32_t(std::lround(item.height));
    if (raster_height <= 0) return item;
    const auto [first, rows] = hud_picture_band(raster_height, opacity);
    const float span = item.tex_rect.bottom - item.tex_rect.top;
    const float top = item.tex_rect.top;
    item.tex_rect.top = top + span * float(first) / float(raster_height);
    item.tex_rect.bottom = top + span * float(first + rows) / float(raster_height);
    item.height = float(rows);
    return item;
}

render::CpuDrawItem hud_band_item(const render::CpuDrawItem& item, std::int32_t opacity) {
    const auto [first, rows] = hud_picture_band(item.image.height, opacity);
    render::CpuDrawItem out;
    out.x = item.x;
    out.y = item.y;
    if (!render::has_exact_pixels(item.image) || rows <= 0) return out;
    const std::size_t row_bytes = std::size_t(item.image.width) * 4;
    out.image.width = item.image.width;
    out.image.height = rows;
    out.image.pixels.assign(item.image.pixels.begin() + std::ptrdiff_t(std::size_t(first) * row_bytes),
                            item.image.pixels.begin() + std::ptrdiff_t(std::size_t(first + rows) * row_bytes));
    return out;
}

render::RgbaImage hud_palette_atlas(const pal::Palette& palette) {
    render::RgbaImage image = render::blank_rgba(256, kBands);
    for (std::int32_t i = 0; i < kBands; ++i) {
        const auto alpha = std::uint8_t(std::lround(double(i + 1) * 255.0 / 10.0));
        for (std::size_t j = 0; j < 256; ++j) {
            std::uint8_t* px = &image.pixels[(std::size_t(i) * 256 + j) * 4];
            px[0] = palette[j].r;
            px[1] = palette[j].g;
            px[2] = palette[j].b;
            px[3] = alpha;
        }
    }
    return image;
}

HudPoint hud_atlas_texel(const HudPrim& prim) {
    const std::int32_t k = (std::int32_t(prim.opacity) + 5) / 10;
    return {prim.colour, k == 0 ? 0 : std::min(k, kBands) - 1};
}

HudPicture crosshair_picture(const GenericHudLayout& layout) {
    const std::int32_t arm = std::max(layout.crosshair_arm, 1);
    const std::int32_t gap = std::max(layout.crosshair_gap, 0);
    const std::uint8_t c = layout.crosshair_colour;
    return picture_from({{-gap - arm, 0, arm, 1, c, 100},
                         {gap + 1, 0, arm, 1, c, 100},
                         {0, -gap - arm, 1, arm, c, 100},
                         {0, gap + 1, 1, arm, c, 100}});
}

HudPicture nav_marker_picture(const GenericHudLayout& layout) {
    static constexpr std::array<HudPoint, 12> kDiamond{{{0, -3},
                                                        {-1, -2},
                                                        {1, -2},
                                                        {-2, -1},
                                                        {2, -1},
                                                        {-3, 0},
                                                        {3, 0},
                                                        {-2, 1},
                                                        {2, 1},
                                                        {-1, 2},
                                                        {1, 2},
                                                        {0, 3}}};
    std::vector<HudPrim> prims;
    for (const HudPoint& p : kDiamond) prims.push_back(pixel_prim(p.x, p.y, layout.nav_marker_colour));
    return picture_from(std::move(prims));
}

HudPicture light_picture(const GenericHudLayout& layout, std::string_view text, bool lit, std::uint8_t lit_colour,
                         const Font& font) {
    const std::uint8_t colour = lit ? lit_colour : layout.unlit_colour;
    const std::uint8_t opacity = lit ? std::uint8_t(100) : layout.unlit_opacity;
    std::vector<HudPrim> prims{{0, 0, 4, 4, colour, opacity}};
    std::vector<GlyphPlacement> placements;
    layout_text(placements, text, font, 6.0f, 3.0f, 1, -1.0f);
    for (const GlyphPlacement& placement : placements) {
        if (placement.glyph >= font.size()) continue;
        const shp::Image& glyph = font[placement.glyph];
        if (glyph.pixels.empty()) continue;
        std::int32_t min_x = std::numeric_limits<std::int32_t>::max();
        std::int32_t min_y = min_x;
        for (const shp::Pixel& p : glyph.pixels) {
            min_x = std::min<std::int32_t>(min_x, p.x);
            min_y = std::min<std::int32_t>(min_y, p.y);
        }
        const auto gx = std::int32_t(placement.x);
        const auto gy = std::int32_t(placement.y);
        for (const shp::Pixel& p : glyph.pixels)
            prims.push_back(pixel_prim(gx + p.x - min_x, gy + p.y - min_y, colour, opacity));
    }
    return picture_from(std::move(prims));
}

std::vector<HudPoint> ring_pixels(std::int32_t radius) {
    std::vector<HudPoint> out;
    if (radius < 0) return out;
    if (radius == 0) return {{0, 0}};
    std::int32_t x = 0;
    std::int32_t y = radius;
    std::int32_t d = 1 - radius;
    while (y >= x) {
        const HudPoint octants[8] = {{y, x}, {x, y}, {-x, y}, {-y, x}, {-y, -x}, {-x, -y}, {x, -y}, {y, -x}};
        for (const HudPoint& p : octants)
            if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        const std::int32_t old_x = x;
        x = x + 1;
        if (d < 0) {
            d = d + 2 * x + 1;
        } else {
            d = d + 2 * (old_x - y) + 5;
            y = y - 1;
        }
    }
    return out;
}

HudPicture radar_scope_picture(const GenericHudLayout& layout, float inner, float middle, float outer) {
    const long n = std::lroundf(outer);
    if (n <= 0) return {};
    std::set<std::pair<std::int32_t, std::int32_t>> rings;
    for (float radius : {inner, middle, outer}) {
        const long e = std::lroundf(radius);
        if (e <= 0 || e > n) continue;
        for (const HudPoint& p : ring_pixels(std::int32_t(e))) rings.insert({p.x, p.y});
    }
    std::vector<HudPrim> prims;
    for (const auto& [x, y] : rings) prims.push_back(pixel_prim(x, y, layout.radar_colour));
    const float rounded_inner = std::roundf(inner) + 1.0f;
    const float start = rounded_inner > 0.0f ? rounded_inner : 1.0f;
    for (std::int32_t i = 1; i <= n; ++i) {
        const float reach = float(i) * kSqrt2;
        if (!(start < reach && reach < float(n - 1))) continue;
        const std::pair<std::int32_t, std::int32_t> spokes[4] = {{i, i}, {-i, i}, {i, -i}, {-i, -i}};
        for (const auto& [x, y] : spokes)
            if (!rings.contains({x, y})) prims.push_back(pixel_prim(x, y, layout.spoke_colour));
    }
    return picture_from(std::move(prims));
}

GenericHudPictures build_generic_hud_pictures(const GenericHudLayout& layout, const pal::Palette& palette,
                                              const Font& font,
                                              const std::array<RadarScopeRadii, kRadarTypes>& radar_art) {
    GenericHudPictures out;
    for (std::size_t t = 0; t < kRadarTypes; ++t) {
        const RadarScopeRadii& r = radar_art[t];
        if (!(r.outer > 0.0f)) continue;
        out.radar_scopes[t] =
            non_empty(rasterise_hud_picture_bands(radar_scope_picture(layout, r.inner, r.middle, r.outer), palette));
    }
    const std::string& auto_text = auto_light_text();
    const std::string& lock_text = lock_light_text();
    out.auto_unlit = rasterise_hud_picture_bands(light_picture(layout, auto_text, false, layout.autopilot_colour, font),
                                                 palette);
    out.auto_lit =
        rasterise_hud_picture_bands(light_picture(layout, auto_text, true, layout.autopilot_colour, font), palette);
    out.lock_unlit =
        rasterise_hud_picture_bands(light_picture(layout, lock_text, false, layout.lock_colour, font), palette);
    out.lock_lit = rasterise_hud_picture_bands(light_picture(layout, lock_text, true, layout.lock_colour, font), palette);
    out.nav_marker = rasterise_hud_picture_bands(nav_marker_picture(layout), palette);
    if (layout.generated_crosshair) out.crosshair = rasterise_hud_picture_bands(crosshair_picture(layout), palette);
    out.palette_atlas = hud_palette_atlas(palette);
    return out;
}

render::CpuDrawItem tint_crosshair(render::RgbaImage image, unsigned char colour, const pal::Palette& palette) {
    const pal::Color tint = palette[colour];
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i + 3] == 0) continue;
        image.pixels[i] = tint.r;
        image.pixels[i + 1] = tint.g;
        image.pixels[i + 2] = tint.b;
    }
    render::CpuDrawItem item;
    item.image = std::move(image);
    return item;
}

}  // namespace voidhaul::screens
