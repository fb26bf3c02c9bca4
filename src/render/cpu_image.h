#pragma once

#include "formats/assets/haze.h"
#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "mods/media/mod_media.h"
#include "render/cpu_draw_item.h"
#include "render/rgba_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The CPU image toolkit: shape frames to RGBA pictures, resampling and mip chains, colour bleed
// under transparent pixels, HD pictures of mods and the place of a baked overlay. Pure
// functions on values (the HD loaders read files): no log, no shared state, any thread.
namespace voidhaul::render {

// --- Pictures from shape frames ---

// The largest canvas a shape frame converts to, the shape reader's cap on a frame's pixels.
inline constexpr std::uint64_t kMaxRgbaCanvasPixels = shp::kMaxImagePixels;

// The frame's set pixels in their bounding box, origin at its top-left; uncovered pixels stay
// (0, 0, 0, 0) and a later pixel at one position wins. A frame without pixels gives one
// transparent pixel at origin (0, 0); one whose bounding box holds more than
// kMaxRgbaCanvasPixels (a damaged frame) gives the empty picture. No index is transparent by
// itself.
RgbaImage image_to_rgba(const shp::Image& frame, const pal::Palette& palette);

// As image_to_rgba, with the haze rows' indices drawn in their fitted blend colour and alpha.
RgbaImage image_to_rgba_haze(const shp::Image& frame, const pal::Palette& palette, const haze::HazeTable& haze);

// The converted frame with its hotspot on canvas point (cx, cy).
PlacedImage place_image(const shp::Image& frame, const pal::Palette& palette, std::int32_t cx, std::int32_t cy);

// Converted, scaled with scale_image_nearest and placed so the scaled hotspot lands on
// (cx, cy). A factor that scale_image_nearest refuses gives the empty picture at (cx, cy).
PlacedImage place_image_scaled(const shp::Image& frame, const pal::Palette& palette, std::int32_t cx,
                               std::int32_t cy, float factor);

// Nearest-neighbour scaling; sizes lroundf(size * f) (at least 1) and the origin scaled alike.
// The empty picture for a factor of 0, below 0 or not finite, and for an empty picture.
RgbaImage scale_image_nearest(const RgbaImage& image, float factor);

// The items drawn in order into one picture covering them all: opaque pixels (alpha not 0)
// copied over what is there, no blending. Empty list: the empty picture.
RgbaImage flatten_cpu_screen_items(const std::vector<CpuDrawItem>& items);

// Bytes of the item's picture and its mip levels.
std::uint64_t item_texture_bytes(const CpuDrawItem& item);

// The drawn size (the picture's own where none is set) times the factor, at least 1.
CpuDrawItem scale_hd_item(CpuDrawItem item, float factor);

// False only for a frame whose pixels span a full 320 x 200 screen or more.
bool is_plausible_mfd_target_icon(const shp::Image& frame);

// --- Area resampling and mip chains ---

// One source pixel's share of a destination pixel along one axis.
struct AreaTap {
    std::int32_t index = 0;
    double weight = 0;
};

// Per destination pixel, the source pixels it covers with their overlap (summing to 1).
std::vector<std::vector<AreaTap>> area_taps(std::int32_t source_length, std::int32_t destination_length);

// Area average to exactly width x height, colour weighted by alpha so transparent pixels never
// tint visible ones. The empty picture for an unusable picture or size.
RgbaImage resample_area(const RgbaImage& image, std::int32_t width, std::int32_t height);

// Levels below the picture, each half the one above (rounded down, at least 1), to 1 x 1.
std::vector<RgbaImage> mip_chain(const RgbaImage& image);

// --- Colour under transparent pixels ---

// Each pass gives the transparent pixels next to known ones (8 neighbours) the truncated
// average colour of those neighbours, alpha unchanged; filled pixels count as known from the
// next pass on.
void bleed_transparent_colour(RgbaImage& image, std::int32_t passes);

// --- HD pictures ---

// The picture at (x, y); for a factor above 1, drawn at its size divided by the factor, with
// bled colour and bled mip levels.
CpuDrawItem hd_draw_item(RgbaImage picture, std::int32_t factor, float x, float y);

// Decoded pixels whose size fits the factor (mod_media::hd_screen_size), as an item at (0, 0).
std::optional<CpuDrawItem> hd_picture_from_pixels(mod_media::RgbaPixels pixels, std::int32_t factor,
                                                  std::string* error);

// A PNG file (mod_media::load_png_file) as an HD item.
std::optional<CpuDrawItem> load_hd_picture(const std::string& path, std::int32_t factor, std::string* error);

// One slot per record: files "NN@2x.png" (to @4x) of the folder fill slot NN. Every file that
// cannot serve adds "<label>/<name>: <reason>; not used" to `warnings`. A missing folder gives
// empty slots and no warning.
std::vector<std::optional<CpuDrawItem>> load_numbered_hd_pictures(const std::string& folder, std::uint64_t count,
                                                                  const std::string& label,
                                                                  std::vector<std::string>& warnings);

// --- Baked overlays ---

// (dx, dy) such that overlay pixel (x, y) sits at base pixel (x + dx, y + dy), proposed from
// the overlay's rarest colours and chosen by the most matching pixels; empty when no colour
// can propose one.
std::optional<std::pair<int, int>> find_baked_offset(const shp::Image& base, const shp::Image& overlay);

}  // namespace voidhaul::render
