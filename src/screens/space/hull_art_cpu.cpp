#include "screens/space/hull_art_cpu.h"

#include <algorithm>
#include <cstring>

#include "formats/assets/appearance.h"
#include "render/cpu_image.h"
#include "render/mesh/engine_flames.h"

namespace voidhaul::screens {

namespace {

// A stock appearance holds exactly this many views; any other count is not a ship's.
constexpr std::size_t kStockViewCount = 37;
constexpr int kAtlasMargin = 1;

const std::vector<shp::Image>& no_flame() {
    static const std::vector<shp::Image> kNoFlame;
    return kNoFlame;
}

std::size_t pixel_bytes(const std::vector<render::RgbaImage>& images) {
    std::size_t total = 0;
    for (const render::RgbaImage& image : images) total += image.pixels.size();
    return total;
}

std::size_t pixel_bytes(const std::optional<render::RgbaImage>& image) { return image ? image->pixels.size() : 0; }

bool has_any_pixel(const shp::Image& frame) { return !frame.pixels.empty(); }

// Converts the frames into the four members of one half of the set; returns the box extents.
void convert_frames(const std::vector<shp::Image>& source, const std::array<pal::Color, 256>& palette,
                    std::vector<render::RgbaImage>& frames, std::vector<render::RgbaImage>& mirrored,
                    std::optional<render::RgbaImage>& flipped, std::vector<HullFrameCentre>& centres,
                    std::int32_t* max_width, std::int32_t* max_height, render::MeshFlameColourCount* colours) {
    frames.reserve(source.size());
    mirrored.reserve(source.size());
    centres.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const shp::Image& frame = source[i];
        render::RgbaImage rgba = render::image_to_rgba(frame, palette);
        mirrored.push_back(mirror_horizontally(rgba));
        centres.push_back({static_cast<float>(std::int32_t(frame.left) - rgba.origin_x),
                           static_cast<float>(std::int32_t(frame.top) - rgba.origin_y), has_any_pixel(frame)});
        if (max_width) *max_width = std::max(*max_width, std::int32_t(frame.left) + frame.right + 1);
        if (max_height) *max_height = std::max(*max_height, std::int32_t(frame.top) + frame.bottom + 1);
        if (colours) render::mesh_flame_count_colours(rgba.pixels.data(), rgba.pixels.size() / 4, *colours);
        if (i + 1 == source.size()) flipped = mirror_vertically(rgba);
        frames.push_back(std::move(rgba));
    }
}

// Same size and origin (the origin is not mirrored); a picture without exactly its pixels is
// copied as it is.
render::RgbaImage mirrored_copy(const render::RgbaImage& image, bool left_right) {
    render::RgbaImage out = image;
    if (!render::has_exact_pixels(image)) return out;
    const std::size_t w = std::size_t(image.width);
    const std::size_t h = std::size_t(image.height);
    const std::size_t row = w * 4;
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* to = out.pixels.data() + y * row;
        if (left_right) {
            const std::uint8_t* from = image.pixels.data() + y * row;
            for (std::size_t x = 0; x < w; ++x) std::memcpy(to + x * 4, from + (w - 1 - x) * 4, 4);
        } else {
            std::memcpy(to, image.pixels.data() + (h - 1 - y) * row, row);
        }
    }
    return out;
}

void release(std::vector<render::RgbaImage>& images) { std::vector<render::RgbaImage>().swap(images); }

}  // namespace

std::size_t HullSpriteSetCpu::bytes() const {
    std::size_t total = pixel_bytes(frames) + pixel_bytes(mirrored) + pixel_bytes(flipped) + pixel_bytes(burn_frames) +
                        pixel_bytes(burn_mirrored) + pixel_bytes(burn_flipped);
    if (atlas) total += atlas->bytes();
    return total;
}

std::size_t HullArtCpu::bytes() const {
    std::size_t total = sprites.bytes();
    for (const shp::Image& frame : mfd_target) total += frame.pixels.size() * sizeof(shp::Pixel);
    return total;
}

render::RgbaImage mirror_horizontally(const render::RgbaImage& image) { return mirrored_copy(image, true); }

render::RgbaImage mirror_vertically(const render::RgbaImage& image) { return mirrored_copy(image, false); }

HullSpriteSetCpu make_hull_sprite_set(const std::vector<shp::Image>& views, const std::vector<shp::Image>& flame,
                                      const std::array<pal::Color, 256>& palette) {
    HullSpriteSetCpu set;
    convert_frames(views, palette, set.frames, set.mirrored, set.flipped, set.centres, &set.max_width,
                   &set.max_height, nullptr);
    if (flame.size() == views.size()) {
        render::MeshFlameColourCount colours;
        convert_frames(flame, palette, set.burn_frames, set.burn_mirrored, set.burn_flipped, set.burn_centres, nullptr,
                       nullptr, &colours);
        set.burn_ramp = static_cast<std::int32_t>(render::mesh_flame_ramp_of(colours));
    }
    return set;
}

