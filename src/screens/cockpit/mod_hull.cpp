#include "screens/cockpit/mod_hull.h"

#include <algorithm>
#include <cmath>

#include "game/fitting/hull_profile.h"
#include "mods/media/mod_palette.h"
#include "render/cpu_image.h"
#include "screens/cockpit/transparent.h"

namespace voidhaul::screens {
namespace {

using cockpit::GaugeBox;

bool has_art(const ship_mods::CockpitPicture& picture) {
    return picture.pixels && picture.pixels->width > 0 && picture.pixels->height > 0;
}

render::RgbaImage rgba_of(const mod_media::RgbaPixels& pixels) {
    render::RgbaImage image;
    image.width = pixels.width;
    image.height = pixels.height;
    image.pixels = pixels.rgba;
    return image;
}

mod_media::RgbaPixels pixels_of(render::RgbaImage image) {
    return {image.width, image.height, std::move(image.pixels)};
}

// The picture at its native size (an HD picture area-averaged down), or none when the pixels
// are unusable.
std::optional<mod_media::RgbaPixels> native_pixels(const ship_mods::CockpitPicture& picture) {
    if (!has_art(picture)) return std::nullopt;
    const mod_media::RgbaPixels& pixels = *picture.pixels;
    if (pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        return std::nullopt;
    }
    if (picture.hd_factor <= 1) return pixels;
    const std::int32_t n = picture.hd_factor;
    render::RgbaImage reduced = render::resample_area(rgba_of(pixels), std::max(1, pixels.width / n),
                                                      std::max(1, pixels.height / n));
    if (!render::has_exact_pixels(reduced)) return std::nullopt;
    return pixels_of(std::move(reduced));
}

// The picture in the game palette, cropped to its visible pixels; its origin is its pixel
// offset. None when no pixel survives.
std::optional<render::RgbaImage> reduce_to_palette(const ship_mods::CockpitPicture& picture,
                                                   const pal::Palette& palette) {
    const auto native = native_pixels(picture);
    if (!native) return std::nullopt;
    const shp::Image indexed = mod_media::to_indexed(*native, palette, 0, 0, std::nullopt);
    if (indexed.pixels.empty()) return std::nullopt;
    render::RgbaImage rgba = render::image_to_rgba(indexed, palette);
    if (!render::has_exact_pixels(rgba)) return std::nullopt;
    return rgba;
}

render::CpuDrawItem item_at(render::RgbaImage image, float x, float y) {
    render::CpuDrawItem item;
    item.image = std::move(image);
    item.x = x;
    item.y = y;
    return item;
}

// Lays the mod picture over `item`: centred in the box when one is given and the size changed,
// else keeping the old centre. False (item unchanged) when the picture does not reduce.
bool lay_over(render::CpuDrawItem& item, const ship_mods::CockpitPicture& picture, const pal::Palette& palette,
              const std::optional<GaugeBox>& box) {
    auto reduced = reduce_to_palette(picture, palette);
    if (!reduced) return false;
    const int old_w = item.image.width, old_h = item.image.height;
    const int w = reduced->width, h = reduced->height;
    float x = item.x, y = item.y;
    if (box && (w != old_w || h != old_h)) {
        x = std::round((static_cast<float>(box->x2) - box->x1 - w) * 0.5f + box->x1);
        y = std::round((static_cast<float>(box->y2) - box->y1 - h) * 0.5f + box->y1);
    } else {
        x += std::floor(static_cast<float>(old_w - w) / 2.0f);
        y += std::floor(static_cast<float>(old_h - h) / 2.0f);
    }
    item = item_at(std::move(*reduced), x, y);
    return true;
}

// The canvas point a picture shares with its spent picture: its position less its pixel offset.
std::pair<float, float> origin_point(const render::CpuDrawItem& item) {
    return {item.x - static_cast<float>(item.image.origin_x), item.y - static_cast<float>(item.image.origin_y)};
}

std::optional<render::CpuDrawItem> placed_at_origin(const ship_mods::CockpitPicture& picture,
                                                    const pal::Palette& palette, std::pair<float, float> origin) {
    auto reduced = reduce_to_palette(picture, palette);
    if (!reduced) return std::nullopt;
    const auto ox = static_cast<float>(reduced->origin_x), oy = static_cast<float>(reduced->origin_y);
    return item_at(std::move(*reduced), origin.first + ox, origin.second + oy);
}

int view_group_of(std::size_t v) {
    if (v == 0) return 0;
    if (v == 5) return 2;
    if (v == 4 || v >= 6) return 1;
    return -1;  // right, back, left: no cuts
}

std::size_t alias_view_of(std::size_t v) { return v >= 6 ? 4 : v; }

void clear_box(render::CpuDrawItem& picture, const GaugeBox& box) {
    auto& image = picture.image;
    if (!render::has_exact_pixels(image)) return;
    for (int cy = box.y1; cy <= box.y2; ++cy) {
        for (int cx = box.x1; cx <= box.x2; ++cx) {
            const int px = cx - static_cast<int>(std::floor(picture.x));
            const int py = cy - static_cast<int>(std::floor(picture.y));
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            image.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)) * 4 + 3] = 0;
        }
    }
}

