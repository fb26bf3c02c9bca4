#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/assets/pal.h"
#include "formats/assets/shp.h"
#include "render/cpu_draw_item.h"
#include "render/scene_draw.h"
#include "render/upload_batch.h"
#include "screens/cockpit/radar_scope.h"

// The radar art of the targeting file filed by radar type, and the ITTS lead pips: one pip
// shape recoloured per gun colour slot. Built at start-up; the upload steps run inside the
// caller's upload batch and append every texture they make to the caller's release list.
namespace voidhaul::screens {

// Entry n is radar type n + 1.
struct RadarTypeCpuAssets {
    std::array<std::optional<shp::Image>, kRadarTypeCount> display{};
    std::array<std::optional<shp::Image>, kRadarTypeCount> second{};
    std::array<float, kRadarTypeCount> figure_0{};
    std::array<float, kRadarTypeCount> figure_1{};
    std::array<float, kRadarTypeCount> figure_2{};
    std::array<float, kRadarTypeCount> figure_3{};
    std::array<std::array<std::uint16_t, 7>, kRadarTypeCount> contact_colours{};
    std::array<bool, kRadarTypeCount> can_lock{};
    std::array<bool, kRadarTypeCount> itts{};
    std::array<std::uint8_t, kRadarTypeCount> identify_rate{};
    std::array<std::uint32_t, kRadarTypeCount> lock_range{};
    std::array<std::uint16_t, kRadarTypeCount> damage_capacity{};
    std::array<std::vector<std::uint16_t>, kRadarTypeCount> damage_steps{};
};

// One pip a colour slot, in slot order, each at (0, 0) with the pip's size.
struct IttsGpuAssets {
    std::vector<GpuDrawItem> pips;
};

// Radar types 1 to 9 of the targeting file; a later record of one type replaces the earlier.
RadarTypeCpuAssets build_radar_type_cpu(std::span<const std::uint8_t> targeting_file);

RadarTypeGpuAssets upload_radar_type_assets(gpu::Device* device, GpuUploadBatch& batch, const RadarTypeCpuAssets& cpu,
                                            const pal::Palette& palette, std::vector<gpu::Texture*>& to_release);

// Nothing without a pip or without colours.
IttsGpuAssets upload_itts_assets(gpu::Device* device, GpuUploadBatch& batch, const std::optional<shp::Image>& pip,
                                 std::span<const std::uint8_t> colour_indices, const pal::Palette& palette,
                                 std::vector<gpu::Texture*>& to_release);

// The picture with every pixel drawn in palette colour `index`, placed with its hotspot at (x, y).
render::CpuDrawItem place_recoloured_mask(const shp::Image& picture, std::uint8_t index, const pal::Palette& palette,
                                          std::int32_t x, std::int32_t y);

// The 1 x 1 dot and the 3 x 3 plus (corners transparent) of one colour.
render::RgbaImage radar_dot_picture(const pal::Color& colour);
render::RgbaImage radar_plus_picture(const pal::Color& colour);

}  // namespace voidhaul::screens