std::size_t hull_sprite_set_image_count(const HullSpriteSetCpu& set) {
    const std::size_t n = set.centres.size();
    const std::size_t m = set.burn_centres.size();
    return (n > 0 ? 2 * n + 1 : 0) + (m > 0 ? 2 * m + 1 : 0);
}

std::vector<const render::RgbaImage*> hull_sprite_set_images(const HullSpriteSetCpu& set) {
    std::vector<const render::RgbaImage*> out;
    if (set.atlas) return out;
    out.reserve(hull_sprite_set_image_count(set));
    for (std::size_t i = 0; i < set.frames.size(); ++i) {
        out.push_back(&set.frames[i]);
        if (i < set.mirrored.size()) out.push_back(&set.mirrored[i]);
    }
    if (set.flipped) out.push_back(&*set.flipped);
    for (std::size_t j = 0; j < set.burn_frames.size(); ++j) {
        out.push_back(&set.burn_frames[j]);
        if (j < set.burn_mirrored.size()) out.push_back(&set.burn_mirrored[j]);
    }
    if (set.burn_flipped) out.push_back(&*set.burn_flipped);
    return out;
}

bool pack_hull_sprite_set(HullSpriteSetCpu& set, int page) {
    const std::vector<const render::RgbaImage*> images = hull_sprite_set_images(set);
    if (images.empty() || images.size() != hull_sprite_set_image_count(set)) return false;
    std::optional<SpriteAtlas> atlas = build_sprite_atlas(images, page, kAtlasMargin);
    if (!atlas) return false;
    set.atlas = std::move(atlas);
    release(set.frames);
    release(set.mirrored);
    release(set.burn_frames);
    release(set.burn_mirrored);
    set.flipped.reset();
    set.burn_flipped.reset();
    return true;
}

std::vector<std::string> take_hull_art_warnings(const HullArtCpu& art) {
    std::vector<std::string> lines;
    for (const auto& set : art.frame_sets) {
        if (!set) continue;
        for (const std::string& warning : set->take_warnings()) lines.push_back(set->name + ": " + warning);
    }
    return lines;
}

HullArtCpu build_hull_art_cpu(const HullArtRequest& request, const std::function<bool()>& cancelled) {
    const auto stop = [&cancelled] { return cancelled && cancelled(); };
    if (!request.appearance) return {};
    const std::span<const std::uint8_t> bytes(*request.appearance);

    HullArtCpu out;
    std::shared_ptr<const ship_mods::ShipFrameSet::Frames> mod_views;
    std::shared_ptr<const ship_mods::ShipFrameSet::Frames> mod_flame;
    std::shared_ptr<const ship_mods::ShipFrameSet::Frames> mod_target;
    if (request.views) {
        if (stop()) return {};
        auto frames = request.views->decode();
        out.frame_sets.push_back(request.views);
        if (frames && !frames->empty()) mod_views = std::move(frames);
    }
    if (mod_views && request.burn) {
        if (stop()) return {};
        auto frames = request.burn->decode();
        out.frame_sets.push_back(request.burn);
        if (frames && !frames->empty()) mod_flame = std::move(frames);
    }
    if (request.mfd_target) {
        if (stop()) return {};
        auto frames = request.mfd_target->decode();
        out.frame_sets.push_back(request.mfd_target);
        if (frames && !frames->empty()) mod_target = std::move(frames);
    }
    if (stop()) return {};

    out.mfd_target = mod_target ? *mod_target : appearance::parse_mfd_target_frames(bytes);
    if (mod_views) {
        out.sprites = make_hull_sprite_set(*mod_views, mod_flame ? *mod_flame : no_flame(), request.palette);
    } else {
        const appearance::ShipAppearance stock = appearance::parse_ship_appearance(bytes);
        if (stock.frames.size() != kStockViewCount) return out;
        if (request.views) {
            const appearance::VshpGeometry& g = stock.geometry;
            out.stock_geometry = HullArtGeometry{g.frame_count, g.pitch_step, g.yaw_step, g.layout};
        }
        const std::vector<shp::Image> flame = appearance::parse_afterburner_frames(bytes);
        out.sprites = make_hull_sprite_set(stock.frames, flame, request.palette);
    }
    out.has_sprites = true;
    if (request.pack_atlas) {
        if (stop()) return {};
        pack_hull_sprite_set(out.sprites, request.atlas_page);
    }
    return out;
}

}  // namespace voidhaul::screens