void cut_view(CockpitHullAssets& result, const CockpitHullAssets& alias, std::size_t v) {
    const int group = view_group_of(v);
    if (group < 0) return;
    render::CpuDrawItem& picture = result.views[v]->picture;
    const auto& alias_view = alias.views[alias_view_of(v)];
    for (const cockpit::MfdSlot& slot : result.mfd_slots) {
        if (slot.view_group != group) continue;
        const auto match = std::find_if(alias.mfd_slots.begin(), alias.mfd_slots.end(), [&](const cockpit::MfdSlot& a) {
            return a.view_group == slot.view_group && a.side == slot.side;
        });
        if (match != alias.mfd_slots.end() && alias_view) {
            cut_window(picture, alias_view->picture, slot.box, match->box);
        } else {
            clear_box(picture, slot.box);
        }
    }
    if (group > 0) {
        const std::size_t seat = std::min<std::size_t>(v >= 6 ? v - 4 : static_cast<std::size_t>(group - 1), 7);
        if (const auto& box = result.turret_seat_radar_boxes[seat]) cut_ellipse(picture, *box);
        return;
    }
    if (result.radar_box && alias.radar_box) {
        const GaugeBox& to = *result.radar_box;
        const GaugeBox& from = *alias.radar_box;
        if (to.x2 - to.x1 == from.x2 - from.x1 && to.y2 - to.y1 == from.y2 - from.y1 && alias_view) {
            cut_window(picture, alias_view->picture, to, from);
        } else {
            cut_ellipse(picture, to);
        }
    }
}

// The full-size mod art, opaque exactly where the native picture stayed opaque after the cuts.
std::optional<render::CpuDrawItem> hd_view(const mod_media::RgbaPixels& hd, std::int32_t n,
                                           const render::CpuDrawItem& native, float shift) {
    render::RgbaImage image = rgba_of(hd);
    const auto& np = native.image;
    bool any = false;
    for (int hy = 0; hy < image.height; ++hy) {
        for (int hx = 0; hx < image.width; ++hx) {
            const int px = static_cast<int>(std::floor(static_cast<float>(hx / n) - shift - native.x));
            const int py = static_cast<int>(std::floor(static_cast<float>(hy / n) - native.y));
            bool opaque = false;
            if (px >= 0 && py >= 0 && px < np.width && py < np.height) {
                opaque = np.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(np.width) + static_cast<std::size_t>(px)) * 4 + 3] != 0;
            }
            image.pixels[(static_cast<std::size_t>(hy) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(hx)) * 4 + 3] =
                opaque ? 255 : 0;
            any = any || opaque;
        }
    }
    if (!any) return std::nullopt;
    return render::hd_draw_item(std::move(image), n, -shift, 0.0f);
}

