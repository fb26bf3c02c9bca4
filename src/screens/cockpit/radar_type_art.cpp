#include "screens/cockpit/radar_type_art.h"

#include "formats/tables/targetng.h"
#include "render/cpu_image.h"
#include "screens/cockpit/transparent.h"

namespace voidhaul::screens {

RadarTypeCpuAssets build_radar_type_cpu(std::span<const std::uint8_t> targeting_file) {
    RadarTypeCpuAssets out;
    for (targetng::RadarTypeIcon& r : targetng::decode_radar_types(targeting_file)) {
        if (r.id < 1 || r.id > kRadarTypeCount) continue;
        const std::size_t t = r.id - 1u;
        out.display[t] = std::move(r.icon);
        if (r.icon_broken) out.second[t] = std::move(r.icon_broken);
        out.figure_0[t] = float(r.scope_values[0]);
        out.figure_1[t] = float(r.scope_values[1]);
        out.figure_2[t] = float(r.scope_values[2]);
        out.figure_3[t] = float(r.scope_values[3]);
        out.contact_colours[t] = r.contact_colors;
        out.can_lock[t] = r.can_lock;
        out.itts[t] = r.itts;
        out.identify_rate[t] = r.identify_rate;
        out.lock_range[t] = r.lock_range;
        out.damage_capacity[t] = r.damage_capacity;
        out.damage_steps[t] = std::move(r.damage_steps);
    }
    return out;
}

namespace {

gpu::Texture* upload_kept(gpu::Device* device, GpuUploadBatch& batch, const render::RgbaImage& picture,
                          std::vector<gpu::Texture*>& to_release) {
    gpu::Texture* texture = upload_texture_batched(device, batch, picture);
    if (texture) to_release.push_back(texture);
    return texture;
}

// The texture, size and placement that display and second pictures share.
template <typename Slot>
void upload_picture(gpu::Device* device, GpuUploadBatch& batch, const render::RgbaImage& rgba, Slot& slot,
                    std::vector<gpu::Texture*>& to_release) {
    slot.texture = upload_kept(device, batch, rgba, to_release);
    slot.width = float(rgba.width);
    slot.height = float(rgba.height);
    slot.pixel_offset_x = rgba.origin_x;
    slot.pixel_offset_y = rgba.origin_y;
}

}  // namespace

render::RgbaImage radar_dot_picture(const pal::Color& colour) {
    render::RgbaImage out = render::blank_rgba(1, 1);
    out.pixels = {colour.r, colour.g, colour.b, 255};
    return out;
}

render::RgbaImage radar_plus_picture(const pal::Color& colour) {
    render::RgbaImage out = render::blank_rgba(3, 3);
    for (const std::size_t at : {1u, 3u, 4u, 5u, 7u}) {
        out.pixels[at * 4 + 0] = colour.r;
        out.pixels[at * 4 + 1] = colour.g;
        out.pixels[at * 4 + 2] = colour.b;
        out.pixels[at * 4 + 3] = 255;
    }
    return out;
}

RadarTypeGpuAssets upload_radar_type_assets(gpu::Device* device, GpuUploadBatch& batch, const RadarTypeCpuAssets& cpu,
                                            const pal::Palette& palette, std::vector<gpu::Texture*>& to_release) {
    RadarTypeGpuAssets out;
    for (std::size_t t = 0; t < kRadarTypeCount; ++t) {
        if (const std::optional<shp::Image>& picture = cpu.display[t]) {
            RadarTypeGpuAssets::Scope& scope = out.scopes[t];
            upload_picture(device, batch, render::image_to_rgba(*picture, palette), scope, to_release);
            // The file stores right before left: its first and third values are right and top.
            scope.origin_x = picture->right;
            scope.origin_y = picture->top;
            scope.texture_without_zero = upload_kept(device, batch, rgba_without_index_0(*picture, palette), to_release);
        }
        if (const std::optional<shp::Image>& picture = cpu.second[t]) {
            upload_picture(device, batch, render::image_to_rgba(*picture, palette), out.seconds[t], to_release);
        }
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
        out.dots[i] = upload_kept(device, batch, radar_dot_picture(palette[i]), to_release);
        out.marks[i] = upload_kept(device, batch, radar_plus_picture(palette[i]), to_release);
    }
    return out;
}

render::CpuDrawItem place_recoloured_mask(const shp::Image& picture, std::uint8_t index, const pal::Palette& palette,
                                          std::int32_t x, std::int32_t y) {
    shp::Image mask = picture;
    for (shp::Pixel& p : mask.pixels) p.index = index;
    render::PlacedImage placed = render::place_image(mask, palette, x, y);
    render::CpuDrawItem item;
    item.image = std::move(placed.image);
    item.x = placed.x;
    item.y = placed.y;
    return item;
}

IttsGpuAssets upload_itts_assets(gpu::Device* device, GpuUploadBatch& batch, const std::optional<shp::Image>& pip,
                                 std::span<const std::uint8_t> colour_indices, const pal::Palette& palette,
                                 std::vector<gpu::Texture*>& to_release) {
    IttsGpuAssets out;
    if (!pip || colour_indices.empty()) return out;
    for (const std::uint8_t index : colour_indices) {
        const render::CpuDrawItem item = place_recoloured_mask(*pip, index, palette, 0, 0);
        GpuDrawItem drawn;
        drawn.texture = upload_kept(device, batch, item.image, to_release);
        drawn.width = float(item.image.width);
        drawn.height = float(item.image.height);
        out.pips.push_back(drawn);
    }
    return out;
}

}  // namespace voidhaul::screens
