#include "screens/mfd/weapons_page_draw.h"

#include <algorithm>
#include <cmath>

#include "game/fitting/hull_profile.h"
#include "input/flight_settings.h"
#include "render/cpu_image.h"
#include "screens/mfd/pages.h"
#include "screens/mfd/text_lines.h"
#include "screens/cockpit/radar_type_art.h"
#include "screens/combat/weapon_fire.h"
#include "screens/combat/weapon_selection.h"
#include "screens/mfd/weapons_geometry.h"
#include "sim/weapons/decoy.h"
#include "sim/weapons/ordnance_families.h"

namespace voidhaul::screens {

namespace {

constexpr std::size_t kBarGunSlots = sim::kMaxGunMounts;
constexpr std::int32_t kFirstLauncherId = 50;
constexpr std::int32_t kFirstExpansionDecoy = 127;

using Layout = sim::PlayerHardpointLayout;

// -2 no entry (or beyond the table), -1 the pilot, n turret seat n.
std::int32_t gun_seat_entry(const Layout& layout, std::int32_t h) {
    if (h < 0 || h > 31) return -2;
    const std::uint8_t v = layout.gun_turret[static_cast<std::size_t>(h)];
    if (v == Layout::kAbsent) return -2;
    if (v == Layout::kForward) return -1;
    return v;
}

// The gun's place in its turret seat's triple, -3 without one.
std::int32_t turret_slot_entry(const Layout& layout, std::int32_t h) {
    if (h < 0 || h > 31) return -3;
    const std::uint8_t v = layout.gun_bay[static_cast<std::size_t>(h)];
    if (v == Layout::kNotABay || v == Layout::kInvalidSeat) return -3;
    return v;
}

// For the bar, a pilot gun may sit on hardpoint 0 and beyond 8.
bool bar_gun_in_seat(const Layout& layout, std::int32_t h, std::int32_t seat) {
    if (seat >= 0) return gun_hardpoint_in_seat(layout, h, seat);
    if (h > 31) return false;
    const std::int32_t entry = gun_seat_entry(layout, h);
    return entry == -1 || (entry == -2 && h <= 4);
}

template <class T>
const T* icon_at(const std::vector<std::optional<T>>& list, std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    const std::optional<T>& entry = list[static_cast<std::size_t>(index)];
    return entry && !entry->pixels.empty() ? &*entry : nullptr;
}

float clamp_ratio(float value, float divisor) {
    if (divisor <= 0.0f) return 1.0f;
    return std::clamp(value / divisor, 0.0f, 1.0f);
}

render::PlacedImage recoloured(const shp::Image& picture, std::uint8_t colour, const pal::Palette& palette,
                               std::int32_t x, std::int32_t y) {
    render::CpuDrawItem item = place_recoloured_mask(picture, colour, palette, x, y);
    return {std::move(item.image), item.x, item.y};
}

// The canvas pixels a picture covers with its hot spot on (x, y); right and bottom exclusive.
std::optional<MfdRect> pixel_bounds(const shp::Image& picture, std::int32_t x, std::int32_t y) {
    if (picture.pixels.empty()) return std::nullopt;
    MfdRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const shp::Pixel& p : picture.pixels) {
        const std::int32_t px = x + p.x - picture.left;
        const std::int32_t py = y + p.y - picture.top;
        r.left = std::min(r.left, px);
        r.top = std::min(r.top, py);
        r.right = std::max(r.right, px + 1);
        r.bottom = std::max(r.bottom, py + 1);
    }
    return r;
}

struct PageFrame {
    const MfdPageContext& page;
    const WeaponsPageArt& art;
    const pal::Palette& palette;
    const shp::Image* silhouette = nullptr;
    float cx = 0;
    float cy = 0;
    float e = 0;  // the silhouette's first extent
    std::int32_t seat = -1;
};

void draw_icon(const PageFrame& f, const shp::Image& icon, std::uint8_t colour, bool launcher, std::int32_t h) {
    const auto [dx, dy] = weapons_mfd_icon_offset(f.page.state.weapons_mfd_points, launcher, f.seat >= 0, h, f.e,
                                                  g_bWeaponsMfdEstimatedPoints, f.page.state.hardpoint_layout);
    f.page.picture(recoloured(icon, colour, f.palette, static_cast<std::int32_t>(f.cx + dx),
                              static_cast<std::int32_t>(f.cy + dy)));
}

void draw_gun_icons(const PageFrame& f) {
    if (!f.page.player.guns) return;
    const Layout& layout = f.page.state.hardpoint_layout;
    for (const savegame::GunMount& mount : *f.page.player.guns) {
        if (!gun_hardpoint_in_seat(layout, mount.hardpoint, f.seat)) continue;
        const std::int64_t index = 2 * std::int64_t{gun_catalog_index(mount.type)} + (f.seat >= 0 ? 1 : 0);
        const shp::Image* icon = icon_at(f.art.gun_icons, index);
        if (!icon) continue;
        draw_icon(f, *icon, weapons_gun_icon_colour(f.page.state, mount, f.seat, f.art), false, mount.hardpoint);
    }
}

void draw_launcher_icons(const PageFrame& f) {
    if (!f.page.player.launchers) return;
    const FlightState& state = f.page.state;
    const guns::MissileType* selected = nullptr;
    if (f.page.render.missile_types) selected = ordnance_for_id(*f.page.render.missile_types, state.selected_ordnance);
    const std::vector<savegame::LauncherMount>& mounts = *f.page.player.launchers;
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        const savegame::LauncherMount& mount = mounts[i];
        if (!launcher_hardpoint_in_seat(state.hardpoint_layout, mount.hardpoint, f.seat)) continue;
        const shp::Image* icon = icon_at(f.art.launcher_icons, std::int64_t{mount.type} - kFirstLauncherId);
        if (!icon || mount.type < kFirstLauncherId) continue;
        bool on = f.seat >= 0 || state.selected_launcher == static_cast<std::int32_t>(i);
        if (!on && state.selected_launcher < 0 && selected)
            on = sim::launcher_fires(mount.type, *selected, f.page.render.launcher_types);
        draw_icon(f, *icon, on ? f.art.on_colour : f.art.off_colour, true, mount.hardpoint);
    }
}