void replace_view(CockpitHullAssets& result, const CockpitHullAssets& alias, std::size_t v,
                  const ship_mods::CockpitPicture& given, const pal::Palette& palette) {
    if (!has_art(given)) return;
    if (v < 6) {
        if (!result.views[v]) return;
    } else {
        if (!alias.views[4]) return;
        result.views[v] = alias.views[4];
    }
    CockpitViewAssets& view = *result.views[v];
    view.hd_picture.reset();
    const auto native = native_pixels(given);
    auto reduced = reduce_to_palette(given, palette);
    if (!reduced || !native) {
        view.picture = item_at(render::blank_rgba(320, 200), 0.0f, 0.0f);
        view.width = 320;
    } else {
        view.width = native->width > 320 ? native->width : 320;
        const auto shift = static_cast<float>((view.width - 320) >> 1);
        const auto ox = static_cast<float>(reduced->origin_x), oy = static_cast<float>(reduced->origin_y);
        view.picture = item_at(std::move(*reduced), ox - shift, oy);
    }
    cut_view(result, alias, v);
    if (given.hd_factor > 1 && native) {
        const auto shift = static_cast<float>((view.width - 320) >> 1);
        view.hd_picture = hd_view(*given.pixels, given.hd_factor, view.picture, shift);
    }
}

void replace_shield(CockpitHullAssets& result, const ship_mods::PlayerHullCockpit& hull, const pal::Palette& palette) {
    if (hull.shield.empty() || !result.shield_background) return;
    const bool background_replaced =
        has_art(hull.shield[0]) && lay_over(*result.shield_background, hull.shield[0], palette, std::nullopt);
    for (std::size_t k = 1; k < hull.shield.size() && k - 1 < result.shield_frames.size(); ++k) {
        const auto& given = hull.shield[k];
        if (!has_art(given)) continue;
        render::CpuDrawItem& frame = result.shield_frames[k - 1];
        const bool same_size = has_art(hull.shield[0]) && given.pixels->width == hull.shield[0].pixels->width &&
                               given.pixels->height == hull.shield[0].pixels->height;
        if (!reduce_to_palette(given, palette)) {
            frame = item_at(render::blank_rgba(1, 1), frame.x, frame.y);
        } else if (background_replaced && same_size) {
            frame = *placed_at_origin(given, palette, origin_point(*result.shield_background));
        } else {
            lay_over(frame, given, palette, std::nullopt);
        }
    }
    if (background_replaced && has_art(hull.shield_spent)) {
        if (auto spent = placed_at_origin(hull.shield_spent, palette, origin_point(*result.shield_background))) {
            result.shield_spent_picture = std::move(spent);
        }
    }
}

