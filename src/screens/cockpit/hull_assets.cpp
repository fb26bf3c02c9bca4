#include "screens/cockpit/hull_assets.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "formats/archive/pak.h"
#include "game/fitting/hull_profile.h"
#include "platform/logging/client_log.h"
#include "render/cpu_image.h"

namespace voidhaul::screens {
namespace {

render::CpuDrawItem item_of(render::PlacedImage placed) {
    render::CpuDrawItem item;
    item.image = std::move(placed.image);
    item.x = placed.x;
    item.y = placed.y;
    return item;
}

bool has_pixels(const shp::Image& image) { return !image.pixels.empty(); }

int box_centre(std::uint16_t a, std::uint16_t b) { return a + (b - a) / 2; }

cockpit::GaugeBox moved(const cockpit::GaugeBox& box, int dx, int dy) {
    return {static_cast<std::uint16_t>(box.x1 + dx), static_cast<std::uint16_t>(box.y1 + dy),
            static_cast<std::uint16_t>(box.x2 + dx), static_cast<std::uint16_t>(box.y2 + dy)};
}

}  // namespace

std::array<ShieldGaugeSegment, 4> resolve_shield_segments(const std::array<cockpit::GaugeRelRect, 4>& rects,
                                                          std::uint8_t mode, bool armour, float sx, float sy) {
    static constexpr std::int32_t kPlain[] = {2, 2, 1, 1};
    static constexpr std::int32_t kEdges[] = {0, 1, 2, 3};
    const bool edges = mode != 0 || armour;
    std::array<ShieldGaugeSegment, 4> segments{};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto& r = rects[i];
        if (r.x2 < r.x1 || r.y2 < r.y1) continue;
        segments[i] = {{r.x1 + sx, r.y1 + sy, static_cast<float>(r.x2 - r.x1 + 1), static_cast<float>(r.y2 - r.y1 + 1)},
                       edges ? kEdges[i] : kPlain[i],
                       true};
    }
    return segments;
}

namespace {

bool blue_pixel(const render::RgbaImage& image, int column, int row) {
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(column)) * 4;
    const int r = image.pixels[at], g = image.pixels[at + 1], b = image.pixels[at + 2], a = image.pixels[at + 3];
    return a != 0 && b > 80 && r + 20 < b && g + 20 < b;
}

}  // namespace