void draw_decoys(const PageFrame& f) {
    const MfdPageContext& page = f.page;
    if (f.seat >= 0 || f.art.decoy_icons.empty() || !page.player.launchers || !page.player.ordnance_hold) return;
    sim::WeaponCatalogs catalogs;
    catalogs.guns = page.render.gun_types;
    catalogs.ordnance = page.render.missile_types;
    catalogs.launchers = page.render.launcher_types;
    catalogs.expansion = vowfire_game_mode();
    const sim::CarriedDecoys carried = sim::carried_decoys(*page.player.launchers, *page.player.ordnance_hold, catalogs);
    if (!carried.has_dispenser) return;
    const std::int64_t wanted = carried.decoy_id > kFirstExpansionDecoy ? carried.decoy_id - kFirstExpansionDecoy : 0;
    const shp::Image* icon = icon_at(f.art.decoy_icons, wanted);
    if (!icon) icon = icon_at(f.art.decoy_icons, 0);
    if (!icon) return;

    const std::uint8_t colour = carried.count > 0 ? f.art.on_colour : f.art.off_colour;
    render::PlacedImage picture = recoloured(*icon, colour, f.palette, 0, 0);
    const std::string count = std::to_string(carried.count);
    const MfdRect box{page.box.x1, page.box.y1, page.box.x2, page.box.y2};
    const std::optional<MfdRect> avoid =
        f.silhouette ? pixel_bounds(*f.silhouette, static_cast<std::int32_t>(f.cx), static_cast<std::int32_t>(f.cy))
                     : std::nullopt;
    const DecoyIconPlacement at = decoy_icon_placement(box, avoid, picture.image.width, picture.image.height,
                                                       mfd_text_width(count, page.font), page.line_height, 2);
    picture.x = static_cast<float>(at.icon_x - picture.image.width / 2);
    picture.y = static_cast<float>(at.icon_y - picture.image.height / 2);
    page.picture(std::move(picture));
    page.text(count, f.art.text_colour, float(at.text_x), float(at.text_y + page.line_height));
}

void draw_bar(const MfdPageContext& page, const WeaponsChargeBar& bar, std::uint8_t off, const pal::Palette& palette) {
    const std::int32_t length = page.width < 8 ? 4 : page.width - 4;
    const auto filled = static_cast<std::int32_t>(std::lround(static_cast<float>(length) * bar.fraction));
    render::PlacedImage picture;
    picture.image = render::blank_rgba(length, 2);
    picture.x = static_cast<float>(page.box.x1 + 2);
    picture.y = static_cast<float>(page.box.y2 - 2 * page.line_height - 8);
    for (std::int32_t row = 0; row < 2; ++row) {
        for (std::int32_t x = 0; x < length; ++x) {
            const pal::Color c = palette[x < filled ? bar.colour : off];
            const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(length) + x) * 4;
            picture.image.pixels[i] = c.r;
            picture.image.pixels[i + 1] = c.g;
            picture.image.pixels[i + 2] = c.b;
            picture.image.pixels[i + 3] = 255;
        }
    }
    page.picture(std::move(picture));
}

}  // namespace

std::int32_t weapons_page_seat(const FlightState& state) {
    const std::int32_t view = state.camera_view;
    if (view < 4 || view > 11) return -1;
    return state.turrets[static_cast<std::size_t>(view - 4)].kind != 0 ? view - 4 : -1;
}

const shp::Image* weapons_page_silhouette(const FlightState& state, const FlightPlayerRefs& player,
                                          const FlightRenderRefs& render) {
    if (state.weapons_silhouette) return state.weapons_silhouette;
    const game::HullProfile* profile = game::hull_profile(player.hull_class);
    if (!profile || !render.hull_silhouettes || profile->alias_slot > 3) return nullptr;
    const std::optional<shp::Image>& picture = (*render.hull_silhouettes)[profile->alias_slot];
    return picture && !picture->pixels.empty() ? &*picture : nullptr;
}