void replace_gauges(CockpitHullAssets& result, const ship_mods::PlayerHullCockpit& hull, const pal::Palette& palette) {
    const ship_mods::CockpitLayout& layout = hull.layout;
    if (result.fuel_picture && has_art(hull.fuel)) {
        const bool boxed = layout.fuel.box || layout.fuel.fill_box || layout.fuel.fill_boxes;
        const auto box = boxed ? std::optional<GaugeBox>(result.fuel_box) : std::nullopt;
        if (lay_over(*result.fuel_picture, hull.fuel, palette, box) && has_art(hull.fuel_spent)) {
            if (auto spent = placed_at_origin(hull.fuel_spent, palette, origin_point(*result.fuel_picture))) {
                result.fuel_spent_picture = std::move(spent);
            }
        }
    }
    for (std::size_t r = 0; r < 3; ++r) {
        auto& picture = result.energy_pictures[r];
        if (!picture || !has_art(hull.energy[r])) continue;
        const auto& given = layout.energy[r];
        const bool boxed = given.box || given.fill_box || given.bars;
        const GaugeBox record = result.energy_record_boxes[r].value_or(result.energy_boxes[r]);
        const auto box = boxed ? std::optional<GaugeBox>(record) : std::nullopt;
        const int old_w = picture->image.width, old_h = picture->image.height;
        if (!lay_over(*picture, hull.energy[r], palette, box)) continue;
        if (has_art(hull.energy_spent[r])) {
            if (auto spent = placed_at_origin(hull.energy_spent[r], palette, origin_point(*picture))) {
                result.energy_spent_pictures[r] = std::move(spent);
            }
        }
        if (picture->image.width != old_w || picture->image.height != old_h) {
            result.energy_stock_sizes[r] = false;
            if (box) {
                const int dx = record.x1 - result.energy_boxes[r].x1, dy = record.y1 - result.energy_boxes[r].y1;
                result.energy_boxes[r] = record;
                auto& fill = result.energy_fill_boxes[r];
                fill = {static_cast<std::uint16_t>(fill.x1 + dx), static_cast<std::uint16_t>(fill.y1 + dy),
                        static_cast<std::uint16_t>(fill.x2 + dx), static_cast<std::uint16_t>(fill.y2 + dy)};
            }
        }
        result.energy_baselines[r].clear();
        if (picture->image.width >= picture->image.height) {
            result.energy_baselines[r] = measure_energy_baselines(*picture, result.energy_boxes[r],
                                                                  result.energy_fill_boxes[r], energy_record_bars(result, r));
        }
    }
}

void replace_markers(CockpitHullAssets& result, const ship_mods::PlayerHullCockpit& hull, const pal::Palette& palette) {
    const ship_mods::CockpitLayout& layout = hull.layout;
    if (result.crosshair && has_art(hull.crosshair)) {
        std::optional<GaugeBox> box;
        if (layout.projection_offsets || layout.crosshair_offset) {
            const int y0 = (result.projection_offsets.empty() ? 0 : result.projection_offsets[0]) + 100;
            const hud_style::Point offset = layout.crosshair_offset.value_or(hud_style::Point{});
            const auto x = static_cast<std::uint16_t>(160 + offset.x);
            const auto y = static_cast<std::uint16_t>(y0 + offset.y);
            box = GaugeBox{x, y, x, y};
        }
        lay_over(*result.crosshair, hull.crosshair, palette, box);
    }
    if (result.nav_marker && has_art(hull.nav_marker)) lay_over(*result.nav_marker, hull.nav_marker, palette, std::nullopt);
    for (std::size_t i = 0; i < 2; ++i) {
        if (result.autopilot_frames[i] && has_art(hull.autopilot[i])) {
            lay_over(*result.autopilot_frames[i], hull.autopilot[i], palette, result.autopilot_box);
        }
    }
    replace_shield(result, hull, palette);
    if (has_art(hull.lock) && hull.lock_point) {
        if (auto lock = placed_at_origin(hull.lock, palette, {static_cast<float>(hull.lock_point->x),
                                                              static_cast<float>(hull.lock_point->y)})) {
            result.lock_light = std::move(lock);
            result.lock_blink_af1 = hull.lock_blink == "af1";
        }
    }
    replace_gauges(result, hull, palette);
    for (std::size_t i = 0; i < result.damage_decals.size() && i < result.decal_pak_indices.size() &&
                            i < result.decal_points.size();
         ++i) {
        const auto given = std::find_if(hull.damage_decals.begin(), hull.damage_decals.end(),
                                        [&](const ship_mods::DecalPicture& d) { return d.pak_index == result.decal_pak_indices[i]; });
        if (given == hull.damage_decals.end() || !has_art(given->picture)) continue;
        const auto x = static_cast<std::uint16_t>(result.decal_points[i].x);
        const auto y = static_cast<std::uint16_t>(result.decal_points[i].y);
        lay_over(result.damage_decals[i], given->picture, palette, GaugeBox{x, y, x, y});
    }
}

}  // namespace