std::vector<std::int16_t> measure_energy_baselines(const render::CpuDrawItem& picture, const cockpit::GaugeBox& info,
                                                   const cockpit::GaugeBox& fill, int bars) {
    if (bars <= 0 || !render::has_exact_pixels(picture.image)) return {};
    const int w = picture.image.width, h = picture.image.height;
    const float b = (static_cast<float>(info.x2) - fill.x1) / static_cast<float>(bars);
    std::vector<std::int16_t> baselines(static_cast<std::size_t>(bars), static_cast<std::int16_t>(info.y2));
    for (int k = 0; k < bars; ++k) {
        const float u = fill.x1 + k * b;
        const int c0 = std::clamp(static_cast<int>(std::round(u - picture.x)), 0, w);
        const int c1 = std::clamp(static_cast<int>(std::round(u + b - picture.x)), 0, w);
        for (int row = 0; row < h; ++row) {
            bool found = false;
            for (int c = c0; c < c1 && !found; ++c) found = blue_pixel(picture.image, c, row);
            if (found) {
                baselines[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(std::lround(row + picture.y));
                break;
            }
        }
    }
    return baselines;
}

namespace {

void add_decals(CockpitHullAssets& a, std::span<const std::uint8_t> file, const pal::Palette& palette,
                std::span<const std::uint8_t> pak_file) {
    if (pak_file.empty()) return;
    const std::vector<cockpit::CockpitDamageSpark> sparks = cockpit::decode_cdmg_sparks(file);
    const std::vector<pak::Entry> entries = pak::parse(pak_file);
    for (std::size_t n = 0; n < sparks.size(); ++n) {
        const auto& spark = sparks[n];
        if (spark.decal >= entries.size()) continue;
        const std::vector<shp::Image> images = shp::parse_shp(pak::extract(pak_file, entries[spark.decal]));
        if (images.empty() || !has_pixels(images[0])) continue;
        const auto x = static_cast<std::uint16_t>(spark.x);
        const auto y = static_cast<std::uint16_t>(spark.y);
        a.damage_decals.push_back(item_of(place_image_centered_in_box(images[0], palette, {x, y, x, y})));
        a.decal_pak_indices.push_back(spark.decal);
        a.decal_records.push_back(n);
        a.decal_points.push_back({spark.x, spark.y});
    }
}

void add_shield_gauge(CockpitHullAssets& a, std::span<const std::uint8_t> file, const pal::Palette& palette) {
    const auto gauge = cockpit::decode_shield_gauge(file);
    if (!gauge || gauge->frames.empty()) return;
    a.shield_box = gauge->box;
    a.shield_mode = gauge->flag;
    const int cx = box_centre(gauge->box.x1, gauge->box.x2);
    const int cy = box_centre(gauge->box.y1, gauge->box.y2);
    if (has_pixels(gauge->frames[0])) {
        a.shield_background = item_of(render::place_image(gauge->frames[0], palette, cx, cy));
        const auto& bg = *a.shield_background;
        if (bg.image.width >= 1 && bg.image.height >= 1) {
            const float sx = bg.x + static_cast<float>((bg.image.width - 1) >> 1);
            const float sy = bg.y + static_cast<float>((bg.image.height - 1) >> 1);
            a.shield_bars = resolve_shield_segments(gauge->shield_bars, a.shield_mode, false, sx, sy);
            a.armour_blocks = resolve_shield_segments(gauge->armour_blocks, a.shield_mode, true, sx, sy);
        }
    }
    for (std::size_t i = 1; i < gauge->frames.size(); ++i) {
        if (has_pixels(gauge->frames[i])) a.shield_frames.push_back(item_of(render::place_image(gauge->frames[i], palette, cx, cy)));
    }
}

void add_energy_record(CockpitHullAssets& a, std::size_t r, std::span<const std::uint8_t> file,
                       const pal::Palette& palette, bool has_profile) {
    const auto gauge = cockpit::decode_energy_gauge(file, static_cast<int>(r));
    if (!gauge || !has_pixels(gauge->picture)) return;
    a.energy_record_boxes[r] = gauge->box;
    render::PlacedImage placed = place_image_centered_in_box(gauge->picture, palette, gauge->box);
    // The shape's own reference point goes on the box centre.
    const int cx = box_centre(gauge->box.x1, gauge->box.x2);
    const int cy = box_centre(gauge->box.y1, gauge->box.y2);
    const int dx = static_cast<int>(std::round(cx - gauge->picture.left + placed.image.origin_x - placed.x));
    const int dy = static_cast<int>(std::round(cy - gauge->picture.top + placed.image.origin_y - placed.y));
    placed.x += static_cast<float>(dx);
    placed.y += static_cast<float>(dy);
    a.energy_boxes[r] = moved(gauge->box, dx, dy);
    a.energy_fill_boxes[r] = moved(gauge->fill_box, dx, dy);
    render::CpuDrawItem picture = item_of(std::move(placed));
    if (has_profile && picture.image.width >= picture.image.height) {
        a.energy_baselines[r] = measure_energy_baselines(picture, a.energy_boxes[r], a.energy_fill_boxes[r], a.energy_bars);
    }
    a.energy_pictures[r] = std::move(picture);
}

}  // namespace

render::PlacedImage place_image_centered_in_box(const shp::Image& image, const pal::Palette& palette,
                                                const cockpit::GaugeBox& box) {
    render::PlacedImage placed;
    placed.image = render::image_to_rgba(image, palette);
    placed.x = std::round((static_cast<float>(box.x2) - box.x1 - placed.image.width) * 0.5f + box.x1);
    placed.y = std::round((static_cast<float>(box.y2) - box.y1 - placed.image.height) * 0.5f + box.y1);
    return placed;
}

CockpitHullAssets build_cockpit_slot(std::size_t slot, std::span<const std::uint8_t> file,
                                     const pal::Palette& palette, std::span<const std::uint8_t> pak_file) {
    CockpitHullAssets a;
    const auto& profiles = game::detail::hull_profile_registry().profiles;
    const bool has_profile = slot < profiles.size();
    a.energy_bars = has_profile ? profiles[slot].energy_gauge_bars : 0;
    for (std::size_t v = 0; v < 6; ++v) {
        const auto view = cockpit::decode_view(file, static_cast<cockpit::View>(v));
        if (!view || !has_pixels(view->picture)) continue;
        CockpitViewAssets assets;
        assets.picture = item_of(render::place_image(view->picture, palette, view->picture.left, view->picture.top));
        a.views[v] = std::move(assets);
    }
    a.hud_regions = cockpit::decode_hud_regions(file);
    a.turret_mounts = cockpit::decode_turret_mounts(file);
    add_decals(a, file, palette, pak_file);
    add_shield_gauge(a, file, palette);
    a.radar_box = cockpit::decode_radar_box(file);
    if (const auto light = cockpit::decode_autopilot_light(file)) {
        a.autopilot_box = light->box;
        for (std::size_t i = 0; i < 2 && i < light->frames.size(); ++i) {
            if (has_pixels(light->frames[i]))
                a.autopilot_frames[i] = item_of(place_image_centered_in_box(light->frames[i], palette, light->box));
        }
    }
    for (std::size_t r = 0; r < 3; ++r) add_energy_record(a, r, file, palette, has_profile);
    if (const auto fuel = cockpit::decode_fuel_gauge(file); fuel && has_pixels(fuel->picture)) {
        a.fuel_box = fuel->box;
        a.fuel_fill_box = fuel->fill_box;
        a.fuel_picture = item_of(place_image_centered_in_box(fuel->picture, palette, fuel->box));
    }
    a.projection_offsets = cockpit::decode_view_projection_offsets(file);
    if (const auto cross = cockpit::decode_hud_marker(file, cockpit::HudMarker::crosshair); cross && has_pixels(*cross)) {
        const auto y0 = static_cast<std::uint16_t>(
            a.projection_offsets.empty() ? 100 : static_cast<int>(a.projection_offsets[0] + 100.0));
        a.crosshair = item_of(place_image_centered_in_box(*cross, palette, {160, y0, 160, y0}));
    }
    if (const auto nav = cockpit::decode_hud_marker(file, cockpit::HudMarker::nav_marker); nav && has_pixels(*nav)) {
        render::CpuDrawItem marker;
        marker.image = render::image_to_rgba(*nav, palette);
        a.nav_marker = std::move(marker);
    }
    if (const auto p = cockpit::decode_set_speed_label(file)) a.set_speed_label = CanvasPoint16{p->x, p->y};
    if (const auto p = cockpit::decode_actual_speed_label(file)) a.actual_speed_label = CanvasPoint16{p->x, p->y};
    a.set_speed_dial_box = cockpit::decode_dial_speed_label_box(file, cockpit::SpeedLabel::set);
    a.actual_speed_dial_box = cockpit::decode_dial_speed_label_box(file, cockpit::SpeedLabel::actual);
    a.has_projection_offsets = !a.projection_offsets.empty();
    a.target_box = cockpit::decode_target_box_gauge(file);
    a.mfd_slots = cockpit::decode_mfd_slots(file);
    return a;
}

std::vector<std::optional<CockpitHullAssets>> build_cockpit_assets(const CockpitFiles& cockpit_files,
                                                                   const pal::Palette& palette,
                                                                   const CockpitFiles& pak_files) {
    std::vector<std::optional<CockpitHullAssets>> slots(cockpit_files.size());
    for (std::size_t i = 0; i < cockpit_files.size(); ++i) {
        if (cockpit_files[i].empty()) continue;
        // A malformed file or decal PAK costs only its own slot.
        try {
            slots[i] = build_cockpit_slot(i, cockpit_files[i], palette, pak_files[i]);
        } catch (const std::exception& e) {
            log_message(Warning, "cockpit", "Cockpit HUD art unavailable: %s", e.what());
        }
    }
    return slots;
}

std::optional<cockpit::GaugeBox> radar_box_for_view(const CockpitHullAssets& assets, int view) {
    if (view == 0) return assets.radar_box;
    if (view >= 4 && view <= 11) return assets.turret_seat_radar_boxes[static_cast<std::size_t>(view - 4)];
    return std::nullopt;
}

std::int32_t energy_record_bars(const CockpitHullAssets& assets, std::size_t record) {
    if ((record == 1 || record == 2) && assets.own_energy_bars[record - 1]) return *assets.own_energy_bars[record - 1];
    return assets.energy_bars;
}

const CockpitHullAssets* cockpit_in_slot(const std::vector<std::optional<CockpitHullAssets>>* cockpits,
                                         std::uint64_t slot) {
    if (!cockpits || slot >= cockpits->size()) return nullptr;
    const std::optional<CockpitHullAssets>& entry = (*cockpits)[static_cast<std::size_t>(slot)];
    return entry ? &*entry : nullptr;
}

}  // namespace voidhaul::screens