std::uint8_t weapons_gun_icon_colour(const FlightState& state, const savegame::GunMount& mount, std::int32_t seat,
                                     const WeaponsPageArt& art) {
    const bool alternate = mount.wear_pct != 0;
    const std::uint8_t on = alternate ? art.on_alternate_colour : art.on_colour;
    const std::uint8_t off = alternate ? art.off_alternate_colour : art.off_colour;
    const std::int32_t h = mount.hardpoint;
    std::optional<bool> switched;
    if (seat < 0) {
        if (h >= 1 && h <= 8) switched = state.gun_toggles[static_cast<std::size_t>(h - 1)] != 0;
    } else if (seat < 8) {
        const Layout& layout = state.hardpoint_layout;
        std::int32_t slot = turret_slot_entry(layout, h);
        const bool no_entry = h > 31 || gun_seat_entry(layout, h) == -2 || slot == -3;
        if (slot < 0 && no_entry && h >= 5) slot = (h - 5) % 3;
        if (slot >= 0) switched = state.turret_gun_toggles[static_cast<std::size_t>(seat)][slot == 0 ? 0 : 1] != 0;
    }
    if (!switched) return on;
    return *switched ? on : off;
}

std::optional<WeaponsChargeBar> weapons_charge_bar(const FlightState& state, const FlightPlayerRefs& player,
                                                   const FlightRenderRefs& render, std::int32_t seat,
                                                   const WeaponsPageArt& art) {
    if (!player.guns || !render.gun_types) return std::nullopt;
    struct SeatGun {
        std::size_t slot;
        const guns::GunType* type;
    };
    std::vector<SeatGun> guns;
    const std::vector<savegame::GunMount>& mounts = *player.guns;
    for (std::size_t slot = 0; slot < mounts.size() && slot < kBarGunSlots; ++slot) {
        if (!bar_gun_in_seat(state.hardpoint_layout, mounts[slot].hardpoint, seat)) continue;
        const int index = gun_catalog_index(mounts[slot].type);
        if (index < 0 || static_cast<std::size_t>(index) >= render.gun_types->size()) continue;
        guns.push_back({slot, &(*render.gun_types)[static_cast<std::size_t>(index)]});
    }

    float f = -1.0f;
    for (const SeatGun& gun : guns) {
        const sim::ChargeState& charge = state.fire_state.charges[gun.slot];
        if (charge.charging) f = std::max(f, clamp_ratio(charge.charged_s, gun.type->charge.full_s));
    }
    if (f >= 0.0f) return WeaponsChargeBar{f, art.on_colour};

    bool locked = false;
    for (const SeatGun& gun : guns) {
        const guns::GunHeat& heat = gun.type->heat;
        if (heat.capacity <= 0.0f) continue;
        const sim::GunMountState& mount = state.fire_state.gun_mounts[gun.slot];
        if (mount.locked) {
            const float ratio = clamp_ratio(mount.lock_left, heat.lock_s);
            f = locked ? std::max(f, ratio) : ratio;
            locked = true;
        } else if (!locked) {
            f = std::max(f, clamp_ratio(mount.heat, heat.capacity));
        }
    }
    if (locked) return WeaponsChargeBar{f, art.on_alternate_colour};
    if (f > 0.0f) return WeaponsChargeBar{f, art.on_colour};
    return std::nullopt;
}

void draw_weapons_page(const MfdPageContext& page) {
    static const WeaponsPageArt kNoArt;
    const WeaponsPageArt& art = page.render.weapons_page_art ? *page.render.weapons_page_art : kNoArt;
    const std::int32_t seat = weapons_page_seat(page.state);

    if (const pal::Palette* palette = page.palette()) {
        PageFrame f{page, art, *palette};
        f.silhouette = weapons_page_silhouette(page.state, page.player, page.render);
        const std::int16_t shift =
            page.render.software_pages ? mfd_page_tail_word(*page.render.software_pages, "WEAP", 6) : 6;
        f.cx = (float(page.box.x1) + float(page.box.x2)) * 0.5f;
        f.cy = (float(page.box.y1) + float(page.box.y2)) * 0.5f - float(shift);
        f.seat = seat;
        if (f.silhouette) {
            if (!f.silhouette->pixels.empty())
                page.picture(render::place_image(*f.silhouette, *palette, static_cast<std::int32_t>(f.cx),
                                                 static_cast<std::int32_t>(f.cy)));
            f.e = f.silhouette->left;
        }
        draw_gun_icons(f);
        draw_launcher_icons(f);
        draw_decoys(f);
        if (const auto bar = weapons_charge_bar(page.state, page.player, page.render, seat, art))
            draw_bar(page, *bar, art.off_colour, *palette);
    }

    const auto [gun_line, ordnance_line] =
        weapons_readout_lines(page.state, page.player, page.render, seat, page.width - 4);
    const float x = float(page.box.x1 + 2);
    page.text(mfd_guns_prefix() + gun_line, art.text_colour, x, float(page.box.y2 - page.line_height - 5));
    page.text(mfd_weapons_prefix() + ordnance_line, art.text_colour, x, float(page.box.y2 - 4));
}

}  // namespace voidhaul::screens