void cut_window(render::CpuDrawItem& target, const render::CpuDrawItem& source, const GaugeBox& target_box,
                const GaugeBox& source_box) {
    auto& image = target.image;
    if (!render::has_exact_pixels(image)) return;
    const auto& from = source.image;
    const bool source_usable = render::has_exact_pixels(from);
    const int tx0 = static_cast<int>(std::floor(target.x)), ty0 = static_cast<int>(std::floor(target.y));
    const int sx0 = static_cast<int>(std::floor(source.x)), sy0 = static_cast<int>(std::floor(source.y));
    for (int cy = target_box.y1; cy <= target_box.y2; ++cy) {
        for (int cx = target_box.x1; cx <= target_box.x2; ++cx) {
            const int px = cx - tx0, py = cy - ty0;
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            const int scx = source_box.x1 + (cx - target_box.x1), scy = source_box.y1 + (cy - target_box.y1);
            bool keep = false;
            if (source_usable && scx <= source_box.x2 && scy <= source_box.y2) {
                const int sx = scx - sx0, sy = scy - sy0;
                if (sx >= 0 && sy >= 0 && sx < from.width && sy < from.height) {
                    keep = from.pixels[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(from.width) + static_cast<std::size_t>(sx)) * 4 + 3] != 0;
                }
            }
            if (!keep) image.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)) * 4 + 3] = 0;
        }
    }
}

void cut_ellipse(render::CpuDrawItem& picture, const GaugeBox& box) {
    auto& image = picture.image;
    if (!render::has_exact_pixels(image)) return;
    const double cx = (box.x1 + box.x2 + 1) / 2.0, cy = (box.y1 + box.y2 + 1) / 2.0;
    const double rx = (box.x2 - box.x1 + 1) / 2.0 + 1.0, ry = (box.y2 - box.y1 + 1) / 2.0 + 1.0;
    const int x0 = static_cast<int>(std::floor(picture.x)), y0 = static_cast<int>(std::floor(picture.y));
    for (int y = box.y1; y <= box.y2; ++y) {
        for (int x = box.x1; x <= box.x2; ++x) {
            const double u = (x + 0.5 - cx) / rx, w = (y + 0.5 - cy) / ry;
            if (u * u + w * w > 1.0) continue;
            const int px = x - x0, py = y - y0;
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            image.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)) * 4 + 3] = 0;
        }
    }
}

CockpitHullAssets mod_hull_cockpit(const CockpitHullAssets& alias, const ship_mods::PlayerHullCockpit& hull,
                                   const pal::Palette& palette) {
    CockpitHullAssets result = alias;
    apply_cockpit_layout(result, hull.layout);
    for (std::size_t v = 0; v < hull.views.size(); ++v) replace_view(result, alias, v, hull.views[v], palette);
    replace_markers(result, hull, palette);
    if (hull.transparent) make_cockpit_transparent(result);
    return result;
}

std::vector<const game::HullProfile*> registered_mod_hull_profiles() {
    const auto& registry = game::detail::hull_profile_registry();
    std::vector<const game::HullProfile*> profiles;
    for (std::size_t i = 4; i < registry.profiles.size(); ++i) profiles.push_back(&registry.profiles[i]);
    for (const auto& extra : registry.overrides) {
        if (extra) profiles.push_back(&*extra);
    }
    return profiles;
}

void add_mod_hull_cockpits(std::vector<std::optional<CockpitHullAssets>>& cockpits, const pal::Palette& palette) {
    if (cockpits.size() > 4) cockpits.resize(4);
    for (const game::HullProfile* profile : registered_mod_hull_profiles()) {
        if (!profile->mod_hull || !profile->mod_hull->cockpit) continue;
        const std::size_t s = profile->cockpit_slot;
        const std::size_t a = profile->alias_slot;
        if (s < 4 || a >= 4) continue;
        if (cockpits.size() < s + 1) cockpits.resize(s + 1);
        if (!cockpits[a]) continue;
        cockpits[s] = mod_hull_cockpit(*cockpits[a], *profile->mod_hull->cockpit, palette);
    }
}

}  // namespace voidhaul::screens
